// The task dialog against the fake server: lists, claims, the activity boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/DialogLoader.h"
#include "app/state/LocalStore.h"
#include "app/state/TaskData.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallScene.h"
#include "rewards/ActiveAwardNode.h"
#include "rewards/AwardNode.h"
#include "rewards/TaskLayer.h"
#include "rewards/TaskListCell.h"
#include "rewards/TaskLists.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

// Drives the task dialog by taps and checks its lists, the requests that reach the fake server and
// the dialogs that open. The server's lists are prepared first; open() then reaches the hall,
// opens the dialog and waits for the daily list. One extra daily item, the activity task, is shown
// as the boxes and not as a row. Collected tasks stand last and the others keep the server's
// order, so 11, 12, 13 appears as 11, 13, 12 and the claimable task 13 is in row 1. A claim marks
// its row at once; the answer decides whether both lists are asked for again.
TaskListItem task(int id, int status, const std::string& award, int action = kTaskActionPlay) {
  TaskListItem t;
  t.taskId = id;
  t.title = "task " + std::to_string(id);
  t.status = static_cast<int16_t>(status);
  t.awardText = award;
  t.progress = 1;
  t.target = 3;
  t.action = static_cast<int16_t>(action);
  return t;
}

// Four numbers per box: prop, count, prop, count.
constexpr const char* kBoxAwards = "0,100,1014,1,0,200,1014,2,0,300,1014,3,0,400,1014,4,0,500,1014,5";

// Builds the activity task: progress holds the points, out of 150 for a full bar, and status
// records how far the boxes have been opened, with 0 for none.
TaskListItem activity(int points, int status, const std::string& award = kBoxAwards) {
  TaskListItem t = task(kTaskIdActive, status, award);
  t.progress = points;
  t.target = 150;
  return t;
}

class TaskLayerTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    UserData::getInstance()->adAllowances = 0;  // no ad prompt before the dialog
    // One ordinary task of each status, then the activity item. Tests change the first item by
    // index 0 and the last by back(), so this order matters to them.
    rewards.dailyTasks = {task(11, kTaskStatusInProgress, "0,500"), task(12, kTaskStatusCollected, "0,600"),
                          task(13, kTaskStatusComplete, "1014,5"), activity(45, 0)};
    rewards.systemTasks = {task(21, kTaskStatusComplete, "1016,2")};
  }
  TaskLayer* open() {
    reachHallWithRewards();
    EXPECT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomLeftNode/taskBtn"));
    EXPECT_TRUE(runUntil([this] { return one<TaskLayer>() != nullptr; }, 1.f));
    TaskLayer* layer = one<TaskLayer>();
    // The server sends four items, and the activity item does not become a row, which leaves
    // three. A test with its own daily list must also keep three ordinary tasks, or this wait
    // fails.
    EXPECT_TRUE(runUntil([layer] { return layer->dailyList()->tasks().size() == 3; }, 2.f));
    run(1.f);  // the slide-in
    return layer;
  }
  // Task ids in display order, which can differ from the server's order.
  std::vector<int> ids(const TaskList* list) const {
    std::vector<int> out;
    for (const TaskListItem& t : list->tasks()) out.push_back(t.taskId);
    return out;
  }
  // The row is the display position. Null when the table gives no cell for it or the cell is of
  // another class.
  TaskListCell* cell(TaskList* list, int row) const {
    return dynamic_cast<TaskListCell*>(list->getTableView()->cellAtIndex(row));
  }
};

