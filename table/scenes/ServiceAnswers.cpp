#include "table/scenes/ServiceAnswers.h"

#include <cstdint>
#include <string>

#include "app/AdAllowance.h"
#include "app/AppGlobals.h"
#include "app/DialyAwardData.h"
#include "app/JavaCalls.h"
#include "app/LocalStore.h"
#include "app/PayUtil.h"
#include "app/RedNotes.h"
#include "app/ShopEvents.h"
#include "app/TaskData.h"
#include "app/Toast.h"
#include "app/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "net/proto/HallRecords.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"
#include "table/scenes/TableEvents.h"

namespace {

constexpr int kTaskListMode = 0;

constexpr int kSubsidyUsedUp = 1;
constexpr int kSubsidyUnclaimed = -2;
constexpr const char* kSubsidyUsedUpToast = "今日补助发放完毕啦！不妨补充点金豆转个好运！";
constexpr const char* kSubsidyUnclaimedToast = "你尚有破产补助未领取，记得领取哦！";
constexpr const char* kSubsidyFailedToast = "哎呀，没有成功领取破产补助哦";

constexpr float kRedPointScale = 0.7f;
constexpr float kRedNoteScale = 0.5f;

constexpr int32_t kDiamondsBought = 1;
constexpr int32_t kDiamondsShort = 2;

// Reward kinds claimed with "c100"; the other kinds claim the ad kind itself.
constexpr int kAwardCoin = 1;
constexpr int kAwardSignDouble = 2;
constexpr int kAwardTask = 3;
constexpr int kAwardSubsidy = 4;
// "c109" kinds.
constexpr int kSignInDouble = 2;
constexpr int kSignInMakeUp = 3;
constexpr int kDailyAwardAd = 85;

void post(const char* name) { eng::NotificationCenter::getInstance().postNotification(name); }
void award(int kind) { SocketSend::instance().getAdAWard(kind, 0); }

}  // namespace

void settleWatchedAd(int kind, AdSite site) {
  switch (kind) {
    case 52:
    case 53:
      post(kEventFreshAdGoods);
      if (takeAdViews(kind) == AdTake::kTaken) {
        award(kind == 52 ? kAwardCoin : kAwardTask);
        post(kEventFreshAdGoods);
      }
      return;
    case 80: post(kEventFreshFreeCoin); return;
    case kDailyAwardAd:
      SocketSend::instance().getNewDailyAwardData_Ad(g_game_id, kDailyAwardAd);
      post(kEventCloseAward);
      return;
    case 86: SocketSend::instance().getNewDailyAwardData(g_game_id, kSignInMakeUp, g_buQianTheDay); return;
    case 90: post(kEventFreshNewPlayer); return;
    default: break;
  }
  // The rest draw on an allowance: nothing happens once it is used up.
  if (takeAdViews(kind) != AdTake::kTaken) return;
  switch (kind) {
    case 2:
      if (site == AdSite::kHall) {
        SocketSend::instance().getNewDailyAwardData(g_game_id, kSignInDouble,
                                                    DialyAwardData::getInstance()->signDay);
      } else {
        award(kAwardSignDouble);
      }
      break;
    case 3:
      award(kAwardTask);
      if (site == AdSite::kHall) post(kEventSubTaskAd);
      break;
    case 51:
    case 62: award(kAwardTask); break;
    case 5:
    case 11:
    case 61: award(kAwardCoin); break;
    case 6:
    case 44: award(kAwardSubsidy); break;
    case 63:
    case 64:
    case 65:
    case 66: award(kind); break;
    case 8:
    case 18:
    case 9:
    case 19:
      award(kind);
      post(kEventFreshAdGoods);
      break;
    case 31: post(kEventCloseWinDouble); break;
    case 32: post(kEventFreshFreeCoinNew); break;
    case 41:
      award(kind);
      setDataToLocal(kLocalWinCountToday, 0);
      post(table_events::kFreshPacket);
      post(table_events::kFreshPacketCount);
      break;
    default: break;
  }
}

void reportDiamondPurchase(const IDataX& record, float toastSeconds) {
  int32_t result = 0;
  record.GetInt(record_keys::kResult, result);
  if (result == kDiamondsBought) {
    eng::log("钻石购买成功");
    post(kEventCloseBuyNode);
  } else if (result == kDiamondsShort) {
    eng::log("钻石不足");
  } else {
    eng::log("钻石购买异常");
    showToast(kToastDiamondPurchaseFailed, toastSeconds);
  }
}

void payOrder(IDataX& record, float toastSeconds) {
  OMsgOrderInfo order;
  if (!order.decode(&record)) {
    showToast(kToastOrderFailed, toastSeconds);
    return;
  }
  PayUtil::getInstance()->startPay(order.info);
}

void reportSubsidyRefused(int result, float toastSeconds) {
  if (result == kSubsidyGranted) return;
  showToast(result == kSubsidyUsedUp      ? kSubsidyUsedUpToast
            : result == kSubsidyUnclaimed ? kSubsidyUnclaimedToast
                                          : kSubsidyFailedToast,
            toastSeconds);
}

void showTaskRedPoint(eng::Node* taskButton, int ready) {
  if (taskButton == nullptr) return;
  eng::Node* point = eng::ui::findChild(taskButton, "redpoint");
  auto* count = eng::ui::findChildAs<eng::ui::TextAtlas>(taskButton, "AtlasLabel_1");
  if (ready != 0) {
    if (point != nullptr) {
      point->setVisible(true);
      point->setScale(kRedPointScale);
    }
    if (count != nullptr) {
      count->setVisible(true);
      count->setString(std::to_string(ready));
    }
    return;
  }
  if (count != nullptr) count->setVisible(false);
  if (point == nullptr) return;
  const bool noted = redNoteDotShown(kRedNoteTasks);
  point->setVisible(noted);
  if (noted) point->setScale(kRedNoteScale);
}

void askTaskListsAgain() {
  TaskData::getInstance()->clear();
  const std::string channel = xGetGameChn();
  const auto version = static_cast<short>(g_game_version & 0xffff);
  SocketSend::instance().getTaskList(g_game_id, channel, kTaskListMode, version, kTaskCategorySystem);
  SocketSend::instance().getTaskList(g_game_id, channel, kTaskListMode, version, kTaskCategoryDaily);
}

bool countTaskList(const IDataX& record, int& collectable) {
  int32_t result = -1;
  if (!record.GetInt(record_keys::kResult, result) || result != 0) return false;
  int ready = 0;
  int16_t category = -1;
  bool first = true;
  const int tasks = record_reader::forEachElement(record, record_keys::kTasks, [&](const IDataX& task) {
    if (first) task.GetShort(record_keys::kTaskCategory, category);
    first = false;
    int16_t status = 0;
    if (task.GetShort(record_keys::kTaskStatus, status) && status == kTaskStatusComplete) ++ready;
  });
  if (tasks < 1) return false;
  UserData* user = UserData::getInstance();
  int other = 0;
  if (category == kTaskCategorySystem) {
    user->systemTaskRewards = ready;
    other = user->dailyTaskRewards;
  } else if (category == kTaskCategoryDaily) {
    user->dailyTaskRewards = ready;
    other = user->systemTaskRewards;
  } else {
    return false;
  }
  if (other < 0) return false;
  collectable = other + ready;
  return true;
}
