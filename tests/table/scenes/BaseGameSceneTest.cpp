// The table scene base: building the screen, room-message delivery, the
// scene messages it owns, its buttons, leaving and the automatic play again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogManager.h"
#include "app/state/RoomData.h"
#include "app/frame/SceneManagerNode.h"
#include "net/link/SceneMessages.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "table/views/ViewManager.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/TextAtlas.h"
#include "net/GameNetBean.h"
#include "net/proto/QzDataX.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableNotices.h"
#include "app/ui/DialogLoader.h"
#include "app/state/SkeletonHelper.h"
#include "net/SocketSend.h"
#include "tests/table/scenes/TableFixture.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/Touch.h"

namespace table_test {
namespace {


int countOf(const std::vector<int>& ids, int id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

using BaseGameSceneTest = TableFixture;

TEST_F(BaseGameSceneTest, HeldRoomMessagesArriveHalfASecondAfterTheTableStarts) {
  connect();
  SocketSend::instance().exeEnterRoom(g_game_id, kRoom);
  // The messages must be waiting before the table opens, or the test would not show that they were
  // held back.
  ASSERT_TRUE(runUntil([] { return GameNetBean::getInstance()->heldRoomMessages() > 0; }, 2.f));
  openTable();
  const unsigned entered = eng::Director::getInstance()->getTotalFrames();
  EXPECT_TRUE(GameNetBean::getInstance()->m_bInTable);
  // Nothing may arrive in the first 0.4 s; the wait below then allows another 0.5 s for it.
  run(0.4f);
  EXPECT_EQ(countOf(table()->got, kSceneMsgTableInfo), 0);
  ASSERT_TRUE(runUntil([this] { return countOf(table()->got, kSceneMsgTableInfo) == 1; }, 0.5f));
  // got and gotFrames run in parallel, so the message's index in one finds its frame in the other.
  // At 60 frames a second, the accepted 24 to 40 frames are 0.4 to about 0.67 s.
  const auto at = std::find(table()->got.begin(), table()->got.end(), kSceneMsgTableInfo) - table()->got.begin();
  const unsigned frames = table()->gotFrames[static_cast<size_t>(at)] - entered;
  EXPECT_GE(frames, 24u);
  EXPECT_LE(frames, 40u);
  EXPECT_EQ(seatUser(0), kUserId);
  EXPECT_NE(seatUser(1), 0);
  EXPECT_NE(seatUser(2), 0);
}

TEST_F(BaseGameSceneTest, BuildsTheScreenWithTheRoomsBaseScoreAndTheDefaultThemePicture) {
  openTable();
  auto* base = drv::findNode(table()->getRootNode(), "scoreBg/AtlasLabel_base");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(static_cast<eng::ui::TextAtlas*>(base)->getString(), "50");
  auto* bg = dynamic_cast<eng::ui::ImageView*>(drv::findNode(table()->getRootNode(), "bg"));
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getPicture(), "common/propIcon/bg_5000/bg.jpg");
  // The default theme is a plain picture, so no skeleton node may hang on it; the next test covers
  // a theme that has one.
  EXPECT_EQ(bg->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_EQ(table()->getWatchdogTicks(), 35);
  EXPECT_EQ(table()->getTotalMultiple(), 1);
}

TEST_F(BaseGameSceneTest, AnotherThemePlaysItsArmatureOnTheBackground) {
  // Must be set before openTable, because the background is chosen while the screen is being
  // built.
  g_selectTheme = 5003;
  openTable();
  eng::Node* bg = drv::findNode(table()->getRootNode(), "bg");
  ASSERT_NE(bg, nullptr);
  // The cast gives null both for a missing child and for one of another type, so the one check
  // below covers both.
  auto* armature = dynamic_cast<eng::ArmatureDisplay*>(bg->getChildByName(kSkeletonNodeName));
  ASSERT_NE(armature, nullptr);
}

// Every scene message the server can bring is owned by the payload: the
// base reads the records and frees none (LeakSanitizer checks the rest).
TEST_F(BaseGameSceneTest, EveryRecordOfEveryServerMessageIsFreedOnce) {
  seatAndOpen();
  QzDataX chat;
  chat.PutInt64(K(-399), seatUser(1));
  chat.PutInt(K(-382), 3);
  QzDataX animation;
  animation.PutInt64(K(-541), seatUser(1));
  animation.PutInt64(K(-518), seatUser(2));
  animation.PutInt(K(-517), 4003);
  // Serves every command in the list that has no record of its own, and the kick at the end.
  QzDataX answer;
  answer.PutInt(K(-198), 0);
  for (const char* command : {"PingResp", "ChatNotify", "SendAnimationNotify", "SendAnimationResp", "GameActionResp",
                              "GameActionNotify", "SubsidyNotify", "UserScoreChangeNotify"}) {
    // Wrapped in std::string because == on two C strings would compare their addresses.
    const IDataX* record = std::string(command) == "ChatNotify"            ? &chat
                           : std::string(command) == "SendAnimationNotify" ? &animation
                                                                           : &answer;
    push(command, record);
  }
  for (int id : {kSceneMsgPingResp, kSceneMsgChat, kSceneMsgAnimationNotify, kSceneMsgAnimationResp,
                 kSceneMsgGameActionResp, kSceneMsgGameAction, kSceneMsgSubsidy, kSceneMsgGameEnd}) {
    // Exactly one, so that a lost message and one delivered twice both fail; the id is printed to
    // tell which.
    EXPECT_EQ(countOf(table()->got, id), 1) << id;
  }
  // Pushed last, because a kick starts the table's return to the hall.
  push("KickPlayer", &answer);
  EXPECT_EQ(countOf(table()->got, kSceneMsgKicked), 1);
}

TEST_F(BaseGameSceneTest, LeavingSwitchesDeliveryOffAndRemovesEveryObserver) {
  seatAndOpen();
  ProbeTable* t = table();
  // Keeps the table alive past the scene change, so that its observers and its cleaned count can
  // still be read; the release below pairs with it.
  t->retain();
  // Shows that the observer was there at first, so that its absence after leaving means it was
  // removed.
  EXPECT_TRUE(centre().hasObserver(t, "s96"));
  t->setState(GameStatus::GameOver);
  UserData::getInstance()->beans = 5000;
  ASSERT_TRUE(drv::tapPath(t->getRootNode(), "topLeftNode/backBtn"));
  ASSERT_TRUE(runUntil([this] { return hallRunning(); }, 1.f));
  EXPECT_FALSE(GameNetBean::getInstance()->m_bInTable);
  EXPECT_FALSE(GameNetBean::getInstance()->isRoomMsgOn());
  for (const char* name : {"event_network_error", "s96", "kEventGameOver", "kEventShowToast", "RecommendGoodsNotify"}) {
    EXPECT_FALSE(centre().hasObserver(t, name)) << name;
  }
  EXPECT_EQ(t->cleaned, 1);
  t->release();
  // A second table starts afresh.
  openTable();
  // These are the start values a first table has, so nothing of the old round is carried over.
  EXPECT_EQ(table()->getWatchdogTicks(), 35);
  EXPECT_EQ(table()->currentScoreData().product(), 1);
}

TEST_F(BaseGameSceneTest, TrusteeAndChatRefuseBetweenRounds) {
  openTable();
  struct Case {
    GameStatus state;
    bool works;
  };
  // The two states outside a round must refuse both buttons, and the four within one must allow
  // them.
  for (Case c : {Case{GameStatus::Idle, false}, Case{GameStatus::GameOver, false}, Case{GameStatus::Calling, true},
                 Case{GameStatus::Playing, true}, Case{GameStatus::CallLord, true}, Case{GameStatus::RobLord, true}}) {
    table()->setState(c.state);
    int trustee = 0;
    // The callback holds a reference to this pass's counter, so the observer is removed at the end
    // of the pass, before the counter goes out of scope.
    centre().addObserver(this, [&trustee](void*) { ++trustee; }, table_events::kTrusteeButton);
    // Emptied on each pass so that calls recorded for one state do not mix with those of the next.
    dialogs.calls.clear();
    ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "topRightNode/tuoguanBtn"));
    EXPECT_EQ(trustee, c.works ? 1 : 0) << static_cast<int>(c.state);
    if (!c.works) {
      EXPECT_EQ(toastText(), "游戏已经结束,不能托管");
    }
    // The three-player table covers itself in trustee; the cover goes for the chat button.
    table()->getViewManager()->hideTrustee();
    ASSERT_TRUE(drv::tapPath(table()->getBottomNode(), "bottomRightNode/chatBtn"));
    run(0.1f);
    const bool chatOpen = drv::findInScene(kChatLayerName) != nullptr;
    EXPECT_EQ(chatOpen, c.works) << static_cast<int>(c.state);
    if (!c.works) {
      EXPECT_EQ(toastText(), "游戏已经结束,不能发送语音消息");
    }
    // A chat layer left open would still be found in the next pass and make a refusing state look
    // as if it worked.
    DialogManager::instance()->closeAllDialog();
    centre().removeObserver(this, table_events::kTrusteeButton);
    run(0.1f);
  }
}

TEST_F(BaseGameSceneTest, ButtonsOpenTheirDialogsThroughTheEntries) {
  seatAndOpen();
  ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "topRightNode/setBtn"));
  ASSERT_TRUE(drv::tapPath(table()->getBottomNode(), "bottomLeftNode/ticketBg/addBtn"));
  ASSERT_TRUE(drv::tapPath(table()->getBottomNode(), "bottomRightNode/taskBtn"));
  // One call each, so a tap that is handled twice fails as well as one that is lost.
  EXPECT_EQ(callsOf("addSettingsLayer").size(), 1u);
  EXPECT_EQ(callsOf("addExchangeLayer").size(), 1u);
  EXPECT_EQ(callsOf("addTaskLayer").size(), 1u);
  ASSERT_TRUE(drv::tapPath(table()->getBottomNode(), "bottomLeftNode/coinBg/addBtn"));
  // This button sends a request instead of opening a dialog entry, so the test waits for it to
  // reach the server and then checks the point and room it carries.
  ASSERT_TRUE(runUntil([this] { return server->count("m76") == 1; }, 1.f));
  int32_t point = 0;
  int32_t room = 0;
  server->last("m76")->record->GetInt(K(-661), point);
  server->last("m76")->record->GetInt(K(-194), room);
  EXPECT_EQ(point, 114);
  EXPECT_EQ(room, kRoom);
}

