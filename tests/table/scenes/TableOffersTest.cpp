// Offers, payments, rewarded ads, the bankrupt subsidy and tasks at the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/RoomData.h"
#include "app/state/TaskData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogManager.h"
#include "app/ui/Toast.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableNotices.h"
#include "tests/table/scenes/TableFixture.h"
#include "tools/driver/Lookup.h"
#include "tools/fakeserver/TableTalk.h"

namespace table_test {
namespace {

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

class TableOffersTest : public SeatedTableTest {
 protected:
  // The state changes before the event is posted, so an observer that asks the table already finds
  // the round over.
  void gameOver() {
    table()->setState(GameStatus::GameOver);
    centre().postNotification(table_events::kGameOver);
  }
  // The kinds of the award requests ("c100") so far.
  std::vector<int> awards() const {
    // Goes through all requests the server has logged since it started, in order of arrival. A
    // request without the key is listed as kind 0 rather than left out, so it would still upset a
    // comparison.
    std::vector<int> out;
    for (const fake::Request& r : server->requests()) {
      if (r.name != "c100") continue;
      int32_t kind = 0;
      r.record->GetInt(K(-599), kind);
      out.push_back(kind);
    }
    return out;
  }
  void listen(const char* name) {
    // The name is copied into the observer, which outlives this call. Registering under this lets
    // SeatedTableTest::TearDown remove it.
    const std::string n = name;
    centre().addObserver(this, [this, n](void*) { posted.push_back(n); }, name);
  }
  std::vector<std::string> posted;
};

// During play the offer is only kept: no dialog, but both the pending and the notice flags are up.
// The game over then opens it once and clears the pending flag.
TEST_F(TableOffersTest, AReturnBeansOfferDuringTheRoundWaitsForTheGameOver) {
  push("RecommendGoodsNotify", fake::TableTalk::offer(1706).get());
  EXPECT_TRUE(callsOf("addReturnCoinLayer").empty());
  EXPECT_TRUE(table()->isOfferPending());
  EXPECT_TRUE(table()->isNoticeUp());
  gameOver();
  EXPECT_EQ(callsOf("addReturnCoinLayer").size(), 1u);
  EXPECT_FALSE(table()->isOfferPending());
}

TEST_F(TableOffersTest, AReturnBeansOfferAfterTheGameOverOpensAtOnce) {
  gameOver();
  // The event has already passed, so the table must remember that the round is over; nothing posts
  // it a second time here.
  push("RecommendGoodsNotify", fake::TableTalk::offer(2225).get());
  EXPECT_EQ(callsOf("addFirstPayLayer"), std::vector<std::string>{"addFirstPayLayer({}, 2225, false)"});
}

TEST_F(TableOffersTest, ALaterOfferOfAnotherKindReplacesTheKeptOne) {
  push("RecommendGoodsNotify", fake::TableTalk::offer(1706).get());
  push("RecommendGoodsNotify", fake::TableTalk::offer(1702).get());
  EXPECT_EQ(callsOf("addPropPayLayer"), std::vector<std::string>{"addPropPayLayer({}, 1702)"});
  // The 1702 offer opened at once and also displaced the waiting 1706 one, so the game over has
  // nothing left to open.
  gameOver();
  EXPECT_TRUE(callsOf("addReturnCoinLayer").empty());
}

TEST_F(TableOffersTest, OfferKindsOpenTheirDialogs) {
  push("RecommendGoodsNotify", fake::TableTalk::offer(1700).get());
  push("RecommendGoodsNotify", fake::TableTalk::offer(1707).get());
  push("RecommendGoodsNotify", fake::TableTalk::offer(1703).get());
  auto diamonds = fake::TableTalk::offer(2116);
  // The two values put here come back as the second and third arguments of the diamond dialog, 33
  // and 4.
  diamonds->PutInt(K(-661), 33);
  diamonds->PutInt(K(-599), 4);
  push("RecommendGoodsNotify", diamonds.get());
  push("RecommendGoodsNotify", fake::TableTalk::offer(9999).get());
  // Five offers but four calls: 9999 belongs to no dialog and is ignored. The whole list is
  // compared, so a dialog opened by anything else would fail this too.
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addFirstPayLayer({}, 1700, false)", "addFirstPayLayer({}, 1707, false)",
                                                     "addPropPayLayer({}, 1703)", "addLessZuanshiNodeNode_2({}, 33, 4)"}));
  QzDataX sale;
  sale.PutInt(K(-198), 2158);
  push("MultiSpecialBeanNotify", &sale);
  EXPECT_EQ(callsOf("AddTeJiaJinDou").size(), 1u);
  EXPECT_TRUE(table()->isNoticeUp());
}

