// The table's connection upkeep against the fake server on virtual time:
// heartbeat, watchdog, reconnect with a silent, a slow and a dead server,
// background and foreground, network changes and the way back to the hall.
#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/frame/SceneManagerNode.h"
#include "net/link/SceneMessages.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameNetBean.h"
#include "net/proto/QzDataX.h"
#include "table/scenes/TableEvents.h"
#include "tests/table/scenes/TableFixture.h"
#include "tools/driver/Touch.h"
#include "tools/fakeserver/StalledListener.h"
#include "tools/fakeserver/TableTalk.h"
#include "app/ui/DialogLoader.h"

namespace table_test {
namespace {

// Plays connection trouble on virtual time: the table is opened against a fake server that
// answers, keeps silent, stalls or dies, and the tests run the clock and look at toasts, counted
// requests and the running scene. Silence during a round runs the watchdog out, which starts a
// reconnect; that sends a place query (c96), whose answer leads either to a snapshot request
// (ReplayReq) or back to the hall. Delays are pinned from both sides, by running to just short of
// the moment and then allowing a short wait. Tests set the game state by hand because the watchdog
// depends on it.
constexpr const char* kAttempt1 = "您的网络已断开，我们正在尝试第1次重连…";
constexpr const char* kAttempt2 = "您的网络已断开，我们正在尝试第2次重连…";
constexpr const char* kAttempt3 = "您的网络已断开，我们正在尝试第3次重连…";
constexpr const char* kGiveUp = "网络重连失败，3秒后将退出游戏!";
constexpr const char* kGameEnded = "上一局游戏已经结束，即将为您返回大厅";

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

using TableConnectionTest = TableFixture;

TEST_F(TableConnectionTest, TheHeartbeatPingsEveryTenSecondsAndItsAnswerFeedsTheWatchdog) {
  seatAndOpen();
  table()->setState(GameStatus::Playing);
  // Opening the table may already have sent pings, so only the ones at 10, 20 and 30 seconds are
  // counted.
  const size_t before = server->count("PingReq");
  run(30.5f);
  EXPECT_EQ(server->count("PingReq") - before, 3u);
  int32_t room = 0;
  server->last("PingReq")->record->GetInt(K(-298), room);
  EXPECT_EQ(room, kRoom);
  // Answered at 30 s: back to 35, less the tick since.
  EXPECT_GE(table()->getWatchdogTicks(), 34);
  EXPECT_EQ(table()->getReconnectTimes(), 0);
}

// A server that takes every connection and answers nothing.
class SilentServerTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Listening comes first because the port is read from it; the entry is set as well so that
    // reconnects reach the silent server again.
    ASSERT_TRUE(silent.listen());
    alsoStep.push_back(&silent);
    setEntry(silent.port());
    connect(silent.port());
    openTable();
  }
  fake::GameServer silent;
};

TEST_F(SilentServerTest, SilenceDuringARoundReconnectsThreeTimesThenGivesUpAndLeaves) {
  table()->setState(GameStatus::Playing);
  // 35 ticks two seconds apart run out at about 70 seconds, so 69 must still be quiet.
  run(69.f);
  EXPECT_EQ(table()->getReconnectTimes(), 0);
  ASSERT_TRUE(runUntil([] { return toastText() == kAttempt1; }, 2.f));
  ASSERT_TRUE(runUntil([this] { return silent.count("c96") == 1; }, 2.f));
  EXPECT_EQ(silent.count("c94"), 1u);
  int64_t asked = 0;
  silent.last("c96")->record->GetInt64(K(-399), asked);
  EXPECT_EQ(asked, kUserId);
  // A retry waits about 20 seconds: 18 is too early for the second attempt, and 3 more are enough.
  run(18.f);
  EXPECT_NE(toastText(), kAttempt2);
  ASSERT_TRUE(runUntil([] { return toastText() == kAttempt2; }, 3.f));
  ASSERT_TRUE(runUntil([] { return toastText() == kAttempt3; }, 21.f));
  ASSERT_TRUE(runUntil([] { return toastText() == kGiveUp; }, 21.f));
  // 2.8 seconds is short of the announced three; the half second after it covers them.
  run(2.8f);
  EXPECT_FALSE(hallRunning());
  ASSERT_TRUE(runUntil([this] { return hallRunning(); }, 0.5f));
}

TEST_F(SilentServerTest, BetweenRoundsTheWatchdogRests) {
  for (GameStatus state : {GameStatus::Idle, GameStatus::GameOver}) {
    table()->setState(state);
    // 80 seconds is longer than the 70 that lose a running round.
    run(80.f);
    EXPECT_EQ(table()->getReconnectTimes(), 0);
    EXPECT_EQ(silent.count("c96"), 0u);
  }
  // The heartbeat keeps going all the same.
  EXPECT_GE(silent.count("PingReq"), 15u);
}