TEST_F(BaseGameSceneTest, KickedShowsItsToastAndReturnsToTheHallWithoutReconnecting) {
  seatAndOpen();
  table()->setState(GameStatus::Playing);
  QzDataX kick;
  push("KickPlayer", &kick);
  EXPECT_EQ(toastText(), "您的账号已在另一台设备登录，请重新登录…");
  // A reconnect asked for meanwhile is ignored: the table is leaving.
  centre().postNotification(kEventReconnect);
  EXPECT_TRUE(GameNetBean::getInstance()->isConnected());
  // The table must still be up after 2.5 s and gone within the next second, which leaves the
  // player time to read the toast.
  run(2.5f);
  EXPECT_FALSE(hallRunning());
  ASSERT_TRUE(runUntil([this] { return hallRunning(); }, 1.f));
  EXPECT_EQ(server->count("c96"), 0u);
}

TEST_F(BaseGameSceneTest, AFailedTableAssignmentReturnsToTheHall) {
  openTable();
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgTableAssignFailed, -1L);
  // One frame delivers the posted scene message, after which the toast must already show.
  runFrames(1);
  EXPECT_EQ(toastText(), "配桌失败啦，请重新进入游戏哦！");
  // Together with the wait below, this puts the return between about 2.9 and 3.4 s after the
  // message.
  run(2.9f);
  EXPECT_FALSE(hallRunning());
  ASSERT_TRUE(runUntil([this] { return hallRunning(); }, 0.5f));
}