TEST_F(TableOffersTest, DiamondPurchaseResults) {
  listen(kEventCloseBuyNode);
  for (int result : {1, 2, 7}) {
    QzDataX answer;
    answer.PutInt(K(-198), result);
    push("s107", &answer);
  }
  // Three results, yet the buy node is closed only once. The toast is read after the loop, so it
  // is the last one shown.
  EXPECT_EQ(posted, std::vector<std::string>{kEventCloseBuyNode});
  EXPECT_EQ(toastText(), "钻石购买异常,请稍后再试");
}

TEST_F(TableOffersTest, AnOrderThatCannotBeReadToastsAndPaysNothing) {
  // The record carries a result and none of the order's other fields, which is enough to end in
  // the error toast.
  QzDataX order;
  order.PutInt(K(-198), 3);
  push("s83", &order);
  EXPECT_EQ(toastText(), "未知错误，请稍后重试");
}

// The allowances pack several counters into the decimal digits of one number, and each ad takes
// from its own digits. Kind 3 takes ten (1112 to 1102), kind 64 takes a thousand and one (1112 to
// 111), and kind 18 takes ten thousand from the second number (11425 to 1425). Where the digits do
// not suffice, nothing changes and no award is asked for: kind 63 needs a last digit of 2, so 1111
// stays, and kind 5 needs a thousand, so 999 stays. Kind 5 asks for award 1, and kind 31 takes one
// without asking.
TEST_F(TableOffersTest, AdCallbacksSettleAgainstTheAllowances) {
  struct Case {
    int kind;
    int a;
    int b;
    int aAfter;
    int bAfter;
    std::vector<int> awarded;
  };
  const Case cases[] = {
      {44, 1112, 11425, 1111, 11425, {4}},  {64, 1112, 11425, 111, 11425, {64}},
      {66, 1112, 11425, 102, 11425, {66}},  {63, 1112, 11425, 1110, 11425, {63}},
      {63, 1111, 11425, 1111, 11425, {}},   {18, 1112, 11425, 1112, 1425, {18}},
      {19, 1112, 1425, 1112, 425, {19}},    {2, 1112, 11425, 1012, 11425, {2}},
      {3, 1112, 11425, 1102, 11425, {3}},   {5, 1112, 11425, 112, 11425, {1}},
      {5, 999, 11425, 999, 11425, {}},      {31, 1112, 11425, 1112, 11424, {}},
  };
  for (const Case& c : cases) {
    // Both numbers are set afresh, so no case depends on what the one before it used up.
    UserData::getInstance()->adAllowances = c.a;
    UserData::getInstance()->adAllowances2 = c.b;
    // The server's log grows over the cases; only the awards added after this point are compared.
    const size_t before = awards().size();
    centre().postNotification(kEventAdCallBack, sceneMsgIntData(c.kind));
    // About twelve frames, to let an award request reach the server. The cases that expect none
    // need this wait as well, or they would pass too early.
    run(0.2f);
    EXPECT_EQ(UserData::getInstance()->adAllowances, c.aAfter) << c.kind;
    EXPECT_EQ(UserData::getInstance()->adAllowances2, c.bAfter) << c.kind;
    const std::vector<int> all = awards();
    EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(before), all.end()), c.awarded) << c.kind;
  }
}

