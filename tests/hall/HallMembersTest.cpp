// The hall's parts apart from the scene: the connection's timers on a bare
// scene, the services and the room entry drawing on a small stand-in screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "hall/HallConnection.h"
#include "hall/HallRoomEntry.h"
#include "hall/HallScreen.h"
#include "hall/HallServices.h"
#include "net/DataXCmdObject.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "screens/HallEvents.h"
#include "tests/support/CaseNames.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameDriver.h"

namespace hall_test {
namespace {

// Record keys are 16 bits wide, so a negative key wraps modulo 65536: -198 becomes 65338. Sender
// and reader have to narrow it the same way or the field is not found.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
constexpr const char* kBadNetwork = "哎呀，网络没连上哦，玩命为您连接中…";
constexpr const char* kNetworkLost = "网络已断开，请检查网络";
// The order matters: the shown lists of PayTimesCase are compared with these paths position by
// position, and the screen below builds one node for each.
constexpr const char* kSaleButtons[] = {"leftNode/saleBtn_1", "leftNode/saleBtn_1_animation", "leftNode/saleBtn_2",
                                        "leftNode/saleBtn_3"};

// The handlers receive their number in the pointer itself, so 3 arrives as the pointer value 3 and
// must be converted back, not dereferenced.
void* asObject(long value) { return reinterpret_cast<void*>(value); }

// A server answer of that command carrying the record (owned by the answer).
DataXCmdObject* answer(const char* command, QzDataX* record) {
  DataXCmdObject* object = DataXCmdObject::create();
  object->m_dataXCmd = DataXCmd(command, 0);
  // The record may be null: the ping tests pass none, because only the command name counts there.
  object->m_dataXCmd.set_datax(record);
  return object;
}

// The caller has to hand the record on to answer(), as nothing else here frees it. Tests that need
// more fields add them before doing so.
QzDataX* resultRecord(int result) {
  auto* record = new QzDataX();
  record->PutInt(K(-198), result);
  return record;
}

// The hall's screen as its parts see it: a layout holding the sale buttons,
// all shown, and counts of the redraws asked for.
class StandInScreen : public HallScreen {
 public:
  // The reference taken on the root is given back in the destructor. The screen is a fixture
  // member, so it is built before SetUp runs and goes away after TearDown has finished.
  StandInScreen() : root_(eng::Node::create()) {
    root_->retain();
    eng::Node* left = eng::Node::create();
    left->setName("leftNode");
    root_->addChild(left);
    for (const char* path : kSaleButtons) {
      eng::Node* button = eng::Node::create();
      // Cuts the parent's name off the path: "leftNode/saleBtn_1" gives "saleBtn_1", which is then
      // found again through the full path from the root.
      button->setName(std::string(path).substr(std::string("leftNode/").size()));
      left->addChild(button);
    }
  }
  ~StandInScreen() { root_->release(); }

  // With withLayout off the services see a null layout, while shown() keeps reading the real tree.
  eng::Node* layoutRoot() const override { return withLayout ? root_ : nullptr; }
  void redrawHeader() override { ++headers; }
  void redrawHead() override { ++heads; }

  bool shown(const char* path) const { return eng::ui::findChild(root_, path)->isVisible(); }

  bool withLayout = true;
  int headers = 0;
  int heads = 0;

 private:
  eng::Node* root_;
};

class HallMembersTest : public eng::test::EngineTest {
 protected:
  // The order follows the constructors: the connection needs the running scene, and the room entry
  // needs both the connection and the services. Recording starts last, so dialogs.calls holds what
  // the test itself causes.
  void SetUp() override {
    EngineTest::SetUp();
    time_ = std::make_unique<drv::VirtualTime>();
    scene_ = runEmptyScene();
    connection = std::make_unique<HallConnection>(*scene_);
    services = std::make_unique<HallServices>(screen);
    entry = std::make_unique<HallRoomEntry>(screen, *connection, *services);
    centre().addObserver(this, [this](void*) { ++loadingClosed; }, kEventCloseLoadingLayer);
    dialogs.recordAll();
  }
  // Takes things down in reverse: the entry goes before the two objects it was built from, and the
  // connection before the engine reset that ends its scene. Virtual time stays until the engine no
  // longer needs it.
  void TearDown() override {
    centre().removeAllObservers(this);
    entry.reset();
    services.reset();
    connection.reset();
    eng::test::resetEngine();
    time_.reset();
    EngineTest::TearDown();
  }
  static eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }
  // The connection's timers run as tagged actions on the scene, so a timer is running exactly
  // while the scene has an action with its tag.
  bool beating() const { return scene_->getActionByTag(HallConnection::kActionHeartBeat) != nullptr; }
  bool reconnecting() const { return scene_->getActionByTag(HallConnection::kActionReconnect) != nullptr; }

