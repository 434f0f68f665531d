/*
 * Turns watched advertisements and server answers into requests, stored state and notifications.
 * The functions keep no state of their own: they work through shared objects such as SocketSend
 * and UserData, and reach open views mostly by posting events. For tasks, askTaskListsAgain
 * requests two lists, and countTaskList takes one answer at a time and yields a total once both
 * categories have a count. showTaskRedPoint displays such a number on a button.
 */
#include "table/scenes/ServiceAnswers.h"

#include <cstdint>
#include <string>

#include "app/java/JavaCalls.h"
#include "app/java/PayOrderGuard.h"
#include "app/java/PayUtil.h"
#include "app/state/AdAllowance.h"
#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/state/DialyAwardData.h"
#include "app/state/LocalStore.h"
#include "app/state/RedNotes.h"
#include "app/state/TaskData.h"
#include "app/state/UserData.h"
#include "app/ui/ShopEvents.h"
#include "app/ui/Toast.h"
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

// "c109" kinds.
constexpr int kSignInDouble = 2;
constexpr int kSignInMakeUp = 3;

void post(const char* name) { eng::NotificationCenter::getInstance().postNotification(name); }
void award(int kind) { SocketSend::instance().getAdAWard(kind, 0); }

}  // namespace

void settleWatchedAd(int kind, AdSite site) {
  // The kinds in this first switch return from it and never reach the common allowance draw below;
  // the shop goods make their own draw.
  switch (kind) {
    case kAdShopGoods:
    case kAdShopGoods_1:
      // Posted before the draw so the goods refresh even when no view is left, and again after the
      // award request.
      post(kEventFreshAdGoods);
      if (takeAdViews(kind) == AdTake::kTaken) {
        award(kind == kAdShopGoods ? kAdAwardCoin : kAdAwardTask);
        post(kEventFreshAdGoods);
      }
      return;
    case kAdFreeCoin: post(kEventFreshFreeCoin); return;
    case kAdAwardDouble:
      SocketSend::instance().getNewDailyAwardData_Ad(g_game_id, kAdAwardDouble);
      post(kEventCloseAward);
      return;
    // Uses the day held in g_buQianTheDay, which must be set before the advertisement is settled.
    case kAdSignMakeUp: SocketSend::instance().getNewDailyAwardData(g_game_id, kSignInMakeUp, g_buQianTheDay); return;
    case kAdNewPlayerDouble: post(kEventFreshNewPlayer); return;
    default: break;
  }
  // The rest draw on an allowance: nothing happens once it is used up.
  if (takeAdViews(kind) != AdTake::kTaken) return;
  switch (kind) {
    case kAdSignDouble:
      // In the hall the doubled sign-in goes through the daily award request with its day;
      // elsewhere it is an ordinary advertisement award.
      if (site == AdSite::kHall) {
        SocketSend::instance().getNewDailyAwardData(g_game_id, kSignInDouble,
                                                    DialyAwardData::getInstance()->signDay);
      } else {
        award(kAdAwardSignDouble);
      }
      break;
    case kAdTask:
      award(kAdAwardTask);
      if (site == AdSite::kHall) post(kEventSubTaskAd);
      break;
    case kAdCoin_1:
    case kAdExit_2: award(kAdAwardTask); break;
    case kAdCoin:
    case kAdRecommend:
    case kAdExit_1: award(kAdAwardCoin); break;
    case kAdExit:
    case kAdSubsidy: award(kAdAwardSubsidy); break;
    case kAdExit_3:
    case kAdExit_4:
    case kAdExit_5:
    // These kinds are sent as their own award number instead of being mapped to a shared one.
    case kAdExit_6: award(kind); break;
    case kAdCardCounter:
    case kAdCardCounterAtTable:
    case kAdSeeBottomCards:
    case kAdSeeBottomCardsAtTable:
      award(kind);
      post(kEventFreshAdGoods);
      break;
    case kAdDoubleWin: post(kEventCloseWinDouble); break;
    case kAdLossBack: post(kEventFreshFreeCoinNew); break;
    case kAdPacket:
      award(kind);
      // Has to be stored before the posts: GameoverNode reads the count back from local storage
      // when kFreshPacketCount arrives.
      setDataToLocal(kLocalWinCountToday, 0);
      post(table_events::kFreshPacket);
      post(table_events::kFreshPacketCount);
      break;
    default: break;
  }
}

void reportDiamondPurchase(const IDataX& record, float toastSeconds) {
  // Settled first, whatever the result turns out to be.
  SocketSend::instance().settleDiamondPurchase();
  // Stays 0 when the record has no result, which leads to the failure toast below.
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
    // The refused order is answered all the same: a later answer for it pays nothing.
    int32_t goodsId = PayOrderGuard::kUnknownGoods;
    // An order that names no goods is settled as kUnknownGoods.
    record.GetInt(record_keys::kGoodsId, goodsId);
    PayOrderGuard::getInstance()->settleRefused(goodsId);
    showToast(kToastOrderFailed, toastSeconds);
    return;
  }
  PayUtil::getInstance()->startPay(order.info);
}

bool readSubsidyTotal(const IDataX& record, int64_t& total) {
  // The new bean total: 64 bits under the beans key, or 32 under it or the
  // amount key.
  int32_t narrow = 0;
  if (record.GetInt64(record_keys::kBeans, total)) return true;
  // The amount key is consulted only if the beans key yields neither width.
  if (record.GetInt(record_keys::kBeans, narrow) || record.GetInt(record_keys::kAmount, narrow)) {
    total = narrow;
    return true;
  }
  return false;
}

void reportSubsidyRefused(int result, float toastSeconds) {
  if (result == kSubsidyGranted) return;
  // 1 means used up and -2 unclaimed; every other refused result gets the general failure text.
  showToast(result == kSubsidyUsedUp      ? kSubsidyUsedUpToast
            : result == kSubsidyUnclaimed ? kSubsidyUnclaimedToast
                                          : kSubsidyFailedToast,
            toastSeconds);
}

void showTaskRedPoint(eng::Node* taskButton, int ready) {
  if (taskButton == nullptr) return;
  eng::Node* point = eng::ui::findChild(taskButton, "redpoint");
  auto* count = eng::ui::findChildAs<eng::ui::TextAtlas>(taskButton, "AtlasLabel_1");
  // A non-zero count shows the larger dot with the number. At zero the number is hidden, and a
  // smaller dot appears only while the task note is set.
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
  // Cleared before the requests go out, so the answers do not meet the old entries.
  TaskData::getInstance()->clear();
  const std::string channel = xGetGameChn();
  // Keeps the low 16 bits to fit the request's short: 65537 would be sent as 1.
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
    // The first task's type stands for the whole list, so a list must hold a single category.
    if (first) task.GetShort(record_keys::kType, category);
    first = false;
    int16_t status = 0;
    if (task.GetShort(record_keys::kStatus, status) && status == kTaskStatusComplete) ++ready;
  });
  // An empty list leaves the stored counts as they were.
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
  // A negative count for the other category means there is no total yet. With 2 system tasks ready
  // and the daily count at -1, the 2 is stored but false is returned; a later daily list with 3
  // ready then yields 5.
  if (other < 0) return false;
  collectable = other + ready;
  return true;
}
