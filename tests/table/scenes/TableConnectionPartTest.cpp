// The table's connection upkeep on its own: a stand-in table of flags
// behind its callbacks, no server (no entry to reconnect to).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/Toast.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "table/scenes/TableConnection.h"
#include "tests/support/EngineTest.h"

namespace {

// Exercises the connection object through callbacks that read plain flags and record calls, so a
// test steers it by setting a flag and reads the effect from vectors, toasts and the log. Time is
// not run: a test calls tick, lost or a network change itself. With no server entry a reconnect
// ends in a log line, yet it still drops the controls, and that recorded drop is how the tests
// notice it. A loss records true, a reconnect false.
constexpr const char* kSnapshotAsked = "asking for the round's snapshot";
constexpr const char* kWaitingForServer = "waiting for the server";

class TableConnectionPartTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runEmptyScene();
  }
  TableConnection::Table table() {
    TableConnection::Table t;
    t.roundOver = [this] { return roundOver; };
    t.gameOver = [this] { return gameOver; };
    t.dropControls = [this](bool withClock) { drops.push_back(withClock); };
    t.pauseRound = [this] { ++paused; };
    t.leave = [this](float seconds) { leaves.push_back(seconds); };
    // Follows from the recorded calls: the first leave turns it on, after which reconnecting is
    // refused.
    t.leaving = [this] { return !leaves.empty(); };
    t.ownUserId = [] { return int64_t{0}; };
    return t;
  }
  bool roundOver = false;
  bool gameOver = false;
  std::vector<bool> drops;
  int paused = 0;
  std::vector<float> leaves;
  // Last of the members, so the flags and vectors its callbacks reach are built before it and
  // destroyed after it.
  TableConnection connection{table()};
};

TEST_F(TableConnectionPartTest, TheWatchdogCountsDownOnlyDuringARound) {
  roundOver = true;
  connection.tick();
  EXPECT_EQ(connection.watchdogTicks(), TableConnection::kWatchdogTicks);
  roundOver = false;
  // Starts at 1, so it makes one tick fewer than the full count and leaves exactly 1.
  for (int i = 1; i < TableConnection::kWatchdogTicks; ++i) connection.tick();
  EXPECT_EQ(connection.watchdogTicks(), 1);
  EXPECT_EQ(connection.reconnectTimes(), 0);
  // Any non-zero number will do; it makes the reset to 0 below visible.
  connection.setActionNum(7);
  connection.tick();
  // Lost: the first attempt, its toast, the controls off and a reconnect begun.
  EXPECT_EQ(connection.reconnectTimes(), 1);
  EXPECT_EQ(connection.watchdogTicks(), TableConnection::kWatchdogRetryTicks);
  EXPECT_TRUE(connection.netLost());
  EXPECT_EQ(connection.actionNum(), 0);
  EXPECT_EQ(toastText(), "您的网络已断开，我们正在尝试第1次重连…");
  // true comes from the loss, false from the reconnect that follows it at once.
  EXPECT_EQ(drops, (std::vector<bool>{true, false}));
  EXPECT_TRUE(logs->contains("no server entry"));
  connection.alive();
  EXPECT_EQ(connection.watchdogTicks(), TableConnection::kWatchdogTicks);
}

TEST_F(TableConnectionPartTest, AfterTheLastAttemptTheTableLeavesOnceAndReconnectsNoMore) {
  for (int attempt = 1; attempt <= TableConnection::kMaxReconnects; ++attempt) {
    connection.lost();
    EXPECT_EQ(toastText(), "您的网络已断开，我们正在尝试第" + std::to_string(attempt) + "次重连…");
    EXPECT_TRUE(leaves.empty());
  }
  connection.lost();
  EXPECT_EQ(toastText(), "网络重连失败，3秒后将退出游戏!");
  EXPECT_EQ(leaves, std::vector<float>{TableConnection::kBackToHallSeconds});
  drops.clear();
  // The table is already leaving, so the call must return before it touches the controls.
  connection.reconnect();
  EXPECT_TRUE(drops.empty());
}

TEST_F(TableConnectionPartTest, ASnapshotAfterReconnectsReportsOnceAndANewRoundForgetsTheAttempts) {
  // Without an attempt behind it a snapshot is an ordinary one and gets no toast.
  connection.reportReconnected();
  EXPECT_EQ(toastText(), "");
  connection.lost();
  connection.lost();
  connection.reportReconnected();
  EXPECT_EQ(toastText(), "重连成功，请继续游戏！");
  EXPECT_EQ(connection.reconnectTimes(), 0);
  connection.lost();
  connection.beginRound();
  EXPECT_EQ(connection.reconnectTimes(), 0);
}