// --- game over and the automatic play again -----------------------------------------

class PlayAgainTest : public TableFixture {
 protected:
  // Starts each test with a small room and a finished round. The play again event is only counted
  // here, so the tests can tell whether and when it was posted.
  void SetUp() override {
    TableFixture::SetUp();
    RoomData::getInstance()->addSmallRoomList(kRoom);
    centre().addObserver(this, [this](void*) { ++playAgain; }, "event_gameresult_playagain");
    openTable();
    table()->setState(GameStatus::GameOver);
  }
  void TearDown() override {
    // The callback captures the fixture, so it must be gone before the fixture is.
    centre().removeAllObservers(this);
    TableFixture::TearDown();
  }
  // The payload carries the result: an int message for a won round, null for a lost one.
  void gameOver(bool won) { centre().postNotification(table_events::kGameOver, won ? sceneMsgIntData(1) : nullptr); }
  int playAgain = 0;
};

TEST_F(PlayAgainTest, ASmallRoomPlaysAgainFourteenSecondsAfterTheGameOverEvent) {
  // The lowest amount that still plays again here, as the next test is refused with 999.
  UserData::getInstance()->beans = 1000;
  gameOver(false);
  // 13.8 s is just short of the fourteen and the further 0.5 s just past it, which pins the delay
  // from both sides.
  run(13.8f);
  EXPECT_EQ(playAgain, 0);
  run(0.5f);
  EXPECT_EQ(playAgain, 1);
}