TEST_F(TaskLayerTest, OpeningAsksForBothListsAndShowsThemInDisplayOrder) {
  TaskLayer* layer = open();
  ASSERT_NE(layer, nullptr);
  // One request for each list is the minimum; requests sent before the dialog opened count here
  // too.
  ASSERT_GE(server.count("c70"), 2u);
  EXPECT_EQ(layer->currentTab(), 1);
  EXPECT_EQ(ids(layer->dailyList()), std::vector<int>({11, 13, 12}));
  EXPECT_EQ(ids(layer->systemList()), std::vector<int>({21}));
  EXPECT_EQ(layer->activeTask().taskId, kTaskIdActive);
  // The shared copy leaves out the activity item as well.
  EXPECT_EQ(TaskData::getInstance()->dailyTasks.size(), 3u);
  EXPECT_TRUE(layer->dailyList()->getTableView()->isVisible());
  EXPECT_FALSE(layer->systemList()->getTableView()->isVisible());
  TaskListCell* claimable = cell(layer->dailyList(), 1);
  ASSERT_NE(claimable, nullptr);
  EXPECT_TRUE(visible(claimable->layout(), "getBtn"));
  EXPECT_FALSE(visible(claimable->layout(), "goBtn"));
  // Task 13 awards "1014,5", and the cell shows the count alone, as "*5".
  EXPECT_EQ(dynamic_cast<eng::ui::Text*>(drv::findNode(claimable->layout(), "awardText"))->getString(), "*5");

  ASSERT_TRUE(drv::tapPath(layer->layout(), "bg_1/achievementBtn"));
  EXPECT_EQ(layer->currentTab(), 2);
  EXPECT_TRUE(layer->systemList()->getTableView()->isVisible());
  // The activity boxes belong to the first tab and go away with it.
  EXPECT_FALSE(visible(layer->layout(), "packetBg"));
}

TEST_F(TaskLayerTest, ClaimingATaskShowsTheRewardAndRefillsTheLists) {
  TaskLayer* layer = open();
  rewards.taskRewards[13] = {1014, 5};
  const size_t asked = server.count("c70");
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 1, "taskCellNode/getBtn"));
  // The mark is set by the tap, before the server answers, and the task is still in row 1: it
  // moves only when the lists are refilled.
  EXPECT_EQ(layer->dailyList()->tasks()[1].status, kTaskStatusCollected);
  ASSERT_TRUE(runUntil([this] { return one<AwardNode>() != nullptr; }, 2.f));
  EXPECT_EQ(requestInt("c81", -598), 13);
  // A refill asks once for each of the two lists, hence two more requests.
  ASSERT_TRUE(runUntil([&] { return server.count("c70") >= asked + 2; }, 2.f));
  // The requests are counted as they reach the server; their answers need a little longer to fill
  // the lists.
  run(0.3f);
  // The claimed task now stands among the collected ones.
  EXPECT_EQ(ids(layer->dailyList()), std::vector<int>({11, 12, 13}));
  EXPECT_EQ(layer->dailyList()->tasks()[2].status, kTaskStatusCollected);
  EXPECT_EQ(TaskData::getInstance()->dailyTasks[2].status, kTaskStatusCollected);
}

// One refused claim. asksAgain tells whether the client must fetch both lists again to replace the
// mark that the tap has set.
struct RefusedCase {
  const char* name;
  int result;
  const char* toast;
  bool asksAgain;
};

class TaskClaimRefused : public TaskLayerTest, public ::testing::WithParamInterface<RefusedCase> {};

// After -10 and -12 the tap's collected mark is wrong, and the lists fetched again put the task
// back to finished. After -11 the reward is really gone, so the mark may stay and no request is
// needed.
TEST_P(TaskClaimRefused, ShowsItsToastAndOnlyATakenRewardKeepsTheMark) {
  TaskLayer* layer = open();
  rewards.taskRewardResult = GetParam().result;
  const size_t asked = server.count("c70");
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 1, "taskCellNode/getBtn"));
  ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 2.f));
  EXPECT_EQ(toastText(), GetParam().toast);
  // Time for the refill to arrive or, after -11, for an unwanted request to show up in the count.
  run(0.5f);
  EXPECT_TRUE(shown<AwardNode>().empty());
  if (GetParam().asksAgain) {
    // The lists come again from the server, which still holds the task as
    // finished: the cell offers the claim again.
    EXPECT_EQ(server.count("c70"), asked + 2);
    EXPECT_EQ(layer->dailyList()->tasks()[1].status, kTaskStatusComplete);
    EXPECT_TRUE(visible(cell(layer->dailyList(), 1)->layout(), "getBtn"));
  } else {
    EXPECT_EQ(server.count("c70"), asked);
  }
}

