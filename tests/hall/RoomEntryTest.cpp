// The road from the hall to a table and back, against the fake server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/java/JNIHelper.h"
#include "app/java/JavaCalls.h"
#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallScene.h"
#include "hall/LoadingLayer.h"
#include "hall/RoomCell.h"
#include "hall/RoomLayer.h"
#include "hall/RoomList.h"
#include "net/GameNetBean.h"
#include "net/link/SceneMessages.h"
#include "net/proto/IDataX.h"
#include "net/proto/QzDataX.h"
#include "platform/JavaStandIn.h"
#include "rules/CardCheck.h"
#include "rules/DdzCard.h"
#include "table/scenes/BaseGameScene.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"

namespace hall_test {
namespace {

// Record keys are written as negative numbers and wrap into the unsigned 16-bit range: -298
// becomes 65238, that is 65536 - 298. The tests read and write records through this one cast, so
// both sides use the same key.
constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }

// A null request gives -12345, a value no test expects, so a request that was never sent fails the
// comparison instead of crashing on a null pointer.
int requestInt(const fake::Request* request, int k) {
  int32_t value = -12345;
  if (request != nullptr) request->record->GetInt(key(k), value);
  return value;
}

// Shared steps for the hall and table tests. The helpers look at the running scene at the moment
// of the call, so what they find changes when a table covers the hall.
class RoomEntryTest : public HallFixture {
 protected:
  // The table the server seats the player at, pushed over the hall.
  bool waitForTable(const char* scene) {
    // Stops at the first frame that has the scene on top, so messages the table holds back for
    // later are still pending when this returns true.
    return runUntil([&] { return runningSceneName() == scene; }, 3.f);
  }
  // The table leaves as the tables do: the event, then the pop.
  // The table's back button, as the player leaves between rounds.
  void leaveTable() {
    // The ASSERTs end only this helper, not the calling test. Callers therefore wait for the hall
    // afterwards, and that wait fails if the tap never happened.
    auto* table = dynamic_cast<BaseGameScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(drv::tapPath(table->getRootNode(), "topLeftNode/backBtn"));
  }
  // Searches only the scene on top. A room list open in a covered hall is not found from here, so
  // look it up again after the way back.
  RoomLayer* roomLayer() const {
    return drv::findByClass<RoomLayer>(eng::Director::getInstance()->getRunningScene());
  }
};

TEST_F(RoomEntryTest, QuickStartSeatsThePlayerAtTheThreeTableAndTheHallTakesOverAgain) {
  reachHall();
  HallScene* lobby = hall();
  ASSERT_NE(lobby, nullptr);
  // No room list has been opened yet, so the location is -1. The quick start below sends that same
  // value.
  EXPECT_EQ(lobby->getLocation(), -1);

  ASSERT_TRUE(drv::tapPath(lobby->getRootNode(), "bottomRightNode/quickBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  // Key -1980 carries the location and -1897 the room. -1 in both leaves the choice to the server;
  // a tap on a listed room sends a real id instead.
  EXPECT_EQ(requestInt(server.last("c72"), -1980), -1);
  EXPECT_EQ(requestInt(server.last("c72"), -1897), -1);
  EXPECT_EQ(requestInt(server.last("c72"), -299), 1);

  // "s72" names room 1: the wait dialog opens and the hall asks to enter it.
  ASSERT_TRUE(runUntil([&] { return server.count("EnterRoomReq") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("EnterRoomReq"), -298), 1);
  EXPECT_EQ(UserData::getInstance()->roomId, 1);

  ASSERT_TRUE(waitForTable("GameThreeScene"));
  EXPECT_EQ(g_playNumber, 3);
  EXPECT_FALSE(dialogShown(LoadingLayer::kDialogId));
  // The hall listens to nothing but its two lasting events while covered;
  // the table takes quick-start answers itself.
  auto& centre = eng::NotificationCenter::getInstance();
  // The one observer here is the table's. A hall that kept its own while covered would make it
  // two, and one answer would be handled twice.
  EXPECT_EQ(centre.observerCount("s72"), 1u);
  EXPECT_EQ(centre.observerCount("HallPingResp"), 0u);
  EXPECT_EQ(centre.observerCount("kEventBackToHall"), 1u);

  // What changed at the table shows on the way back: the first charge made,
  // two task rewards waiting.
  UserData::getInstance()->payTimes = 3;
  // The two counters are added for the badge: 1 + 1 is the "2" read from the atlas label at the
  // end.
  UserData::getInstance()->dailyTaskRewards = 1;
  UserData::getInstance()->systemTaskRewards = 1;
  leaveTable();
  // Comparing with the saved pointer proves that the same hall object was uncovered, not that a
  // new hall was built.
  ASSERT_TRUE(runUntil([&] { return hall() == lobby; }, 2.f));
  // Still one observer, but now it is the hall's: the table dropped its own on leaving and the
  // hall registered again.
  EXPECT_EQ(centre.observerCount("s72"), 1u);
  EXPECT_EQ(centre.observerCount("HallPingResp"), 1u);
  // The heartbeat has to run again after the return, together with the observer for its answer
  // checked just above.
  EXPECT_NE(lobby->getActionByTag(HallScene::kActionHeartBeat), nullptr);
  eng::Node* root = lobby->getRootNode();
  // With payTimes no longer zero the first sale button gives way to the second, so exactly one of
  // the two shows.
  EXPECT_FALSE(eng::ui::findChild(root, "leftNode/saleBtn_1")->isVisible());
  EXPECT_TRUE(eng::ui::findChild(root, "leftNode/saleBtn_2")->isVisible());
  auto* count = eng::ui::findChildAs<eng::ui::TextAtlas>(root, "bottomLeftNode/taskBtn/AtlasLabel_1");
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(count->getString(), "2");
}

// The table stand-ins: at a table the connection knows it, the table's room
// messages (the seating's table info first) reach it half a second after it
// starts, and the three-player rules classify while the three table is on
// screen, the play voice included.
TEST_F(RoomEntryTest, TheTableTakesItsRoomMessagesAndTheThreeTableClassifiesPlays) {
  // The connection is a singleton that outlives the scenes, which is why its table flags are
  // checked before, during and after the visit.
  GameNetBean* connection = GameNetBean::getInstance();
  DdzCard pair;
  // Sequence numbers 5 and 18 lie 13 apart, one full suit, so they are the same rank in two suits
  // and make a pair.
  for (CardSeq seq : {CardSeq(5), CardSeq(18)}) {
    Card card;
    card.fromSeq(seq);
    pair.addCard(card, false);
  }
  // Clears the audio log first, so only this play is seen. Returns the file of the last
  // "playEffect" call, or an empty string if no effect was played.
  auto voiceOfAPair = [] {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->clearCalls();
    const signed char cards[] = {5, 18};
    MusicController::getInstance()->playOutCardEffect(cards, 2, nullptr, 0, 0, true, false, false);
    std::string file;
    for (const auto& call : audio->getCalls()) {
      if (call.op == "playEffect") file = call.file;
    }
    return file;
  };
  // The two voices a pair can get (the files the app would ship).
  for (const char* voice : {"pair5.mp3", "deal_dead.mp3"}) {
    eng::FileUtils::getInstance()->addVirtualFile(std::string("audio/effect/voice_boy_") + voice, "x");
  }
  reachHall();
  // The hand is a valid pair, yet it has no type in the hall: classification depends on rules that
  // exist only while the three table is up.
  EXPECT_EQ(DdzCard::calcCardType(pair), DdzCardType::None);
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomRightNode/quickBtn"));
  ASSERT_TRUE(waitForTable("GameThreeScene"));
  // Being in a table and taking room messages are separate states. In between, messages are held,
  // not lost, so the table info that arrives early is still there.
  EXPECT_TRUE(connection->isInTable());
  EXPECT_FALSE(connection->isRoomMsgOn());
  EXPECT_GE(connection->heldRoomMessages(), 1u);  // the table info
  // Runs exactly the table's own delay. After it, delivery is on and the held messages have been
  // handed over, which brings the count to 0.
  run(BaseGameScene::kRoomMsgDelaySeconds);
  EXPECT_TRUE(connection->isRoomMsgOn());
  EXPECT_EQ(connection->heldRoomMessages(), 0u);
  EXPECT_EQ(DdzCard::calcCardType(pair), DdzCardType::Pair);
  // A pair following a play is named; an unclassified play gets the pass-over voice.
  const std::string passOver = "audio/effect/voice_boy_deal_dead.mp3";
  EXPECT_EQ(voiceOfAPair(), "audio/effect/voice_boy_pair5.mp3");

  leaveTable();
  ASSERT_TRUE(runUntil([&] { return runningSceneName() == "HallScene"; }, 2.f));
  EXPECT_FALSE(connection->isInTable());
  EXPECT_FALSE(connection->isRoomMsgOn());
  // Leaving must also take the rules down. The same pair that was classified at the table is None
  // again, and its voice falls back to the pass-over file.
  EXPECT_EQ(DdzCard::calcCardType(pair), DdzCardType::None);
  EXPECT_EQ(voiceOfAPair(), passOver);
}

// Follows the same message path as the three table, but the table of rule checks must stay empty
// because those rules are for three players.
TEST_F(RoomEntryTest, TheFourTableTakesItsRoomMessagesAndBuildsNoThreePlayerRules) {
  GameNetBean* connection = GameNetBean::getInstance();
  reachHall();
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "middleNode/fourBtn"));
  run(0.5f);
  RoomLayer* rooms = roomLayer();
  ASSERT_NE(rooms, nullptr);
  // Cell indexes start at 0, so 1 is the second four-player room, id 92 in the list {91, 92}.
  ASSERT_TRUE(drv::tapTableCell(rooms->getRoomList()->getTableView(), 1));
  ASSERT_TRUE(waitForTable("GameFourScene"));
  EXPECT_TRUE(connection->isInTable());
  run(BaseGameScene::kRoomMsgDelaySeconds);
  EXPECT_TRUE(connection->isRoomMsgOn());
  EXPECT_EQ(connection->heldRoomMessages(), 0u);
  EXPECT_TRUE(g_len2checkDDZFunc.empty());
  leaveTable();
  ASSERT_TRUE(runUntil([&] { return runningSceneName() == "HallScene"; }, 2.f));
  EXPECT_FALSE(connection->isInTable());
  EXPECT_FALSE(connection->isRoomMsgOn());
}

TEST_F(RoomEntryTest, PickingAFourPlayerRoomAsksAQuickStartInThatRoomAndPushesTheFourTable) {
  reachHall();
  HallScene* lobby = hall();
  ASSERT_TRUE(drv::tapPath(lobby->getRootNode(), "middleNode/fourBtn"));
  run(0.5f);
  RoomLayer* rooms = roomLayer();
  ASSERT_NE(rooms, nullptr);
  // Opening the list sets both the tab and the hall's location. The quick start reads the
  // location, so the two have to agree.
  EXPECT_EQ(rooms->getCurrentTab(), kRoomLocationP4);
  EXPECT_EQ(lobby->getLocation(), kRoomLocationP4);

  ASSERT_TRUE(drv::tapTableCell(rooms->getRoomList()->getTableView(), 1));
  // The wait ends as soon as the request is counted, before its answer is handled. The check below
  // that no EnterRoomReq has gone out depends on stopping this early.
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("c72"), -1980), kRoomLocationP4);
  EXPECT_EQ(requestInt(server.last("c72"), -1897), 92);
  EXPECT_EQ(server.count("EnterRoomReq"), 0u);