TEST_F(TableOffersTest, ThePacketAdResetsTheWinsAndRefreshesThePacketAndTheBox) {
  setDataToLocal("winCountToday", 5);
  // The packet ad takes a hundred from the second number: 11425 becomes 11325.
  UserData::getInstance()->adAllowances2 = 11425;
  listen(table_events::kFreshPacket);
  listen(table_events::kFreshPacketCount);
  centre().postNotification(kEventAdCallBack, sceneMsgIntData(41));
  EXPECT_EQ(UserData::getInstance()->adAllowances2, 11325);
  // The default of -1 tells a stored 0 from a missing entry. No frame is run before these checks,
  // so the whole reset has to happen inside the notification.
  EXPECT_EQ(getDataFromLocal("winCountToday", -1), 0);
  EXPECT_EQ(posted, (std::vector<std::string>{table_events::kFreshPacket, table_events::kFreshPacketCount}));
}

TEST_F(TableOffersTest, FreeKindsPostTheirEvents) {
  for (const char* name : {kEventFreshAdGoods, kEventFreshFreeCoin, kEventCloseAward,
                           kEventFreshNewPlayer, kEventCloseWinDouble}) {
    listen(name);
  }
  UserData::getInstance()->adAllowances = 1112;
  // Six kinds give six events, in the order posted, with kEventFreshAdGoods among them twice.
  for (int kind : {52, 80, 85, 90, 31, 77}) {
    centre().postNotification(kEventAdCallBack, sceneMsgIntData(kind));
  }
  EXPECT_EQ(posted, (std::vector<std::string>{kEventFreshAdGoods, kEventFreshAdGoods,
                                              kEventFreshFreeCoin, kEventCloseAward,
                                              kEventFreshNewPlayer, kEventCloseWinDouble}));
  // The events are posted at once, but the request needs frames to travel, hence the wait. Exactly
  // one c110 is expected from all six kinds.
  ASSERT_TRUE(runUntil([this] { return server->count("c110") == 1; }, 1.f));
}

TEST_F(TableOffersTest, AGrantedSubsidyDropsTheBeansAndOpensTheBankruptHelp) {
  // The user holds 200 and is granted 3000, so the server's total is 3200; that is the figure both
  // the user data and the table's label must show.
  UserData::getInstance()->beans = 200;
  talk.subsidyTotal = 3200;
  talk.subsidyBeans = 3000;
  talk.subsidyTimes = 2;
  SocketSend::instance().getBankruptSubsidy(g_game_id);
  ASSERT_TRUE(runUntil([this] { return drv::findByClass<BankruptHelpNode>(table()) != nullptr; }, 1.f));
  EXPECT_EQ(UserData::getInstance()->beans, 3200);
  auto* label = dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(table()->getBottomNode(), "bottomLeftNode/coinBg/coinTextAtlas"));
  EXPECT_EQ(label->getString(), "3200");
  EXPECT_EQ(callsOf("addAwardNode").size(), 1u);
  EXPECT_EQ(drv::findByClass<BankruptHelpNode>(table())->getRoomId(), kRoom);
  EXPECT_TRUE(table()->isNoticeUp());
}

// The total may come under either of two keys. With only one of them present the beans become
// 3200; with neither they stay at 200 instead of dropping to zero.
TEST_F(TableOffersTest, ASubsidyTotalIsReadFromEitherKeyAndNeitherKeepsTheBeans) {
  struct Case {
    const char* what;
    bool wide, narrow;
    int64_t beans;
  };
  for (const Case& c : {Case{"the hall's key", true, false, 3200}, Case{"the table's key", false, true, 3200},
                        Case{"neither", false, false, 200}}) {
    SCOPED_TRACE(c.what);
    // Put back for each case, or the 3200 left by the previous one would let a failed read pass.
    UserData::getInstance()->beans = 200;
    talk.subsidyTotal = 3200;
    talk.subsidyTotalWide = c.wide;
    talk.subsidyTotalNarrow = c.narrow;
    // Counted beforehand so the wait below looks for this case's request and not an earlier one.
    const size_t asked = server->count("c95");
    SocketSend::instance().getBankruptSubsidy(g_game_id);
    ASSERT_TRUE(runUntil([this, asked] { return server->count("c95") == asked + 1; }, 1.f));
    // The count only shows that the request arrived; the answer still has to travel back and be
    // drawn.
    run(0.3f);
    EXPECT_EQ(UserData::getInstance()->beans, c.beans);
    auto* label = dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(table()->getBottomNode(), "bottomLeftNode/coinBg/coinTextAtlas"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), std::to_string(c.beans));
  }
}

