// The three-player table against bad and edge-case server messages: payloads
// it cannot use, chairs off the table, trustee flags it does not know, game
// ends of other sizes, the game-over panel's numbers, quick-start answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/SceneManagerNode.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/GameoverNode.h"
#include "table/scenes/TableDialogs.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableNotices.h"
#include "table/views/CardManager.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/ThreeMessagesFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/ThreeTable.h"
#include "tools/fakeserver/ThreeTableMessages.h"

namespace three_test {
namespace {

constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
using fake::ThreeTableMessages;

class GameThreeMessagesTest : public ThreeMessagesFixture {};

TEST_F(GameThreeMessagesTest, PayloadsTheTableCannotUseAreDroppedAndTheRoundGoesOn) {
  std::string longDeal = ThreeTableMessages::deal(hand, own);
  longDeal.resize(GameThreeScene::kActionBufferSize + 1, '\x01');
  struct Case {
    const char* name;
    std::string bytes;
    bool absent;
  };
  for (const Case& c : {Case{"absent", "", true}, Case{"empty", "", false}, Case{"longer than the buffer", longDeal, false},
                        Case{"unknown type", std::string("\x63\x01\x02", 3), false},
                        Case{"cut deal", ThreeTableMessages::deal(hand, own).substr(0, 6), false}}) {
    postAction(c.bytes, c.absent);
    ASSERT_NE(scene(), nullptr) << c.name;
    EXPECT_LE(scene()->getCardManager()->getHandCardNum(), 17) << c.name;
  }
  deal();
  EXPECT_EQ(scene()->getCardManager()->getHandCardNum(), 17);
  EXPECT_EQ(scene()->getGameState(), GameStatus::Calling);
}

TEST_F(GameThreeMessagesTest, MessagesForChairsOffTheTableChangeNothing) {
  deal();
  const int multiple = scene()->getTotalMultiple();
  postAction(ThreeTableMessages::order(5, 3, true, 7, 4));
  postAction(ThreeTableMessages::showBeneath(9, {1, 2, 3}, 2, 8));
  postAction(ThreeTableMessages::giveCard(-1, 3, false, {3}, 16, false, {}));
  postAction(ThreeTableMessages::trustee(4, 1));
  postAction(ThreeTableMessages::trustee(chair(1), 9));
  EXPECT_EQ(scene()->getCardManager()->getHandCardNum(), 17);
  EXPECT_EQ(scene()->getTotalMultiple(), multiple);
  EXPECT_EQ(scene()->getPlayerManager()->getLordChair(), -1);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  // A real bid still moves the round on.
  postAction(ThreeTableMessages::order(chair(1), 3, true, chair(2), 1));
  EXPECT_EQ(scene()->getGameState(), GameStatus::Calling);
}

TEST_F(GameThreeMessagesTest, ASnapshotTrusteeFlagOutsideZeroToTwoRunsNoAutomaticPlay) {
  for (int flag : {7, 1}) {
    fake::ThreeSnapshot s = ownLeadSnapshot({3, 16, 29, 4});
    s.trustee[own] = flag;
    const int before = clientPlaysSent();
    postAction(ThreeTableMessages::snapshot(s));
    run(2.f);
    if (flag == 7) {
      EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
      EXPECT_NE(widget(kTagOutCardNode), nullptr);
      EXPECT_EQ(clientPlaysSent(), before);
    } else {
      // On: the table plays the lead itself a second later.
      EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::On);
      EXPECT_EQ(clientPlaysSent(), before + 1);
    }
  }
}

// Game ends of every size: the panel's rows follow the record, the player's
// own row found by user id wherever it stands.
TEST_F(GameThreeMessagesTest, TheGameEndTakesTheLinesPresentAndFindsTheOwnRowById) {
  dialogs.record(DialogLoader::addGameoverNode);
  const int64_t right = scene()->getPlayerManager()->getUserInfo(1).userId;
  const int64_t left = scene()->getPlayerManager()->getUserInfo(2).userId;
  struct Case {
    std::vector<int64_t> ids;
    int selfRow;
  };
  for (const Case& c : {Case{{right, kUserId, left}, 1}, Case{{right, left}, -1}, Case{{left, kUserId}, 1},
                        Case{{kUserId, right, left, 99}, 0}, Case{{}, -1}}) {
    dialogs.calls.clear();
    QzDataX end;
    std::vector<std::unique_ptr<IDataX>> lines;
    std::vector<IDataX*> raw;
    for (int64_t id : c.ids) {
      auto line = std::make_unique<QzDataX>();
      line->PutInt64(K(-399), id);
      line->PutInt64(K(-373), 5000);
      line->PutInt(K(-391), id == kUserId ? 300 : -150);
      const std::string name = "mlnull";
      line->PutUTF8String(-398, name.c_str(), static_cast<int>(name.size()));
      raw.push_back(line.get());
      lines.push_back(std::move(line));
    }
    end.PutDataXArray(K(-389), raw.data(), static_cast<int>(raw.size()), false);
    SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgGameEnd, ScenePayload::ofRecord(end.Clone()));
    run(0.1f);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    const std::string& call = dialogs.calls.front();
    EXPECT_EQ(call.substr(call.rfind(", ") + 2), std::to_string(c.selfRow) + ")") << call;
    // Unnamed lines are shown by their id.
    if (!c.ids.empty()) {
      EXPECT_NE(call.find("\"ml" + std::to_string(c.ids.front()) + "\""), std::string::npos) << call;
    }
    EXPECT_EQ(scene()->getGameState(), GameStatus::GameOver);
  }
}