  ASSERT_TRUE(waitForTable("GameFourScene"));
  EXPECT_EQ(g_playNumber, 4);
  // Room 92 travels the whole way: asked for in "c72", named in the answer, then entered under key
  // -298.
  EXPECT_EQ(requestInt(server.last("EnterRoomReq"), -298), 92);

  // The room list stays under the table and shows again with the hall.
  leaveTable();
  ASSERT_TRUE(runUntil([&] { return hall() == lobby; }, 2.f));
  run(0.5f);
  EXPECT_TRUE(dialogShown(RoomLayer::kDialogId));
}

TEST_F(RoomEntryTest, RoomListQuickStartUsesTheHallsLocation) {
  reachHall();
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "middleNode/laiziBtn"));
  run(0.5f);
  ASSERT_NE(roomLayer(), nullptr);
  // This is the list's own quick button, not the hall's. It sends the location of the open list
  // but no room, hence -1 under -1897.
  ASSERT_TRUE(drv::tapPath(roomLayer()->getLayoutRoot(), "quickBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("c72"), -1980), kRoomLocationSpecial);
  EXPECT_EQ(requestInt(server.last("c72"), -1897), -1);
  ASSERT_TRUE(waitForTable("GameThreeScene"));

  // The beans changed at the table: the list still open over the hall
  // shows the new total when the hall comes back.
  HallScene* lobby = dynamic_cast<HallScene*>(eng::Director::getInstance()->getRootScene());
  // The table is the running scene at this point, so the hall has to be taken from the bottom of
  // the scene stack.
  ASSERT_NE(lobby, nullptr);
  // Set while the hall is covered, so the new total can reach the open list only through the
  // refresh on the way back.
  UserData::getInstance()->beans = 12345;
  leaveTable();
  ASSERT_TRUE(runUntil([&] { return hall() == lobby; }, 2.f));
  ASSERT_NE(roomLayer(), nullptr);
  auto* beans = eng::ui::findChildAs<eng::ui::TextAtlas>(roomLayer()->getLayoutRoot(), "topRightNode/coinBg/coinTextAtlas");
  ASSERT_NE(beans, nullptr);
  EXPECT_EQ(beans->getString(), "12345");
}

TEST_F(RoomEntryTest, TheJavaPartsStartGameQuickStartsAnywhere) {
  reachHall();
  // A location other than -1 is set on purpose: the -1 in the request then shows that startGame
  // ignores it.
  hall()->m_location = kRoomLocationP4;
  JNIHelper::startGame();
  ASSERT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("c72"), -1980), -1);
}