TEST_F(TableConnectionPartTest, ARefusalAsksForTheSnapshotOnceATurn) {
  struct Case {
    const char* name;
    int32_t result;
    bool roundOver;
    bool pending;
    bool askedThisTurn;
    const char* logged;  // null: the refusal is not one
  };
  const Case cases[] = {
      {"accepted", 0, false, true, false, nullptr},
      {"after the round", 5, true, true, false, nullptr},
      {"nothing of ours on its way", 5, false, false, false, nullptr},
      {"first this turn", 5, false, true, false, kSnapshotAsked},
      {"again this turn", 5, false, true, true, kWaitingForServer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh link for each case, since the pending action and the turn's one request are
    // remembered inside it.
    TableConnection link{table()};
    if (c.askedThisTurn) {
      // A refusal counts only while an own action is pending, so one is sent first; the refusal
      // then uses up this turn's request.
      link.ownActionSent();
      QzDataX first;
      first.PutInt(record_keys::kResult, 1);
      link.onActionRefused(&first);
    }
    logs->clear();
    // Set after the preparation above, which needs a running round to count.
    roundOver = c.roundOver;
    if (c.pending) link.ownActionSent();
    QzDataX answer;
    answer.PutInt(record_keys::kResult, c.result);
    link.onActionRefused(&answer);
    roundOver = false;
    if (c.logged == nullptr) {
      EXPECT_TRUE(logs->lines().empty());
      // An ignored answer leaves the pending flag as it was; a real refusal clears it.
      EXPECT_EQ(link.ownActionPending(), c.pending);
    } else {
      EXPECT_TRUE(logs->contains(c.logged));
      EXPECT_FALSE(link.ownActionPending());
    }
  }
}

TEST_F(TableConnectionPartTest, ANewTurnLetsARefusalAskAgain) {
  QzDataX answer;
  answer.PutInt(record_keys::kResult, 3);
  connection.ownActionSent();
  connection.onActionRefused(&answer);
  connection.turnMovedOn();
  logs->clear();
  connection.ownActionSent();
  connection.onActionRefused(&answer);
  EXPECT_TRUE(logs->contains(kSnapshotAsked));
  // A null record is ignored, so the count stays at the one refusal since the log was cleared.
  connection.onActionRefused(nullptr);
  EXPECT_EQ(logs->count("action refused"), 1u);
}

TEST_F(TableConnectionPartTest, TheNetworkComingBackReconnectsOnlyAfterItWasLost) {
  connection.onNetworkChange(1);
  EXPECT_TRUE(drops.empty());
  // 3 marks the network lost and 0 does not bring it back; 2 does, and starts the one reconnect.
  connection.onNetworkChange(3);
  EXPECT_TRUE(connection.netLost());
  connection.onNetworkChange(0);
  EXPECT_TRUE(connection.netLost());
  connection.onNetworkChange(2);
  EXPECT_FALSE(connection.netLost());
  EXPECT_EQ(drops, std::vector<bool>{false});
  EXPECT_EQ(connection.watchdogTicks(), TableConnection::kWatchdogRetryTicks);
}

TEST_F(TableConnectionPartTest, TheBackgroundPausesTheRoundUnlessItIsOver) {
  gameOver = true;
  connection.onEnterBackground();
  connection.onEnterForeground();
  EXPECT_EQ(paused, 0);
  EXPECT_TRUE(drops.empty());
  gameOver = false;
  connection.onEnterBackground();
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(drops, std::vector<bool>{true});
  connection.onEnterForeground();
  EXPECT_EQ(drops, (std::vector<bool>{true, false}));
}

TEST_F(TableConnectionPartTest, APlaceAnswerWithoutARunningGameLeavesForTheHall) {
  // A failed answer is ignored; the later one succeeds but carries no room, which is taken as no
  // running game.
  QzDataX refused;
  refused.PutInt(record_keys::kResult, 1);
  connection.onPlaceAnswer(refused);
  EXPECT_TRUE(leaves.empty());
  QzDataX place;
  place.PutInt(record_keys::kResult, 0);
  connection.onPlaceAnswer(place);
  EXPECT_EQ(toastText(), "上一局游戏已经结束，即将为您返回大厅");
  EXPECT_EQ(leaves, std::vector<float>{TableConnection::kGameEndedBackSeconds});
}

}  // namespace