TEST_F(TableOffersTest, RefusedSubsidiesToastTheirReason) {
  struct Case {
    int result;
    const char* toast;
  };
  for (Case c : {Case{1, "今日补助发放完毕啦！不妨补充点金豆转个好运！"}, Case{-2, "你尚有破产补助未领取，记得领取哦！"},
                 Case{5, "哎呀，没有成功领取破产补助哦"}}) {
    QzDataX answer;
    // Each refusal is sent as an answer the client never asked for, so the toast depends on the
    // result alone.
    answer.PutInt(K(-198), c.result);
    push("s95", &answer);
    EXPECT_EQ(toastText(), c.toast);
  }
  EXPECT_EQ(DialogManager::instance()->dialogCount(), 0u);
}

TEST_F(TableOffersTest, AFinishedTaskEmptiesTheListsAndAsksForSystemThenDailyTasks) {
  // Two entries are put in first, so that the empty list below is the work of the notice and not
  // the starting state.
  TaskData::getInstance()->dailyTasks.resize(2);
  QzDataX done;
  push("TaskDoneNotify", &done);
  EXPECT_TRUE(TaskData::getInstance()->dailyTasks.empty());
  ASSERT_TRUE(runUntil([this] { return server->count("c70") == 2; }, 1.f));
  std::vector<int> kinds;
  for (const fake::Request& r : server->requests()) {
    int32_t kind = 0;
    // Only requests that carry a kind are listed, so one without it would leave the list short.
    // Kind 2 is the system list and 1 the daily one.
    if (r.name == "c70" && r.record->GetInt(K(-599), kind)) kinds.push_back(kind);
  }
  EXPECT_EQ(kinds, (std::vector<int>{2, 1}));
}

// The point counts tasks in state 2. States 1 and 3 leave it hidden; 2, 1, 2 on the daily list
// make two rewards, drawn as a point at 0.7 with the number 2. With no reward left, a red note
// that is shown but not clicked keeps a smaller point at 0.5 without a number, and clicking it
// hides the point.
TEST_F(TableOffersTest, TaskListsDrawTheTaskButtonsRedPoint) {
  eng::Node* task = drv::findNode(table()->getBottomNode(), "bottomRightNode/taskBtn");
  eng::Node* point = drv::findNode(task, "redpoint");
  auto* count = dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(task, "AtlasLabel_1"));
  push("s70", fake::TableTalk::taskList(2, {1, 3}).get());
  EXPECT_FALSE(point->isVisible());
  push("s70", fake::TableTalk::taskList(1, {2, 1, 2}).get());
  EXPECT_EQ(UserData::getInstance()->dailyTaskRewards, 2);
  EXPECT_EQ(UserData::getInstance()->systemTaskRewards, 0);
  EXPECT_TRUE(point->isVisible());
  EXPECT_FLOAT_EQ(point->getScale(), 0.7f);
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(count->getString(), "2");
  UserData::getInstance()->redNotes[0].shown = 1;
  push("s70", fake::TableTalk::taskList(1, {3}).get());
  EXPECT_TRUE(point->isVisible());
  EXPECT_FLOAT_EQ(point->getScale(), 0.5f);
  EXPECT_FALSE(count->isVisible());
  UserData::getInstance()->redNotes[0].clicked = 1;
  push("s70", fake::TableTalk::taskList(1, {3}).get());
  EXPECT_FALSE(point->isVisible());
}

}  // namespace
}  // namespace table_test