// Answers pushed by hand after the hall came up.
class HallAnswerTest : public RoomEntryTest {
 protected:
  // The base set-up must come first, since reachHall needs the fixture's fakes in place. Each test
  // then starts with the hall on screen and a live session.
  void SetUp() override {
    RoomEntryTest::SetUp();
    reachHall();
  }
  // Sends to the newest session, then runs a tenth of a second so the hall has handled the answer
  // when this returns. The caller keeps the record, which is why tests can pass the address of a
  // local.
  void push(const char* name, const IDataX* record) {
    ASSERT_NE(server.latest(), nullptr);
    server.push(*server.latest(), name, record);
    run(0.1f);
  }
  // Builds an answer holding just a result code under -198. Tests add further keys to it where the
  // case needs them.
  static std::unique_ptr<IDataX> result(int code) {
    auto r = std::make_unique<QzDataX>();
    r->PutInt(key(-198), code);
    return r;
  }
};

TEST_F(HallAnswerTest, AnAcceptedEntryKeepsTheWaitOpenAndDropsHeldRoomMessages) {
  // Without a seat no table is pushed, so the wait dialog stays up long enough to be checked.
  responder.seat = false;
  // Posted while no table is up, so it is held. Accepting the entry must drop it, or the next
  // table would receive a message from before its time.
  GameNetBean::getInstance()->postRoomMsgThreadSafe(kSceneMsgGameAction, new QzDataX());
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomRightNode/quickBtn"));
  run(0.5f);
  EXPECT_TRUE(dialogShown(LoadingLayer::kDialogId));
  EXPECT_EQ(GameNetBean::getInstance()->heldRoomMessages(), 0u);
  // The connection's failure report closes it.
  eng::NotificationCenter::getInstance().postNotification("EVENT_CLOSE_LOADING_LAYER");
  run(0.1f);
  EXPECT_FALSE(dialogShown(LoadingLayer::kDialogId));
}