TEST_F(GameThreeMessagesTest, AQuickStartAnswerMovesTheRoomOnlyWhenItSucceeds) {
  const int room = UserData::getInstance()->roomId;
  responder.quickStartResult = 1;
  SocketSend::instance().doQuickStart(1, 0, 2);
  ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 2.f));
  EXPECT_EQ(toastText(), "您的金豆不足以继续游戏，请充值或进入其他更低级的房间");
  EXPECT_EQ(UserData::getInstance()->roomId, room);
  EXPECT_EQ(server.count("PlayAgainReq"), 0u);

  responder.quickStartResult = 0;
  SocketSend::instance().doQuickStart(1, 0, 2);
  ASSERT_TRUE(runUntil([this] { return server.count("PlayAgainReq") == 1; }, 2.f));
  EXPECT_EQ(UserData::getInstance()->roomId, 2);
  int32_t asked = 0;
  server.last("PlayAgainReq")->record->GetInt(K(-298), asked);
  EXPECT_EQ(asked, 2);
}

// A game over above the room's window marks a move up for the next play
// again; the next game over inside the window takes that back, so play
// again stays at the table.
TEST_F(GameThreeMessagesTest, TheMoveAdviceOfAGameOverDoesNotOutliveTheNextOne) {
  ASSERT_EQ(RoomData::getInstance()->getRoomContinueStatus(60000, kClassicRoom), kRoomContinueMustMoveUp);
  ASSERT_EQ(RoomData::getInstance()->getRoomContinueStatus(6000, kClassicRoom), kRoomContinueStay);
  gameEnd(60000, 100);
  DialogManager::instance()->closeAllDialog();
  run(0.1f);
  gameEnd(6000, 100);
  ASSERT_NE(panel(), nullptr);
  const size_t quickStarts = server.count("c72");
  drv::tap(drv::findByName(panel(), "jixuBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("PlayAgainReq") == 1; }, 1.f));
  run(3.f);
  EXPECT_EQ(server.count("c72"), quickStarts);
}

// Play again after a game whose beans left the room's level: the level tip
// and the next title at once, the quick start in the room's list 2.5 s later
// under the loading dialog; after the higher-room notice was taken, the
// quick start at once. The quick start's room is then asked for.
TEST_F(GameThreeMessagesTest, PlayAgainAfterALevelChangeQuickStartsInTheRoomsList) {
  constexpr int kSecondRoom = 2;
  struct Case {
    const char* name;
    int room;
    int64_t beans;
    int status;
    const char* title;
    float quickStartAfter;
  };
  const Case cases[] = {
      {"above the window", kClassicRoom, 60000, kRoomContinueMustMoveUp, "gameScene/title/b2.png", 2.5f},
      {"below a lower room's top", kSecondRoom, 6000, kRoomContinueMoveDown, "gameScene/title/b1.png", 2.5f},
      {"higher-room notice taken", kClassicRoom, 30000, kRoomContinueMayMoveUp, "gameScene/title/b2.png", 0.f},
  };
  // The classic list's rooms at levels 1, 2, 3; the higher-room notice shown.
  int level = 0;
  for (RoomCellData& room : RoomData::getInstance()->getP3ListData()) room.level = ++level;
  installTableDialogs();
  // The game ends below move only the client's beans: the server seats it in
  // any room.
  fake::TableServerConfig seatsAnyone = server.config();
  for (fake::RoomConfig& room : seatsAnyone.rooms) room.minBeans = 0;
  server.setConfig(seatsAnyone);
  auto* title = dynamic_cast<eng::ui::ImageView*>(drv::findNode(scene()->getRootNode(), "topLeftNode/title"));
  ASSERT_NE(title, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (UserData::getInstance()->roomId != c.room) {
      SocketSend::instance().exePlayAgain(1, c.room);
      ASSERT_TRUE(runUntil([&] { return UserData::getInstance()->roomId == c.room; }, 3.f));
    }
    ASSERT_EQ(RoomData::getInstance()->getRoomContinueStatus(static_cast<int>(c.beans), c.room), c.status);
    // A win too big for the double-the-win offer.
    gameEnd(c.beans, 3000);
    ASSERT_NE(panel(), nullptr);
    const size_t quickStarts = server.count("c72");
    const size_t playAgains = server.count("PlayAgainReq");
    if (c.status == kRoomContinueMayMoveUp) {
      auto* notice = drv::findByClass<BeanTooMuchLayer_1>(eng::Director::getInstance()->getRunningScene());
      ASSERT_NE(notice, nullptr);
      run(1.f);
      drv::tap(drv::findByName(notice, "getBtn"));
      run(0.1f);
      ASSERT_EQ(panel(), nullptr);
      drv::tap(drv::findByName(widget(kTagGameoverBtn), "jixuBtn"));
    } else {
      drv::tap(drv::findByName(panel(), "jixuBtn"));
    }
    if (c.quickStartAfter > 0.f) {
      run(0.1f);
      EXPECT_EQ(title->getPicture(), c.title);
      run(c.quickStartAfter - 0.3f);
      EXPECT_EQ(server.count("c72"), quickStarts);
    }
    ASSERT_TRUE(runUntil([&] { return server.count("c72") == quickStarts + 1; }, 0.5f));
    int32_t list = -2;
    int32_t anyRoom = 0;
    server.last("c72")->record->GetInt(K(-1980), list);
    server.last("c72")->record->GetInt(K(-1897), anyRoom);
    EXPECT_EQ(list, 0);
    EXPECT_EQ(anyRoom, -1);
    const drv::ScreenState screen = drv::readScreen();
    EXPECT_NE(std::find(screen.dialogs.begin(), screen.dialogs.end(), "dialog 23"), screen.dialogs.end());
    ASSERT_TRUE(runUntil([&] { return server.count("PlayAgainReq") == playAgains + 1; }, 2.f));
    int32_t asked = 0;
    server.last("PlayAgainReq")->record->GetInt(K(-298), asked);
    EXPECT_EQ(asked, UserData::getInstance()->roomId);
    // The next table information closes the loading dialog; the title is
    // the new room's, also once the level-up animation has ended.
    EXPECT_TRUE(runUntil([] { return drv::readScreen().dialogs.empty(); }, 2.f));
    run(3.f);
    const int seated = RoomData::getInstance()->getRoomLevelByRoomID(UserData::getInstance()->roomId);
    EXPECT_EQ(title->getPicture(), "gameScene/title/b" + std::to_string(seated) + ".png");
  }
}

// The rooms the table knows when play again is asked.
enum class ThreeRooms {
  kHall,
  // The seated room alone in every list: the highest room, the notice stays shut.
  kOnlyThisRoom,
  // The other rooms' quick-start windows end at 100000: no room suits more.
  kNoneFitsMore,
};

struct PlayAgainCase {
  const char* name;
  int64_t beans;
  const char* expected;  // the request or entry the table turns to
  ThreeRooms rooms = ThreeRooms::kHall;
  int room = kClassicRoom;
};

void setThreeRooms(ThreeRooms rooms, int seated) {
  if (rooms == ThreeRooms::kHall) return;
  RoomData* data = RoomData::getInstance();
  for (std::vector<RoomCellData>* list : {&data->getP3ListData(), &data->getSpecialRoomListData()}) {
    std::vector<RoomCellData> kept = *list;
    if (rooms == ThreeRooms::kOnlyThisRoom) {
      kept.erase(std::remove_if(kept.begin(), kept.end(), [seated](const RoomCellData& r) { return r.roomId != seated; }),
                 kept.end());
    } else {
      for (RoomCellData& r : kept)
        if (r.roomId != seated) r.quickStartHigh = 100000;
    }
    *list = kept;
  }
  if (rooms == ThreeRooms::kOnlyThisRoom) {
    data->setP3ListData_NoFresh({});
    data->setP4ListData({});
  }
}

class ThreePlayAgainTest : public GameThreeMessagesTest, public ::testing::WithParamInterface<PlayAgainCase> {};

TEST_P(ThreePlayAgainTest, PlayAgainGoesByTheRoomsBeanWindow) {
  const PlayAgainCase& c = GetParam();
  if (c.room != UserData::getInstance()->roomId) {
    SocketSend::instance().exePlayAgain(1, c.room);
    ASSERT_TRUE(runUntil([&] { return UserData::getInstance()->roomId == c.room; }, 3.f));
    run(0.5f);
  }
  dialogs.record(DialogLoader::addLoadingLayer);
  dialogs.record(DialogLoader::addBeanTooMuchLayer);
  auto calls = [this](const std::string& prefix) {
    return std::count_if(dialogs.calls.begin(), dialogs.calls.end(),
                         [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; });
  };
  setThreeRooms(c.rooms, c.room);
  const size_t playAgains = server.count("PlayAgainReq");
  const size_t quickStarts = server.count("c72");
  UserData::getInstance()->beans = c.beans;
  eng::NotificationCenter::getInstance().postNotification("event_gameresult_playagain");
  run(0.5f);
  const std::string expected = c.expected;
  if (expected == "PlayAgainReq" || expected == "c72") {
    EXPECT_EQ(server.count(expected), (expected == "PlayAgainReq" ? playAgains : quickStarts) + 1);
    EXPECT_EQ(calls("addLoadingLayer("), 1);
  } else if (expected == "HallScene") {
    EXPECT_EQ(server.count("PlayAgainReq"), playAgains);
    EXPECT_EQ(server.count("c72"), quickStarts);
    EXPECT_EQ(calls("addBeanTooMuchLayer("), 0);
    auto* running = dynamic_cast<ParentScene*>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getSceneName(), "HallScene");
  } else {
    EXPECT_EQ(server.count("PlayAgainReq"), playAgains);
    EXPECT_EQ(calls(expected), 1) << (dialogs.calls.empty() ? "" : dialogs.calls.back());
  }
}

// Room 1 takes 1000 to 50000 beans and room 2 suits more; laizi room 61
// takes up to 50000. With no room to offer, more beans than the room takes
// send the player to the hall, whose quick start finds a room: the table
// never waits for nothing.
INSTANTIATE_TEST_SUITE_P(Windows, ThreePlayAgainTest,
                         ::testing::Values(PlayAgainCase{"Within", 20000, "PlayAgainReq"},
                                           PlayAgainCase{"AtTheMinimum", 1000, "PlayAgainReq"},
                                           PlayAgainCase{"Below", 999, "c72"},
                                           PlayAgainCase{"Above", 50001, "addBeanTooMuchLayer(2, true)"},
                                           PlayAgainCase{"AboveTheHighestRoom", 200000, "HallScene",
                                                         ThreeRooms::kOnlyThisRoom},
                                           PlayAgainCase{"AboveWithNoRoomToOffer", 200000, "HallScene",
                                                         ThreeRooms::kNoneFitsMore},
                                           PlayAgainCase{"AboveTheHighestLaiziRoom", 200000, "HallScene",
                                                         ThreeRooms::kOnlyThisRoom, kLaiziRoom}),
                         [](const ::testing::TestParamInfo<PlayAgainCase>& info) { return info.param.name; });

TEST(GameoverNodeTest, TheVipShareOfTheChangeIsRoundedAndZeroForNoChange) {
  struct Case {
    int extra;
    int change;
    int percent;
  };
  for (const Case& c : {Case{50, 300, 17}, Case{50, -300, 17}, Case{50, 0, 0}, Case{1, 3, 33}, Case{100, 100, 100}}) {
    EXPECT_EQ(vipExtraPercent(c.extra, c.change), c.percent) << c.extra << " of " << c.change;
  }
}

TEST_F(GameThreeMessagesTest, ThePanelShowsZeroPercentForAVipExtraOnNoChange) {
  std::vector<std::string> names{"a", "b", "c"};
  std::vector<int> changes{0, 300, -300};
  std::vector<long> totals{5000, 5300, 4700};
  std::vector<int> vip{50, 50, 0};
  std::vector<int> flags{0, 1, 0};
  DialogLoader::addGameoverNode(false, 3, names, changes, totals, vip, 6, 0, flags, 0);
  run(GameoverNode::kFillSeconds + 0.1f);
  eng::Node* panel = eng::Director::getInstance()->getRunningScene()->getChildByTag(kTagGameoverNode);
  ASSERT_NE(panel, nullptr);
  auto percent = [panel](int row) {
    eng::Node* line = drv::findByName(panel, "Node_" + std::to_string(row));
    auto* label = dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(line, "sendBg/AtlasLabel_percent"));
    return label == nullptr ? std::string("?") : label->getString();
  };
  EXPECT_EQ(percent(1), "0");
  EXPECT_EQ(percent(2), "17");
  // Only the player's own bubble starts open.
  EXPECT_TRUE(drv::findNode(drv::findByName(panel, "Node_1"), "sendBg")->isVisible());
  EXPECT_FALSE(drv::findNode(drv::findByName(panel, "Node_2"), "sendBg")->isVisible());
}

}  // namespace
}  // namespace three_test
