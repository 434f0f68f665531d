// Offers, payments, rewarded ads, the bankrupt subsidy and tasks at the table.
#include <string>

#include "app/AdAllowance.h"
#include "app/AppGlobals.h"
#include "app/BeansFall.h"
#include "app/DialogLoader.h"
#include "app/JavaCalls.h"
#include "app/LocalStore.h"
#include "app/OfferPoints.h"
#include "app/RedNotes.h"
#include "app/RoomData.h"
#include "app/TaskData.h"
#include "app/Toast.h"
#include "app/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/HallRecords.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/ServiceAnswers.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"
#include "table/views/ViewManager.h"

namespace {

// The first-charge offer of the game-over panel.
constexpr int kPointGameOverFirstPay = 2225;

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }
void post(const char* name) { centre().postNotification(name); }

}  // namespace

void BaseGameScene::onReceiveCoinSale(void* object) {
  IDataX* record = commandRecord(object, "MultiSpecialBeanNotify");
  if (record == nullptr) return;
  OMsgTeJiaJinDouNotify offer;
  offer.decode(record);
  DialogLoader::AddTeJiaJinDou(offer);
  m_bNoticeUp = true;
}

void BaseGameScene::onExchangeZuanshiResult(void* object) {
  if (IDataX* record = commandRecord(object, "s107")) reportDiamondPurchase(*record, kTableToastSeconds);
}

void BaseGameScene::onRecommendItemNotify(void* object) {
  IDataX* record = commandRecord(object, "RecommendGoodsNotify");
  if (record == nullptr) return;
  OMsgRecommendItemNotify* offer = OMsgRecommendItemNotify::create();
  offer->decode(record);
  offer->retain();
  m_recommendNotify->release();
  m_recommendNotify = offer;
  const short kind = static_cast<short>(offer->offerKind);
  switch (offer->offerKind) {
    case kPointFirstPay:
    case kPointFirstPay_1: DialogLoader::addFirstPayLayer(*offer, kind, false); break;
    case kPointCardCounterPack:
    case kPointSeeBottomCardsPack: DialogLoader::addPropPayLayer(*offer, kind); break;
    case kPointReturnCoin:
    case kPointGameOverFirstPay:
      if (m_bGameOverShown) {
        showGameoverGoods();
        m_bGameOverShown = false;
        m_bOfferPending = false;
      } else {
        m_bOfferPending = true;
      }
      m_bNoticeUp = true;
      break;
    case kPointDiamondPack: DialogLoader::addLessZuanshiNodeNode_2(*offer, offer->pointId, offer->value599); break;
    default: break;
  }
}

void BaseGameScene::showGameoverGoods() {
  OMsgRecommendItemNotify& offer = *m_recommendNotify;
  if (offer.offerKind == kPointReturnCoin) {
    DialogLoader::addReturnCoinLayer(offer);
  } else if (offer.offerKind == kPointGameOverFirstPay) {
    DialogLoader::addFirstPayLayer(offer, kPointGameOverFirstPay, false);
  }
}

void BaseGameScene::onReceiveOrderInfo(void* object) {
  if (IDataX* record = commandRecord(object, "s83")) payOrder(*record, kTableToastSeconds);
}

void BaseGameScene::onAdCallBack(void* object) {
  settleWatchedAd(static_cast<int>(sceneMsgDataInt(object)), AdSite::kTable);
}

void BaseGameScene::onReceiveBankruptHelp(void* object) {
  IDataX* record = commandRecord(object, "s95");
  if (record == nullptr) return;
  int32_t result = -1;
  record->GetInt(record_keys::kResult, result);
  if (result == kSubsidyGranted) {
    UserData* user = UserData::getInstance();
    const int64_t old = user->beans;
    // Without a new total the old one stays.
    int64_t total = old;
    readSubsidyTotal(*record, total);
    int32_t times = 0;
    int32_t beans = 0;
    int32_t flag = 0;
    record->GetInt(record_keys::kSubsidyTimes, times);
    record->GetInt(record_keys::kSubsidyBeans, beans);
    record->GetInt(record_keys::kSubsidyFlag, flag);
    user->beans = total;
    setSelfBean(total);
    if (total > old) showBeansFallAnim(beans, 0);
    post(table_events::kUpdateGameoverBean);
    RoomData* rooms = RoomData::getInstance();
    const int rule = rooms->getRoomRuleByRoomId(user->roomId);
    const int room = rooms->getSuggestRoomByBeanAndLocation(beansForRooms(user->beans), static_cast<short>(rule));
    if (m_viewManager) m_viewManager->showBankruptSubsidyLayer(times, beans, room, flag > 0);
    m_bNoticeUp = true;
    return;
  }
  reportSubsidyRefused(result, kTableToastSeconds);
}

void BaseGameScene::onReceiveTaskDone(void* object) {
  auto* answer = static_cast<DataXCmdObject*>(object);
  if (answer == nullptr || answer->m_dataXCmd.get_cmd_name() != "TaskDoneNotify") return;
  askTaskListsAgain();
}

void BaseGameScene::onReceiveTaskListData(void* object) {
  IDataX* record = commandRecord(object, "s70");
  int collectable = 0;
  if (record != nullptr && countTaskList(*record, collectable)) updateTaskRedPoint(collectable);
}

void BaseGameScene::updateTaskRedPoint(int ready) {
  const UserData* user = UserData::getInstance();
  if (ready == 0 && user->dailyTaskRewards + user->systemTaskRewards != 0) return;
  showTaskRedPoint(eng::ui::findChild(m_bottomNode, "bottomRightNode/taskBtn"), ready);
}