TEST_F(HallAnswerTest, AGameInProgressIsResumed) {
  // Result 1 means the player still has a game in that room: the hall sends ReplayReq for room 1
  // and keeps the wait dialog open.
  responder.enterResult = 1;
  responder.seat = false;
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomRightNode/quickBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("ReplayReq") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("ReplayReq"), -298), 1);
  EXPECT_TRUE(dialogShown(LoadingLayer::kDialogId));
}

TEST_F(HallAnswerTest, TooManyBeansTakesTheNewTotalAndSuggestsARoom) {
  hall()->m_location = kRoomLocationP3;
  // Result -2 carries the new total under -373 and the suggestion under -372. The next test leaves
  // both out.
  auto r = result(-2);
  r->PutInt64(key(-373), 600000);
  r->PutInt64(key(-372), 1);
  push("EnterRoomResp", r.get());
  EXPECT_EQ(UserData::getInstance()->beans, 600000);
  EXPECT_EQ(dialogs.calls.back(), "addBeanTooMuchLayer(3, false)");
  // The new total is looked for on screen in its short form: 600000 reads "60:;", where ':' and
  // ';' are the two characters after '9' in ASCII.
  const std::vector<std::string> texts = drv::readScreen().texts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "60:;"), texts.end()) << drv::describeScreen();
}

TEST_F(HallAnswerTest, TooManyBeansWithoutATotalKeepsTheBeansAndWithoutASuggestionShowsNothing) {
  push("EnterRoomResp", result(-2).get());
  // A missing total must not be read as 0, which would wipe the player's beans.
  EXPECT_EQ(UserData::getInstance()->beans, kBeans);
  // Goes through every logged call, since other dialogs may have been opened before the answer
  // came.
  for (const std::string& call : dialogs.calls) EXPECT_EQ(call.find("addBeanTooMuchLayer"), std::string::npos);
  EXPECT_EQ(toastText(), "");
}