// A connect that is never answered is left to time out: the heartbeat's
// reconnect requests meanwhile do not start it again.
TEST_F(TableConnectionTest, ASlowConnectIsNotRestartedByTheHeartbeat) {
  fake::StalledListener stalled;
  ASSERT_TRUE(stalled.ok());
  seatAndOpen();
  table()->setState(GameStatus::Playing);
  run(20.f);
  setEntry(stalled.port());
  runFrames(1);
  int errors = 0;
  centre().addObserver(this, [&errors](void*) { ++errors; }, kEventNetworkError);
  centre().postNotification(kEventReconnect);
  EXPECT_EQ(GameNetBean::getInstance()->state(), NetBean::kConnecting);
  // Four requests over 12 seconds. Had one restarted the connect, its timeout would have moved
  // past the 5 seconds allowed below.
  for (int i = 0; i < 4; ++i) {
    run(3.f);
    centre().postNotification(kEventReconnect);
  }
  EXPECT_EQ(errors, 0);
  ASSERT_TRUE(runUntil([&errors] { return errors == 1; }, 5.f));
  // The observer holds a reference to the local counter, so it must go before the test returns.
  centre().removeAllObservers(this);
}

TEST_F(TableConnectionTest, ADeadServerThatComesBackGetsThePlaceQueryAndTheSnapshotRequest) {
  fake::TableServerConfig config = defaultConfig();
  config.dealDelayMs = 200;
  // Ten minutes a turn, so no turn runs out while the server is down.
  config.turnMs = 600000;
  useServer(config);
  seatAndOpen();
  // The first operand guards the second: there may be no table to ask until the player is seated.
  ASSERT_TRUE(runUntil([this] { return server->tableOf(kUserId) && server->tableOf(kUserId)->roundRunning(); }, 3.f));
  table()->setState(GameStatus::Calling);
  run(20.f);
  server->die(3000);
  ASSERT_TRUE(runUntil([] { return toastText() == kAttempt1; }, 2.f));
  ASSERT_TRUE(runUntil([this] { return server->count("ReplayReq") == 1; }, 25.f));
  EXPECT_GE(server->count("c96"), 1u);
  EXPECT_LE(table()->getReconnectTimes(), 3);
  // Messages up to here are skipped, so the game action found below came after the snapshot
  // request.
  const size_t actions = table()->got.size();
  ASSERT_TRUE(runUntil([this, actions] {
    for (size_t i = actions; i < table()->got.size(); ++i)
      if (table()->got[i] == kSceneMsgGameAction) return true;
    return false;
  }, 2.f));
  EXPECT_FALSE(hallRunning());
}

TEST_F(TableConnectionTest, APlaceQueryWithNoRunningGameReturnsToTheHallAfterFiveSeconds) {
  seatAndOpen();
  table()->setState(GameStatus::Playing);
  QzDataX place;
  place.PutInt(K(-198), 0);
  // The query succeeded but names no room: -1 is how the answer says no game is running.
  place.PutInt(K(-298), -1);
  push("s96", &place);
  EXPECT_EQ(toastText(), kGameEnded);
  run(4.8f);
  EXPECT_FALSE(hallRunning());
  ASSERT_TRUE(runUntil([this] { return hallRunning(); }, 0.5f));
}

TEST_F(TableConnectionTest, APlaceQueryInARoomAsksForTheSnapshotAndAFailedOneDoesNothing) {
  seatAndOpen();
  QzDataX failed;
  failed.PutInt(K(-198), 1);
  // The same -1 as in a finished game, so only the failed result can keep the table from leaving.
  failed.PutInt(K(-298), -1);
  push("s96", &failed);
  EXPECT_EQ(toastText(), "");
  QzDataX place;
  place.PutInt(K(-198), 0);
  place.PutInt(K(-298), kRoom);
  push("s96", &place);
  ASSERT_TRUE(runUntil([this] { return server->count("ReplayReq") == 1; }, 1.f));
  int32_t room = 0;
  server->last("ReplayReq")->record->GetInt(K(-298), room);
  EXPECT_EQ(room, kRoom);
}

TEST_F(TableConnectionTest, TheServersReplayReqAnswerReturnsToTheHallAfterThreeSeconds) {
  seatAndOpen();
  // This answer has no record at all; the toast is the same as for the place query, but the wait
  // is three seconds instead of five.
  push("ReplayReq", nullptr);
  EXPECT_EQ(toastText(), kGameEnded);
  run(2.8f);
  EXPECT_FALSE(hallRunning());
  ASSERT_TRUE(runUntil([this] { return hallRunning(); }, 0.5f));
}

TEST_F(TableConnectionTest, BackgroundKeepsTheLinkWithinAMinuteOfAnAdAndTheForegroundReconnects) {
  struct Case {
    int64_t adAgoMs;
    bool closes;
  };
  // 30 seconds since the ad is inside the minute and keeps the link; 61 is just past it and closes
  // it.
  for (Case c : {Case{30000, false}, Case{61000, true}}) {
    seatAndOpen();
    table()->setState(GameStatus::Playing);
    g_adTime = GetCurrTime_Ms() - c.adAgoMs;
    const size_t queries = server->count("c96");
    SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgAppStop);
    runFrames(2);
    EXPECT_EQ(GameNetBean::getInstance()->isConnected(), !c.closes) << c.adAgoMs;
    EXPECT_EQ(table()->getGameState(), GameStatus::Idle);
    SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgAppStart);
    ASSERT_TRUE(runUntil([this, queries] { return server->count("c96") == queries + 1; }, 2.f)) << c.adAgoMs;
    // Each case needs a new server and table. The last SetUp is left for the TearDown that the
    // framework runs itself.
    TableFixture::TearDown();
    TableFixture::SetUp();
  }
}