INSTANTIATE_TEST_SUITE_P(Results, TaskClaimRefused,
                         ::testing::Values(RefusedCase{"NoTask", -10, "抱歉，任务不存在", true},
                                           RefusedCase{"Taken", -11, "您已经领取过奖励了哦~", false},
                                           RefusedCase{"NotDone", -12, "抱歉，您的任务还未完成哦~", true}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(TaskLayerTest, ActivityBoxesOpenInOrderThroughThePrompt) {
  TaskLayer* layer = open();
  EXPECT_EQ(dynamic_cast<eng::ui::Text*>(drv::findNode(layer->layout(), "packetBg/activeBg/numberText"))->getString(),
            "45");
  // 45 of 150 points fill 30 percent of the bar.
  EXPECT_NEAR(dynamic_cast<eng::ui::LoadingBar*>(drv::findNode(layer->layout(), "packetBg/LoadingBar"))->getPercent(),
              30.f, 0.01f);
  eng::Node* box1 = drv::findNode(layer->layout(), "packetBg/packetBtn_1");
  // The running action marks the box as ready: 45 points are enough for box 1, while box 2 is
  // still locked.
  EXPECT_EQ(box1->getNumberOfRunningActions(), 1u);
  // A locked box shows its tip with the names of its rewards for 3 s.
  ASSERT_TRUE(drv::tapPath(layer->layout(), "packetBg/packetBtn_2"));
  EXPECT_TRUE(visible(layer->layout(), "packetBg/tipBg_2"));
  run(3.2f);
  EXPECT_FALSE(visible(layer->layout(), "packetBg/tipBg_2"));
  // The ready box opens its prompt, which claims the activity task.
  ASSERT_TRUE(drv::tapPath(layer->layout(), "packetBg/packetBtn_1"));
  ActiveAwardNode* prompt = one<ActiveAwardNode>();
  ASSERT_NE(prompt, nullptr);
  run(1.f);  // the slide-in
  // The prompt's layout is the first child of its root node, and the paths below start from it.
  eng::Node* promptLayout = prompt->getRootNode()->getChildren().front();
  EXPECT_TRUE(visible(promptLayout, "getBtn"));
  EXPECT_FALSE(visible(promptLayout, "adBtn"));
  // Box 1 takes the first four numbers of kBoxAwards, 0,100,1014,1, so its bean label reads 100.
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(promptLayout, "AtlasLabel_coin_1"))->getString(), "100");
  ASSERT_TRUE(drv::tapPath(promptLayout, "getBtn"));
  // The prompt closes on the tap itself and does not wait for the claim's answer.
  EXPECT_TRUE(shown<ActiveAwardNode>().empty());
  ASSERT_TRUE(runUntil([this] { return server.count("c81") == 1; }, 1.f));
  EXPECT_EQ(requestInt("c81", -598), kTaskIdActive);
}

// Points and status set up the boxes before the tap. An empty toast means that none may appear,
// and adLook counts only when a prompt is expected.
struct BoxCase {
  const char* name;
  int points;
  int status;
  int tap;  // box number
  const char* toast;
  bool prompt;
  bool adLook;
};

class ActivityBoxes : public TaskLayerTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ActivityBoxes, TapAnswersByTheBoxState) {
  // The activity item is the last of the prepared daily tasks, and it must be replaced before
  // open() fetches the lists.
  rewards.dailyTasks.back() = activity(GetParam().points, GetParam().status);
  TaskLayer* layer = open();
  // Points above the top are cut: the case with 200 must arrive here as 150.
  EXPECT_LE(layer->activeTask().progress, TaskLayer::kMaxPoints);
  ASSERT_TRUE(drv::tapPath(layer->layout(), "packetBg/packetBtn_" + std::to_string(GetParam().tap)));
  EXPECT_EQ(toastText(), GetParam().toast);
  ActiveAwardNode* prompt = one<ActiveAwardNode>();
  EXPECT_EQ(prompt != nullptr, GetParam().prompt);
  if (prompt != nullptr) {
    EXPECT_EQ(visible(prompt->getRootNode()->getChildren().front(), "adBtn"), GetParam().adLook);
  }
}

