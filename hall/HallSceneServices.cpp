// Answers the hall observes for its balances, props, tasks, awards, offers,
// payments, red notes and goods. The goods answer, payment orders and
// diamond purchases are handled; each of the others takes its notification
// and leaves the hall as it is.
#include "hall/HallScene.h"

#include "app/PayUtil.h"
#include "app/ShopData.h"
#include "app/ShopEvents.h"
#include "app/Toast.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "hall/HallEvents.h"
#include "hall/HallKeys.h"
#include "net/proto/HallRecords.h"

namespace {
// "s107" results.
constexpr int kDiamondPurchaseDone = 1;
// Being short of diamonds is kept apart from other failures: it is logged without a toast.
constexpr int kDiamondPurchaseTooFew = 2;
}  // namespace

void HallScene::onReceiveGoodsData(void* object) {
  // The record is handed on by reference, so the null test has to come first.
  if (IDataX* record = hallAnswerRecord(object, "s744")) ShopData::getInstance()->readGoodsAnswer(*record);
}

void HallScene::onReceiveOrderInfo(void* object) {
  IDataX* record = hallAnswerRecord(object, "s83");
  // No record ends the handler silently, while a record that fails to decode is a failed order and
  // tells the player so.
  if (record == nullptr) return;
  OMsgOrderInfo order;
  if (!order.decode(record)) {
    showToast(kToastOrderFailed, kHallToastSeconds);
    return;
  }
  // Payment starts only from a fully decoded order; the failure branch above has already returned.
  PayUtil::getInstance()->startPay(order.info);
}

void HallScene::onExchangeZuanshiResult(void* object) {
  IDataX* record = hallAnswerRecord(object, "s107");
  if (record == nullptr) return;
  // Zero matches neither result constant, so if the read leaves the value untouched the answer
  // ends in the last branch, with the log line and the failure toast.
  int32_t result = 0;
  record->GetInt(hall_keys::kResult, result);
  if (result == kDiamondPurchaseDone) {
    eng::log("钻石购买成功");
    // Only a completed purchase posts the close event; after the other two results nothing here
    // asks the buy node to close. The balance is not changed here either.
    eng::NotificationCenter::getInstance().postNotification(kEventCloseBuyNode);
  } else if (result == kDiamondPurchaseTooFew) {
    eng::log("钻石不足");
  } else {
    eng::log("钻石购买异常");
    showToast(kToastDiamondPurchaseFailed, kHallToastSeconds);
  }
}

void HallScene::onAdCallBack(void*) {}
void HallScene::updateRedpoint(void*) {}
void HallScene::onReceiveShowToast(void*) {}
void HallScene::onReceiveTaskListData(void*) {}
void HallScene::onReceiveGetPayTime(void*) {}
void HallScene::onReceiveChangeCardHelperInfo(void*) {}
void HallScene::onReceiveBankruptHelp(void*) {}
void HallScene::onRecommendItemNotify(void*) {}
void HallScene::onReceiveCoinSale(void*) {}
void HallScene::onRewardNotify(void*) {}
void HallScene::onReceivePropChangeInfo(void*) {}
void HallScene::onReceivePropData(void*) {}
void HallScene::onReceiveDailyAwardData(void*) {}
void HallScene::onReceiveDailyAwardData_1(void*) {}
void HallScene::onReceiveActivityResp(void*) {}
void HallScene::onReceiveVIPCfg(void*) {}
void HallScene::onReceiveTaskDone(void*) {}
void HallScene::onReceiveRednoteResp(void*) {}
void HallScene::updateFirstChargeBtn() {}
void HallScene::updateTaskRedPoint(int) {}