TEST_F(TableConnectionTest, BackgroundAfterTheGameOverKeepsEverythingAndTheForegroundDoesNotReconnect) {
  seatAndOpen();
  table()->setState(GameStatus::GameOver);
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgAppStop);
  runFrames(2);
  EXPECT_TRUE(GameNetBean::getInstance()->isConnected());
  EXPECT_EQ(table()->getGameState(), GameStatus::GameOver);
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgAppStart);
  run(1.f);
  EXPECT_EQ(server->count("c96"), 0u);
}

TEST_F(TableConnectionTest, ALostNetworkReconnectsOnceWhenItComesBack) {
  seatAndOpen();
  SceneManagerNode* pump = SceneManagerNode::getInstance();
  pump->PostSceneMessage(kSceneMsgNetworkState, 1L);
  run(0.5f);
  EXPECT_EQ(server->count("c96"), 0u);
  // Posted back to back, with no frame between them, so the loss and the return must both be
  // handled in order.
  pump->PostSceneMessage(kSceneMsgNetworkState, 3L);
  pump->PostSceneMessage(kSceneMsgNetworkState, 1L);
  ASSERT_TRUE(runUntil([this] { return server->count("c96") == 1; }, 2.f));
  // Going from 1 to 2 without a loss between them is no reason to reconnect again.
  pump->PostSceneMessage(kSceneMsgNetworkState, 2L);
  run(1.f);
  EXPECT_EQ(server->count("c96"), 1u);
}

TEST_F(TableConnectionTest, TheBackButtonIsRefusedDuringARound) {
  seatAndOpen();
  table()->setState(GameStatus::Playing);
  ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "topLeftNode/backBtn"));
  EXPECT_EQ(toastText(), "您还在游戏中哦，不可以退出房间哦~");
  run(1.f);
  EXPECT_FALSE(hallRunning());
}

TEST_F(TableConnectionTest, LeavingPoorAsksForTheSubsidyOrOffersItsAdOnTheHall) {
  struct Case {
    int allowances;
    int aux;
    bool asks;
    bool ad;
  };
  // The beans are the same in all three. 1110 leads to the request and 1112 to the ad, while an
  // offer with aux 1 suppresses both.
  for (Case c : {Case{1110, 0, true, false}, Case{1112, 0, false, true}, Case{1110, 1, false, false}}) {
    seatAndOpen();
    if (c.aux != 0) push("RecommendGoodsNotify", fake::TableTalk::offer(1700, c.aux).get());
    table()->setState(GameStatus::GameOver);
    UserData::getInstance()->beans = 999;
    UserData::getInstance()->adAllowances = c.allowances;
    int backToHall = 0;
    centre().addObserver(this, [&backToHall](void*) { ++backToHall; }, "kEventBackToHall");
    std::vector<std::string> ads;
    // install hands back the recorder it replaces. This one refers to the local list, so the old
    // one is put back before the scope ends.
    auto recorder = DialogLoader::addAdNode.install([this, &ads](int kind, bool queued) {
      // The suffix records which scene was running at the moment of the call, which proves the ad
      // waits for the hall.
      ads.push_back(std::to_string(kind) + (queued ? " queued" : "") + (hallRunning() ? " on the hall" : ""));
    });
    ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "topLeftNode/backBtn"));
    ASSERT_TRUE(runUntil([this] { return hallRunning(); }, 1.f));
    run(0.5f);
    EXPECT_EQ(backToHall, 1);
    EXPECT_EQ(server->count("c95"), c.asks ? 1u : 0u) << c.allowances;
    EXPECT_EQ(ads, c.ad ? std::vector<std::string>{"44 on the hall"} : std::vector<std::string>{});
    DialogLoader::addAdNode.install(recorder);
    centre().removeAllObservers(this);
    TableFixture::TearDown();
    TableFixture::SetUp();
  }
}

TEST_F(TableConnectionTest, ChangingRoomPlaysAgainThereAndWaits) {
  seatAndOpen();
  // Room 0 must be ignored: the one request and the one loading layer below belong to kRoom.
  centre().postNotification(table_events::kChangeRoom, sceneMsgIntData(0));
  centre().postNotification(table_events::kChangeRoom, sceneMsgIntData(kRoom));
  ASSERT_TRUE(runUntil([this] { return server->count("PlayAgainReq") == 1; }, 1.f));
  int32_t room = 0;
  server->last("PlayAgainReq")->record->GetInt(K(-298), room);
  EXPECT_EQ(room, kRoom);
  EXPECT_EQ(callsOf("addLoadingLayer").size(), 1u);
}

}  // namespace
}  // namespace table_test