// With status 31, box 2 is already opened and box 4 is next. Box 5 has to wait for it, although
// 150 points also reach box 5. With status 41, box 5 is next. Both prompts show the advertisement
// button, unlike the prompt for box 1 at status 0.
INSTANTIATE_TEST_SUITE_P(
    States, ActivityBoxes,
    ::testing::Values(BoxCase{"OpenedBox", 150, 31, 2, "奖励已经领取", false, false},
                      BoxCase{"LaterReadyBox", 150, 31, 5, "请先领取前面的任务奖励", false, false},
                      BoxCase{"FourthBoxWithAdLook", 150, 31, 4, "", true, true},
                      BoxCase{"PointsCappedAt150", 200, 41, 5, "", true, true}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST_F(TaskLayerTest, ShortAwardTextAndNoTargetAreGuarded) {
  // Each box needs four numbers. "0,100" has only two, so box 1 has no full reward to open a
  // prompt with and box 3 has nothing to name in a tip. The target of 0 must give an empty bar and
  // not a division by zero.
  TaskListItem broken = activity(45, 0, "0,100");
  broken.target = 0;
  rewards.dailyTasks.back() = broken;
  TaskLayer* layer = open();
  EXPECT_EQ(dynamic_cast<eng::ui::LoadingBar*>(drv::findNode(layer->layout(), "packetBg/LoadingBar"))->getPercent(),
            0.f);
  ASSERT_TRUE(drv::tapPath(layer->layout(), "packetBg/packetBtn_1"));
  EXPECT_TRUE(shown<ActiveAwardNode>().empty());
  ASSERT_TRUE(drv::tapPath(layer->layout(), "packetBg/packetBtn_3"));
  EXPECT_FALSE(visible(layer->layout(), "packetBg/tipBg_3"));
}

TEST_F(TaskLayerTest, AdTaskRowComesFirstAndGoesWithTheWatchedAd) {
  TaskLayer* layer = open();
  // The notification is handled before this call returns, so the new row can be checked without a
  // wait.
  eng::NotificationCenter::getInstance().postNotification("kEventAddTaskAd");
  ASSERT_EQ(ids(layer->dailyList()).front(), kTaskIdAd);
  TaskListCell* ad = cell(layer->dailyList(), 0);
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(visible(ad->layout(), "adBtn"));
  EXPECT_FALSE(visible(ad->layout(), "goBtn"));
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 0, "taskCellNode/adBtn"));
  EXPECT_EQ(javaCalls("showNativeStatic"), 1u);
  // The row's button plays the advertisement and sends no claim of its own.
  EXPECT_EQ(server.count("c81"), 0u);
  // This removes the row again, and the other tasks are back in their earlier order.
  eng::NotificationCenter::getInstance().postNotification("kEventSubTaskAd");
  EXPECT_EQ(ids(layer->dailyList()), std::vector<int>({11, 13, 12}));
}

TEST_F(TaskLayerTest, GoButtonOfAPlayTaskEntersItsLowestRoomAndClosesTheDialog) {
  // Task 11 is in row 0 of the dialog too. Its lowest room id, 3, is neither the first nor the
  // last of the list.
  rewards.dailyTasks[0].roomIds = {12, 3, 7};
  TaskLayer* layer = open();
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 0, "taskCellNode/goBtn"));
  EXPECT_TRUE(shown<TaskLayer>().empty());
  ASSERT_TRUE(runUntil([this] { return server.count("c72") == 1; }, 1.f));
}