TEST_F(HallAnswerTest, AQuickStartAnswerWithoutAResultIsAFailure) {
  QzDataX noResult;
  // Only the room is given, with no result under -198. The room id is still stored, but no entry
  // is asked for and the failure toast shows.
  noResult.PutInt(key(-298), 2);
  push("s72", &noResult);
  EXPECT_EQ(server.count("EnterRoomReq"), 0u);
  EXPECT_EQ(UserData::getInstance()->roomId, 2);
  EXPECT_EQ(toastText(), "快速进入房间失败,请重试");
}

TEST_F(HallAnswerTest, AFailedQuickStartIsSilentForAPoorPlayer) {
  // With 999 beans a failed quick start shows no toast, while the previous test gets one with the
  // fixture's normal beans.
  UserData::getInstance()->beans = 999;
  push("s72", result(3).get());
  EXPECT_EQ(toastText(), "");
}

TEST_F(HallAnswerTest, ARoomNoListHoldsIsEnteredAsTheAnswerNamedIt) {
  auto found = result(0);
  // No list holds room 4242. The hall must not need a list entry to enter: it stores the id and
  // sends it as given.
  found->PutInt(key(-298), 4242);
  push("s72", found.get());
  ASSERT_TRUE(runUntil([&] { return server.count("EnterRoomReq") == 1; }, 1.f));
  EXPECT_EQ(requestInt(server.last("EnterRoomReq"), -298), 4242);
  EXPECT_EQ(UserData::getInstance()->roomId, 4242);
}

TEST_F(HallAnswerTest, AnEnterAnswerWithoutAResultIsIgnored) {
  // Unlike "s72", where a missing result counts as a failure, an enter answer without one changes
  // nothing and shows no toast.
  QzDataX empty;
  push("EnterRoomResp", &empty);
  EXPECT_EQ(toastText(), "");
}

TEST_F(HallAnswerTest, KickedElsewhereShowsItsToast) {
  QzDataX r;
  push("KickPlayer", &r);
  EXPECT_EQ(toastText(), "账号在其他地点登录，将断开连接");
  EXPECT_EQ(runningSceneName(), "HallScene");
}

TEST_F(HallAnswerTest, RoomListsFillTheirLocationsAndUnknownLocationsAreLeftOut) {
  RoomData* rooms = RoomData::getInstance();
  // These lists came from the responder during set-up. The size is asserted first because the rest
  // means nothing if they never arrived.
  ASSERT_EQ(rooms->getP3ListData().size(), 3u);
  EXPECT_EQ(rooms->getSpecialRoomListData().front().roomId, 61);
  EXPECT_EQ(rooms->getP4ListData().back().roomId, 92);
  EXPECT_EQ(rooms->getP3ListData_NoFresh().size(), 2u);
  EXPECT_EQ(rooms->getListValue(kRoomLocationP3), 3);
  EXPECT_TRUE(rooms->isSmallRoom(1));

  // The helper returns a raw pointer that the test owns, so it goes straight into a unique_ptr.
  // Location 5 belongs to none of the lists.
  std::unique_ptr<IDataX> other(fake::HallResponder::roomList(5, {{7, 1, 1, 0}}));
  push("s748", other.get());
  std::unique_ptr<IDataX> noLocation(fake::HallResponder::roomList(0, {{8, 1, 1, 0}}));
  // Clearing empties the whole record, so the location key is absent, which is a different case
  // from a location of 0.
  noLocation->Clear();
  push("s748", noLocation.get());
  // -1 is the answer for a room in no list. The three-player list still having 3 entries shows
  // that neither push was added there by default.
  EXPECT_EQ(rooms->getRoomRuleByRoomId(7), -1);
  EXPECT_EQ(rooms->getP3ListData().size(), 3u);
}

TEST_F(HallAnswerTest, TheWayBackFromATableShowsThePlainAdForSomePayModes) {
  std::vector<int> ads;
  plat::JavaStandIn::getInstance().setHandler(kJavaAdManager, "showNativeStatic", "(I)V",
                                              [&](const plat::JavaArgs& args) {
                                                // Records the argument of each call, so both the
                                                // number of ads and their kind can be compared at
                                                // the end.
                                                ads.push_back(args.at(0).asInt());
                                                return plat::JavaReply();
                                              });
  auto& centre = eng::NotificationCenter::getInstance();
  UserData::getInstance()->adAllowances = 1112;
  UserData::getInstance()->payMode = 4;
  // No frames run between the posts, so each one has to be handled at once, with the pay mode and
  // allowances set just before it.
  centre.postNotification("kEventBackToHall");
  UserData::getInstance()->payMode = 1;
  centre.postNotification("kEventBackToHall");
  UserData::getInstance()->payMode = 10;
  UserData::getInstance()->adAllowances = 0;
  centre.postNotification("kEventBackToHall");
  // Three returns give exactly one ad call, with argument 13. Comparing the whole vector also
  // catches an extra call.
  EXPECT_EQ(ads, std::vector<int>{13});
}

