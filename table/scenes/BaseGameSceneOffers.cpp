// Offers and the bankrupt subsidy (kept by TableOffers), payments, rewarded
// ads and tasks at the table.
#include "app/java/JavaCalls.h"
#include "app/state/AdAllowance.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/RedNotes.h"
#include "app/state/TaskData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/ui/LayoutLoader.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/ServiceAnswers.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"

void BaseGameScene::onReceiveCoinSale(void* object) {
  if (IDataX* record = commandRecord(object, "MultiSpecialBeanNotify")) m_offers.onCoinSale(*record);
}

// The answer to a diamond purchase is reported by the shared helper; the table only supplies how
// long its toast stays.
void BaseGameScene::onExchangeZuanshiResult(void* object) {
  if (IDataX* record = commandRecord(object, "s107")) reportDiamondPurchase(*record, kTableToastSeconds);
}

void BaseGameScene::onRecommendItemNotify(void* object) {
  if (IDataX* record = commandRecord(object, "RecommendGoodsNotify")) m_offers.onRecommend(*record);
}

void BaseGameScene::showGameoverGoods() { m_offers.showGameoverGoods(); }

void BaseGameScene::onReceiveOrderInfo(void* object) {
  if (IDataX* record = commandRecord(object, "s83")) payOrder(*record, kTableToastSeconds);
}

// The pointer argument holds the ad kind as a number. AdSite::kTable tells the shared settling
// code where the ad was watched.
void BaseGameScene::onAdCallBack(void* object) {
  settleWatchedAd(static_cast<int>(sceneMsgDataInt(object)), AdSite::kTable);
}

void BaseGameScene::onReceiveBankruptHelp(void* object) {
  if (IDataX* record = commandRecord(object, "s95")) m_offers.onBankruptHelp(*record);
}

// The notice's contents aren't used: the task lists are requested afresh, and the red point
// changes when onReceiveTaskListData gets a list.
void BaseGameScene::onReceiveTaskDone(void* object) {
  auto* answer = static_cast<DataXCmdObject*>(object);
  if (answer == nullptr || answer->m_dataXCmd.get_cmd_name() != "TaskDoneNotify") return;
  askTaskListsAgain();
}

void BaseGameScene::onReceiveTaskListData(void* object) {
  IDataX* record = commandRecord(object, "s70");
  int collectable = 0;
  // collectable is used only if countTaskList returns true, so a missing or unusable record leaves
  // the red point as it was.
  if (record != nullptr && countTaskList(*record, collectable)) updateTaskRedPoint(collectable);
}

void BaseGameScene::updateTaskRedPoint(int ready) {
  const UserData* user = UserData::getInstance();
  // A list with nothing to collect must not clear the point while rewards are still recorded. With
  // ready 0, 2 daily and 0 system rewards the sum is 2 and the point stays; with ready 3 the check
  // is passed regardless of the sums.
  if (ready == 0 && user->dailyTaskRewards + user->systemTaskRewards != 0) return;
  showTaskRedPoint(eng::ui::findChild(m_bottomNode, "bottomRightNode/taskBtn"), ready);
}