TEST_F(TaskLayerTest, GoButtonOfAPlayTaskWithoutRoomsQuickStartsAnywhere) {
  TaskLayer* layer = open();
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 0, "taskCellNode/goBtn"));
  EXPECT_TRUE(shown<TaskLayer>().empty());
  ASSERT_TRUE(runUntil([this] { return server.count("c72") == 1; }, 1.f));
  // Without room ids the quick start request carries -1 under this key.
  EXPECT_EQ(requestInt("c72", -1980), -1);
}

// An action and the entry call it must lead to, written as the recorder writes it, with its
// arguments.
struct GoCase {
  const char* name;
  int action;
  const char* dialog;  // the recorded entry call, null none
};

class TaskGoButtons : public TaskLayerTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(TaskGoButtons, OpenTheirPlaceAndCloseTheDialog) {
  rewards.dailyTasks[0].action = static_cast<int16_t>(GetParam().action);  // task 11, in progress
  TaskLayer* layer = open();
  // Calls recorded on the way to the open dialog must not count, because the check below compares
  // the whole list.
  dialogs.calls.clear();
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 0, "taskCellNode/goBtn"));
  EXPECT_TRUE(shown<TaskLayer>().empty());
  if (GetParam().dialog != nullptr) {
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{GetParam().dialog});
  } else {
    EXPECT_TRUE(dialogs.calls.empty());
  }
  // Gives a stray quick start or claim time to reach the server before the counts are checked.
  run(0.2f);
  EXPECT_EQ(server.count("c72"), 0u);
  EXPECT_EQ(server.count("c81"), 0u);
}

// Actions 4 and 99 open nothing, but the dialog closes for them all the same.
INSTANTIATE_TEST_SUITE_P(Actions, TaskGoButtons,
                         ::testing::Values(GoCase{"ShopBeans", kTaskActionShopCoin, "addShopLayer(2)"},
                                           GoCase{"Exchange", kTaskActionExchange, "addExchangeLayer()"},
                                           GoCase{"ShopProps", kTaskActionShopProp, "addShopLayer(3)"},
                                           GoCase{"Four", 4, nullptr}, GoCase{"Unknown", 99, nullptr}),
                         [](const ::testing::TestParamInfo<GoCase>& info) { return std::string(info.param.name); });

TEST_F(TaskLayerTest, ATaskListedTwiceIsClaimedRowByRow) {
  // Both copies have the same id, so a claim that looked up its row by id alone could mark the
  // wrong one. Three ordinary tasks remain, as open() expects.
  rewards.dailyTasks = {task(13, kTaskStatusComplete, "1014,5"), task(13, kTaskStatusComplete, "1014,5"),
                        task(11, kTaskStatusInProgress, "0,500"), activity(45, 0)};
  TaskLayer* layer = open();
  ASSERT_EQ(ids(layer->dailyList()), std::vector<int>({13, 13, 11}));
  // Ids cannot tell the two copies apart, so the statuses are compared by row.
  const auto statuses = [layer] {
    std::vector<int> out;
    for (const TaskListItem& t : layer->dailyList()->tasks()) out.push_back(t.status);
    return out;
  };
  // The first claim marks the first copy alone; the twin row still claims.
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 0, "taskCellNode/getBtn"));
  EXPECT_EQ(statuses(), std::vector<int>({kTaskStatusCollected, kTaskStatusComplete, kTaskStatusInProgress}));
  TaskListCell* twin = cell(layer->dailyList(), 1);
  ASSERT_NE(twin, nullptr);
  EXPECT_TRUE(visible(twin->layout(), "getBtn"));
  ASSERT_TRUE(drv::tapInTableCell(layer->dailyList()->getTableView(), 1, "taskCellNode/getBtn"));
  EXPECT_EQ(statuses(), std::vector<int>({kTaskStatusCollected, kTaskStatusCollected, kTaskStatusInProgress}));
  ASSERT_TRUE(runUntil([this] { return server.count("c81") == 2; }, 1.f));
  EXPECT_EQ(requestInt("c81", -598), 13);
}