// One button, the NoFresh switch and the room ids expected in display order.
struct ListCase {
  const char* button;
  int noFresh;
  std::vector<int> rooms;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ListCase. Without it a failure would print the case as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.button << (c.noFresh ? " with" : " without") << " NoFresh"; }

// Uses WithParamInterface because the fixture already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class RoomListKindTest : public RoomEntryTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(RoomListKindTest, EachTableKindOpensTheRoomsTheServerListedForIt) {
  // Set before the hall comes up, so the switch is in force from the start. With it on, the
  // three-player button lists 81 and 82 instead of 1 to 3.
  g_isHaveNoFreshRoom = GetParam().noFresh;
  reachHall();
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), GetParam().button));
  run(0.5f);
  ASSERT_NE(roomLayer(), nullptr);
  std::vector<int> shown;
  for (const RoomCellData& r : roomLayer()->getRoomList()->getRooms()) shown.push_back(r.roomId);
  EXPECT_EQ(shown, GetParam().rooms);
  eng::TableView* table = roomLayer()->getRoomList()->getTableView();
  for (size_t i = 0; i < shown.size(); ++i) {
    ASSERT_NE(table->cellAtIndex(static_cast<ssize_t>(i)), nullptr) << i;
    // Each cell's tag is its room id, so this checks that the cells on screen follow the same
    // order as the data.
    EXPECT_EQ(table->cellAtIndex(static_cast<ssize_t>(i))->getTag(), shown[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoomListKindTest,
                         ::testing::Values(ListCase{"middleNode/threeBtn", 0, {1, 2, 3}},
                                           ListCase{"middleNode/threeBtn", 1, {81, 82}},
                                           ListCase{"middleNode/laiziBtn", 0, {61, 62}},
                                           ListCase{"middleNode/fourBtn", 0, {91, 92}}),
                         [](const auto& info) {
                           // Test names may not contain '/', so only the part after it is kept.
                           // The suffix keeps the two threeBtn cases apart: "middleNode/threeBtn"
                           // with 1 becomes "threeBtnNoFresh".
                           std::string b = info.param.button;
                           return b.substr(b.find('/') + 1) + (info.param.noFresh ? "NoFresh" : "");
                         });

struct EnterCase {
  int result;
  const char* toast;
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << "result " << c.result; }

class EnterRoomResultTest : public RoomEntryTest, public ::testing::WithParamInterface<EnterCase> {};

// These results are final: the wait dialog closes and the player stays in the hall. Results 1 and
// -2 behave differently and have their own tests.
TEST_P(EnterRoomResultTest, AFailedEntryClosesTheWaitWithItsToast) {
  responder.enterResult = GetParam().result;
  reachHall();
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomRightNode/quickBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("EnterRoomReq") == 1; }, 1.f));
  // The wait above ends when the request is counted, so half a second more is run for the answer
  // to arrive and the dialog to close.
  run(0.5f);
  EXPECT_FALSE(dialogShown(LoadingLayer::kDialogId));
  EXPECT_EQ(toastText(), GetParam().toast);
  EXPECT_EQ(runningSceneName(), "HallScene");
}

// -3 and -4 have texts of their own. -1 and the unlisted 5 share the general one, which shows that
// unknown codes also count as failures.
INSTANTIATE_TEST_SUITE_P(Results, EnterRoomResultTest,
                         ::testing::Values(EnterCase{-1, "进入房间失败"}, EnterCase{-3, "正在配桌，请稍后"},
                                           EnterCase{-4, "你的账号正在游戏，请手动选择进入房间游戏"},
                                           EnterCase{5, "进入房间失败"}),
                         [](const auto& info) {
                           // A minus sign is not allowed in a test name, so it is spelled out: -3
                           // gives "ResultMinus3" and 5 gives "Result5".
                           return "Result" + std::string(info.param.result < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param.result));
                         });

}  // namespace
}  // namespace hall_test