TEST_F(PlayAgainTest, NoPlayAgainWithTooFewBeansInABigRoomWithASecondDialogOrANotice) {
  struct Case {
    const char* name;
    std::function<void(PlayAgainTest&)> prepare;
  };
  // Each case spoils one condition in a setting that would otherwise play again, so a failure
  // points to that condition; the name goes into the message.
  const Case cases[] = {
      {"999 beans", [](PlayAgainTest&) { UserData::getInstance()->beans = 999; }},
      {"not small", [](PlayAgainTest&) { RoomData::getInstance()->clearSmallRoomList(); }},
      {"two dialogs",
       [](PlayAgainTest& t) {
         // Two are added because the refusal under test is for a second dialog; the frame after
         // them lets both take effect.
         DialogLoader::addPacketNode();
         DialogLoader::addPacketNode();
         t.runFrames(1);
       }},
      {"notice", [](PlayAgainTest& t) {
         QzDataX offer;
         offer.PutInt(K(-198), 1706);
         // The offer is pushed through the server, so the link has to be up first.
         t.connect();
         t.push("RecommendGoodsNotify", &offer);
       }}};
  for (const Case& c : cases) {
    // Beans and the room list are restored before prepare runs, because the first two cases change
    // them and would spoil the later ones.
    UserData::getInstance()->beans = 5000;
    RoomData::getInstance()->addSmallRoomList(kRoom);
    c.prepare(*this);
    gameOver(false);
    // Runs past the fourteen-second delay, so that a play again that was only late would show.
    run(16.f);
    EXPECT_EQ(playAgain, 0) << c.name;
    DialogManager::instance()->closeAllDialog();
    // Cleaning drops whatever this case left pending, and the state is set again so that the next
    // case also starts from a finished round.
    table()->cleanTable();
    table()->setState(GameStatus::GameOver);
  }
}

TEST_F(PlayAgainTest, ACleanTableCancelsThePendingPlayAgain) {
  UserData::getInstance()->beans = 5000;
  gameOver(false);
  // 8 s falls inside the fourteen-second wait and the 10 s after the clean run past its end, so a
  // timer left going would have fired by then.
  run(8.f);
  table()->cleanTable();
  run(10.f);
  EXPECT_EQ(playAgain, 0);
}

TEST_F(PlayAgainTest, TheLevelUpNoticeOpensOnlyForAWonThreePlayerRoundThatMayMoveUp) {
  // The quick-start ranges adjoin: 1000 to 20000 for the low room, 20001 to 2000000 for the high
  // one. With 50000 beans the player is within the low room's limit of 200000 but in the high
  // room's range, and so may move up.
  RoomCellData low;
  low.roomId = kRoom;
  low.baseScore = kBaseScore;
  low.minBeans = 0;
  low.maxBeans = 200000;
  low.quickStartLow = 1000;
  low.quickStartHigh = 20000;
  RoomCellData high = low;
  high.roomId = kRoom + 1;
  high.baseScore = kBaseScore * 2;
  high.minBeans = 20000;
  high.maxBeans = 2000000;
  high.quickStartLow = 20001;
  high.quickStartHigh = 2000000;
  RoomData::getInstance()->setP3ListData({low, high});
  UserData::getInstance()->beans = 50000;
  // Checks the precondition by itself, so that a missing notice below cannot be due to the room
  // data.
  ASSERT_EQ(RoomData::getInstance()->getRoomContinueStatus(50000, kRoom), kRoomContinueMayMoveUp);
  // The lost round comes first with the same beans and rooms, so the result is the only
  // difference, and the notice found later must come from the win.
  gameOver(false);
  runFrames(1);
  EXPECT_EQ(drv::findByClass<BeanTooMuchLayer_1>(table()), nullptr);
  gameOver(true);
  runFrames(1);
  auto* notice = drv::findByClass<BeanTooMuchLayer_1>(table());
  ASSERT_NE(notice, nullptr);
  // The notice must point to the higher room, not the one just played in.
  EXPECT_EQ(notice->getRoomId(), kRoom + 1);
}

}  // namespace
}  // namespace table_test