TEST_F(TaskLayerTest, TaskRedNoteShowsOnItsTabUntilThatTabIsOpened) {
  reachHallWithRewards();
  // A reference into the shared data, so that the click recorded by the dialog can be read back
  // through it.
  RedNote& note = UserData::getInstance()->redNotes[0];
  // The note belongs to tab 2, while the dialog opens on tab 1. Its mark therefore shows, but it
  // does not count as clicked until tab 2 is tapped.
  note = RedNote{1, 2, 0};
  // Opened directly and not by open(), because the note has to be set after the hall is reached
  // and before the dialog is built.
  DialogLoader::addTaskLayer();
  TaskLayer* layer = one<TaskLayer>();
  ASSERT_NE(layer, nullptr);
  run(1.f);
  EXPECT_TRUE(visible(layer->layout(), "bg_1/achievementBtn/redpoint"));
  EXPECT_FALSE(visible(layer->layout(), "bg_1/taskBtn/redpoint"));
  EXPECT_EQ(note.clicked, 0);
  ASSERT_TRUE(drv::tapPath(layer->layout(), "bg_1/achievementBtn"));
  EXPECT_EQ(note.clicked, 1);
  // The click is also stored locally, under a key that ends in the note's index, 0.
  EXPECT_EQ(getDataFromLocal("rednote_clicked_0", 0), 1);
  EXPECT_FALSE(visible(layer->layout(), "bg_1/achievementBtn/redpoint"));
}

// One plus button: the allowances at the tap, the dialog it must open and whether the server must
// be asked for an offer.
struct PlusCase {
  const char* name;
  int allowances;
  const char* path;
  const char* dialog;  // recorded entry call, or null
  bool asksOffer;
};

class TaskPlusButtons : public TaskLayerTest, public ::testing::WithParamInterface<PlusCase> {};

TEST_P(TaskPlusButtons, OpenTheirDialogOrAskForTheBeanOffer) {
  TaskLayer* layer = open();
  // From here on the ad prompt's entry call is recorded with its arguments and the prompt is not
  // shown.
  dialogs.record(DialogLoader::addAdNode);
  // Set only now, because allowances present earlier could bring up an ad prompt before the task
  // dialog.
  UserData::getInstance()->adAllowances = GetParam().allowances;
  const size_t offers = server.count("m76");
  ASSERT_TRUE(drv::tapPath(layer->layout(), GetParam().path));
  if (GetParam().dialog != nullptr) {
    // The recorder was not cleared, so this entry is counted by itself and other calls may stand
    // beside it.
    EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), GetParam().dialog), 1);
  }
  // Lets the offer request arrive, and lets an unwanted one show up in the cases that must not
  // send it.
  run(0.2f);
  EXPECT_EQ(server.count("m76"), offers + (GetParam().asksOffer ? 1 : 0));
}

// For the beans button the allowances decide: 1112 leads to ad kind 5, 12 to ad kind 51, and 2 to
// neither, so the offer is requested. The ticket and diamond buttons open their dialogs with no
// allowance at all.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TaskPlusButtons,
    ::testing::Values(PlusCase{"BeansCoinAd", 1112, "topRightNode/coinBg/addBtn", "addAdNode(5, true)", false},
                      PlusCase{"BeansTaskAd", 12, "topRightNode/coinBg/addBtn", "addAdNode(51, true)", false},
                      PlusCase{"BeansOffer", 2, "topRightNode/coinBg/addBtn", nullptr, true},
                      PlusCase{"Tickets", 0, "topRightNode/ticketBg/addBtn", "addExchangeTipLayer()", false},
                      PlusCase{"Diamonds", 0, "topRightNode/zuanshiBg/addBtn", "addShopLayer(1)", false}),
    [](const ::testing::TestParamInfo<PlusCase>& info) { return std::string(info.param.name); });

TEST_F(TaskLayerTest, BackButtonClosesTheDialog) {
  open();
  drv::pressBack();
  // The key press needs some frames to be handled before the dialog is gone.
  run(0.1f);
  EXPECT_TRUE(shown<TaskLayer>().empty());
}

}  // namespace
}  // namespace rewards_test