  StandInScreen screen;
  std::unique_ptr<HallConnection> connection;
  std::unique_ptr<HallServices> services;
  std::unique_ptr<HallRoomEntry> entry;
  eng::test::DialogRecorder dialogs;
  int loadingClosed = 0;

 private:
  std::unique_ptr<drv::VirtualTime> time_;
  eng::Scene* scene_ = nullptr;
};

// --- the connection ------------------------------------------------------------

struct LinkEventCase {
  const char* what;
  // Frames drawn before the event: the app's trips act only past 1200.
  int framesBefore;
  // A member pointer lets one test body drive four different handlers, which all take the same
  // void* argument.
  void (HallConnection::*event)(void*);
  long object;
  bool beatingAfter;
  bool reconnectingAfter;
  const char* toast;
};

class HallConnectionEventTest : public HallMembersTest, public ::testing::WithParamInterface<LinkEventCase> {};

// Starts from a beating hall, draws the frames of the row, checks that the beat survived them and
// then calls the handler directly. The two timers and the toast describe the outcome.
TEST_P(HallConnectionEventTest, TheBeatingHallMeetsTheEvent) {
  const LinkEventCase& c = GetParam();
  connection->startHeartBeat();
  drv::runFrames(c.framesBefore);
  ASSERT_TRUE(beating());
  ((*connection).*c.event)(asObject(c.object));
  EXPECT_EQ(beating(), c.beatingAfter);
  EXPECT_EQ(reconnecting(), c.reconnectingAfter);
  EXPECT_EQ(toastText(), c.toast);
}

// One frame past the threshold. The early rows draw no frame at all, so the two groups lie on
// either side of it.
constexpr int kLate = HallConnection::kLifecycleFrames + 1;

// No row ends with both timers running. Network state 3 stops the beat and starts no loop, state 1
// swaps the beat for the loop without a toast, and the early application trips leave the beat
// alone.
INSTANTIATE_TEST_SUITE_P(
    Events, HallConnectionEventTest,
    ::testing::Values(LinkEventCase{"ReconnectAsked", 0, &HallConnection::onReceiveReconnect, 0, false, true, kBadNetwork},
                      LinkEventCase{"NetworkLost", 0, &HallConnection::onNetworkChanged, 3, false, false, kNetworkLost},
                      LinkEventCase{"NetworkChanged", 0, &HallConnection::onNetworkChanged, 1, false, true, ""},
                      LinkEventCase{"BackgroundEarly", 0, &HallConnection::onEnterBackground, 0, true, false, ""},
                      LinkEventCase{"ForegroundEarly", 0, &HallConnection::onEnterForeground, 0, true, false, ""},
                      LinkEventCase{"BackgroundLate", kLate, &HallConnection::onEnterBackground, 0, false, false, ""},
                      LinkEventCase{"ForegroundLate", kLate, &HallConnection::onEnterForeground, 0, false, true, ""}),
    [](const auto& info) { return eng::test::caseName(info.param.what); });

// The answer is matched by its whole command name: "HallPingRespX" begins with the right one and
// still does not count, nor does a null object. The flag turns true at the exact name.
TEST_F(HallMembersTest, OnlyThePingAnswerItselfCountsAsAnswered) {
  connection->sendHeartBeatPacket();
  connection->onReceiveHeartBeat(nullptr);
  EXPECT_FALSE(connection->isHeartBeatAnswered());
  connection->onReceiveHeartBeat(answer("HallPingRespX", nullptr));
  EXPECT_FALSE(connection->isHeartBeatAnswered());
  connection->onReceiveHeartBeat(answer("HallPingResp", nullptr));
  EXPECT_TRUE(connection->isHeartBeatAnswered());
}

// Sending a ping starts a check of its own, which stopping the beat does not cancel. The first
// advance ends half a second before the limit and shows nothing; the second ends half a second
// past it, when the toast and the reconnect loop appear.
TEST_F(HallMembersTest, AnAnswerCheckOutlivesAStoppedBeat) {
  connection->startHeartBeat();
  connection->sendHeartBeatPacket();
  connection->stopHeartBeat();
  drv::advance(HallConnection::kHeartBeatAnswerSeconds - 0.5f);
  EXPECT_EQ(toastText(), "");
  drv::advance(1.f);
  EXPECT_EQ(toastText(), kBadNetwork);
  EXPECT_TRUE(reconnecting());
}

// Advancing a tenth of a second more than the period puts one check inside each step. After three
// steps the surplus is 0.3 s, too little to bring in an extra check.
TEST_F(HallMembersTest, WithoutALinkTheLoopChecksAgainEveryFiveSeconds) {
  connection->startReconnectTimer();
  for (int check = 0; check < 3; ++check) {
    drv::advance(HallConnection::kReconnectSeconds + 0.1f);
    EXPECT_FALSE(connection->isHeartBeatAnswered());
    EXPECT_TRUE(reconnecting());
    EXPECT_FALSE(beating());
  }
}

// --- the services ----------------------------------------------------------------

struct PayTimesCase {
  const char* what;
  int result;
  int payCount;
  // Sale buttons 1, 1's animation, 2 and 3 after the answer.
  std::vector<bool> shown;
  // The stored pay count after the answer; a refused answer must leave the 7 that the test puts
  // there first.
  int payTimesAfter;
};

class HallPayTimesTest : public HallMembersTest, public ::testing::WithParamInterface<PayTimesCase> {};

TEST_P(HallPayTimesTest, TheFirstChargeOfferFollowsThePayCount) {
  const PayTimesCase& c = GetParam();
  // No row carries 7 as its pay count, so finding it afterwards proves that nothing was stored.
  UserData::getInstance()->payTimes = 7;
  QzDataX* record = resultRecord(c.result);
  record->PutInt(K(-410), c.payCount);
  services->onReceiveGetPayTime(answer("s91", record));
  EXPECT_EQ(UserData::getInstance()->payTimes, c.payTimesAfter);
  std::vector<bool> shown;
  for (const char* path : kSaleButtons) shown.push_back(screen.shown(path));
  EXPECT_EQ(shown, c.shown);
}

// An accepted count of 0 leaves button 1 and its animation, a count of 2 leaves button 2, and
// button 3 is hidden both times. The refused row keeps the four buttons visible, as the screen
// built them.
INSTANTIATE_TEST_SUITE_P(Answers, HallPayTimesTest,
                         ::testing::Values(PayTimesCase{"NeverPaid", 0, 0, {true, true, false, false}, 0},
                                           PayTimesCase{"PaidBefore", 0, 2, {false, false, true, false}, 2},
                                           PayTimesCase{"Refused", 1, 0, {true, true, true, true}, 7}),
                         [](const auto& info) { return eng::test::caseName(info.param.what); });

TEST_F(HallMembersTest, ThePropListTakesTicketsAndDiamondsAndRedrawsTheHeaderAndHead) {
  auto* record = resultRecord(0);
  std::vector<std::unique_ptr<QzDataX>> items;
  std::vector<IDataX*> raw;
  // Prop 1014 ends up in the tickets and prop 1016 in the diamonds. The items vector owns the
  // elements, and raw lends their pointers to the array call.
  for (auto [prop, count] : {std::pair{1014, 5}, std::pair{1016, 9}}) {
    items.push_back(std::make_unique<QzDataX>());
    items.back()->PutInt(K(-590), prop);
    items.back()->PutInt(K(-519), count);
    raw.push_back(items.back().get());
  }
  record->PutDataXArray(K(-532), raw.data(), static_cast<int>(raw.size()), false);
  // An s74 answer without a list must not redraw the header; the count of 1 further down therefore
  // belongs to the s73 answer alone.
  services->onReceivePropData(answer("s74", resultRecord(0)));
  EXPECT_EQ(screen.headers, 0);
  services->onReceivePropData(answer("s73", record));
  EXPECT_EQ(UserData::getInstance()->tickets, 5);
  EXPECT_EQ(UserData::getInstance()->diamonds, 9);
  EXPECT_EQ(screen.headers, 1);
  EXPECT_EQ(screen.heads, 1);
}

// Each call meets a null layout root and has to return without touching a node. The single head
// redraw shows that the calls still do the work that needs no layout.
TEST_F(HallMembersTest, WithoutALayoutTheServicesDrawNothingAndGoOn) {
  screen.withLayout = false;
  services->updateFirstChargeBtn();
  services->updateTaskRedPoint(3);
  services->updateRedpoint(nullptr);
  services->checkSkinTime();
  EXPECT_EQ(screen.heads, 1);
}

// --- the room entry ----------------------------------------------------------------

struct EnterResultCase {
  const char* what;
  int result;
  int loadingClosed;
  const char* toast;
  // Header redraws expected, and also the sign of whether the answer's bean total is taken: with 0
  // the beans stay at 5000, with 1 they become 777.
  int headers;
};

class HallEnterResultTest : public HallMembersTest, public ::testing::WithParamInterface<EnterResultCase> {};

TEST_P(HallEnterResultTest, TheAnswerClosesTheWaitAndTellsWhy) {
  const EnterResultCase& c = GetParam();
  UserData::getInstance()->beans = 5000;
  QzDataX* record = resultRecord(c.result);
  record->PutInt64(K(-373), 777);
  entry->onReceiveEnterRoomResult(answer("EnterRoomResp", record));
  EXPECT_EQ(loadingClosed, c.loadingClosed);
  EXPECT_EQ(toastText(), c.toast);
  EXPECT_EQ(screen.headers, c.headers);
  EXPECT_EQ(UserData::getInstance()->beans, c.headers == 0 ? 5000 : 777);
}

// Result 0 keeps the wait open, since the table is still to come. Result -2 is the row that takes
// the new total, and it shows no toast. The unlisted result 5 gets the same text as -1.
INSTANTIATE_TEST_SUITE_P(
    Results, HallEnterResultTest,
    ::testing::Values(EnterResultCase{"WaitTable", 0, 0, "", 0}, EnterResultCase{"Failed", -1, 1, "进入房间失败", 0},
                      EnterResultCase{"TooManyBeans", -2, 1, "", 1},
                      EnterResultCase{"Matching", -3, 1, "正在配桌，请稍后", 0},
                      EnterResultCase{"InGame", -4, 1, "你的账号正在游戏，请手动选择进入房间游戏", 0},
                      EnterResultCase{"Unknown", 5, 1, "进入房间失败", 0}),
    [](const auto& info) { return eng::test::caseName(info.param.what); });

// The room entry shares the fixture's connection, so its failed request shows up as the
// connection's reconnect loop. checkEnterRoom(5) must then open no dialog and leave the room id at
// 0.
TEST_F(HallMembersTest, AskingForARoomWithoutALinkStartsTheConnectionsLoopAndOpensNoWait) {
  entry->doQuickStartGame(kAnyLocation, kAnyRoom);
  EXPECT_EQ(toastText(), kBadNetwork);
  EXPECT_TRUE(reconnecting());
  entry->checkEnterRoom(5);
  EXPECT_TRUE(dialogs.calls.empty());
  EXPECT_EQ(UserData::getInstance()->roomId, 0);
}

// The location starts at -1, meaning none chosen. It changes both when a list is chosen, which
// opens the room list with that number, and when the game rule event brings a location in its
// pointer argument.
TEST_F(HallMembersTest, TheRoomListChosenAndShownBecomesTheLocation) {
  EXPECT_EQ(entry->location(), -1);
  entry->chooseRoomList(kRoomLocationP4);
  EXPECT_EQ(entry->location(), kRoomLocationP4);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addRoomNodeLayer(2)"});
  entry->onReceiveGameRule(asObject(kRoomLocationNoFresh));
  EXPECT_EQ(entry->location(), kRoomLocationNoFresh);
}

// Entering a four-player table stops the beat and sets the player number. On the way back the
// offers are drawn from the stored pay count; the buttons started visible, so the hidden button 2
// is the proof of the redraw.
TEST_F(HallMembersTest, TheTableNoticeStopsTheBeatAndTheWayBackRedrawsTheOffers) {
  connection->startHeartBeat();
  entry->onMessage(kSceneMsgEnterFourTable);
  EXPECT_FALSE(beating());
  EXPECT_EQ(g_playNumber, 4);
  UserData::getInstance()->payTimes = 0;
  entry->onBackToHall(nullptr);
  EXPECT_EQ(screen.headers, 1);
  EXPECT_TRUE(screen.shown("leftNode/saleBtn_1"));
  EXPECT_FALSE(screen.shown("leftNode/saleBtn_2"));
}

}  // namespace
}  // namespace hall_test
