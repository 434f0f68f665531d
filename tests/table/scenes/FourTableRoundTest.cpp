// Whole rounds at the four-player table, against the fake server's tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/java/JNIHelper.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/ui/Button.h"
#include "table/scenes/GameFourScene.h"
#include "table/views/CardManager.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/FourTableFixture.h"
#include "tools/driver/Driver.h"

namespace four_test {
namespace {

constexpr float kRoundSeconds = 900.f;

bool isBidding(GameStatus state) { return state == GameStatus::CallLord || state == GameStatus::RobLord; }

class FourTableRoundTest : public FourTableFixture {
 protected:
  // Deals until the client's 25 cards are on screen.
  void waitForDeal() {
    ASSERT_TRUE(runUntil([&] { return clientHand().size() == GameFourScene::kDealCards; }, 10.f));
    EXPECT_EQ(clientHand(), serverHand());
  }
  // Every own turn answered through the widgets until done holds.
  bool playThroughWidgets(const std::function<bool()>& done, float seconds = kRoundSeconds) {
    return runUntil(
        [&] {
          if (done()) return true;
          answerTurn(true);
          return false;
        },
        seconds);
  }
  bool gameOverPanelOpened() const { return countCalls("addGameoverNode(") > 0; }
  int64_t settledBeans() const {
    for (const fake::Settlement& s : serverTable()->settlement())
      if (s.userId == kUserId) return s.beans;
    return -1;
  }
  size_t clientPlays() const {
    size_t n = 0;
    for (const fake::PlayRecord& p : serverTable()->plays()) n += p.byClient ? 1 : 0;
    return n;
  }
  void expectSeatCountsMatchTheServer() {
    fake::FourTable* table = serverTable();
    for (int chair = 0; chair < GameFourScene::kPlayers; ++chair) {
      const int seat = scene()->getPlayerManager()->getSeatType(chair);
      EXPECT_EQ(scene()->getCardManager()->getLeftCardNum(seat), static_cast<int>(table->hand(chair).size()))
          << "chair " << chair;
    }
  }
};

TEST_F(FourTableRoundTest, AWholeRoundThroughTheWidgetsEndsInTheGameOverPanelAndPlaysAgain) {
  reachTable();
  waitForDeal();
  EXPECT_TRUE(isBidding(scene()->getGameState()));

  ASSERT_TRUE(playThroughWidgets([&] { return gameOverPanelOpened(); }));
  EXPECT_TRUE(roundOver());
  EXPECT_GT(clientPlays(), 0u);
  EXPECT_EQ(scene()->getGameState(), GameStatus::GameOver);
  EXPECT_EQ(UserData::getInstance()->beans, settledBeans());
  EXPECT_EQ(countCalls("addGameoverNode("), 1u);
  EXPECT_NE(dialogs.calls.back().find(", 4, [\"player\""), std::string::npos) << dialogs.calls.back();
  EXPECT_EQ(control(kTagOutCardNode), nullptr);

  // Continue on the game-over buttons: another game at the same table.
  dialogs.record(DialogLoader::addLoadingLayer);
  ASSERT_TRUE(press(kTagGameoverBtn, "jixuBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("PlayAgainReq") == 1; }, 2.f));
  EXPECT_EQ(countCalls("addLoadingLayer("), 1u);
  waitForDeal();
  EXPECT_EQ(serverTable()->rounds(), 1);
  EXPECT_EQ(serverTable()->phase(), fake::Table::Phase::Bidding);
  EXPECT_TRUE(isBidding(scene()->getGameState()));
}

TEST_F(FourTableRoundTest, WithTrusteeOnTheTablePlaysEveryTurnItselfWithoutButtons) {
  reachTable();
  waitForDeal();
  ASSERT_TRUE(drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn"));
  run(0.1f);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::On);
  EXPECT_NE(control(kTagTrustee), nullptr);
  EXPECT_EQ(trusteeActionsSent(true), 1);

  ASSERT_TRUE(runUntil([&] {
    // No bidding buttons or play panel ever waits for the player.
    EXPECT_EQ(control(kTagCallorRobLord), nullptr);
    EXPECT_EQ(control(kTagOutCardNode), nullptr);
    return gameOverPanelOpened();
  }, kRoundSeconds));
  // The client answered its own turns: the server never timed it out.
  for (const fake::PlayRecord& p : serverTable()->plays()) {
    if (p.chair == serverTable()->clientChair()) {
      EXPECT_TRUE(p.byClient);
    }
  }
  EXPECT_GT(clientPlays(), 0u);
  // The end of the game turns auto-play off and tells the server.
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  EXPECT_EQ(control(kTagTrustee), nullptr);
  EXPECT_GE(trusteeActionsSent(false), 1);
}

TEST_F(FourTableRoundTest, TheTrusteeCoverCancelHandsTheTurnsBackToThePlayer) {
  reachTable();
  waitForDeal();
  ASSERT_TRUE(drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn"));
  run(0.1f);
  const int offBefore = trusteeActionsSent(false);
  ASSERT_TRUE(runUntil([&] { return serverTable()->plays().size() >= 2; }, 120.f));
  eng::Node* cover = control(kTagTrustee);
  ASSERT_NE(cover, nullptr);
  auto* cancel = drv::findByClass<eng::ui::Button>(cover);
  ASSERT_NE(cancel, nullptr);
  drv::tap(cancel);
  run(0.1f);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
  EXPECT_EQ(trusteeActionsSent(false), offBefore + 1);
  ASSERT_TRUE(playThroughWidgets([&] { return gameOverPanelOpened(); }));
}

TEST_F(FourTableRoundTest, AReconnectMidRoundRebuildsTheTableFromTheSnapshot) {
  reachTable();
  waitForDeal();
  ASSERT_TRUE(playThroughWidgets([&] { return serverTable()->plays().size() >= 6; }));
  ASSERT_FALSE(roundOver());

  // The app leaves the screen and comes back: the connection closes and the
  // table asks the server for the running game.
  JNIHelper::onActivityStop();
  run(0.1f);
  EXPECT_EQ(scene()->getGameState(), GameStatus::Idle);
  const int offBefore = trusteeActionsSent(false);
  const size_t replays = server.count("ReplayReq");
  JNIHelper::onActivityStart();
  ASSERT_TRUE(runUntil([&] { return server.count("ReplayReq") == replays + 1; }, 5.f));
  ASSERT_TRUE(runUntil([&] { return scene()->getGameState() != GameStatus::Idle; }, 5.f));
  run(0.2f);

  EXPECT_EQ(scene()->getGameState(), GameStatus::Playing);
  EXPECT_EQ(clientHand(), serverHand());
  expectSeatCountsMatchTheServer();
  EXPECT_EQ(scene()->getPlayerManager()->getLordChair(), serverTable()->lordChair());
  // One trustee-off from the reset and one for the snapshot, not one per player.
  EXPECT_EQ(trusteeActionsSent(false), offBefore + 2);

  ASSERT_TRUE(playThroughWidgets([&] { return gameOverPanelOpened(); }));
  EXPECT_EQ(UserData::getInstance()->beans, settledBeans());
}

TEST_F(FourTableRoundTest, AServerThatDiesMidRoundAndComesBackGetsTheRoundFinished) {
  fake::TableServerConfig config = tablesConfig();
  server.setConfig(config);
  fake::TableCue cue;
  cue.at = "play";
  cue.count = 4;
  cue.steps = nlohmann::json::array({{{"die", 3000}}});
  server.addCue(cue);
  reachTable();
  waitForDeal();
  ASSERT_TRUE(playThroughWidgets([&] { return server.isDown(); }));
  // The loss counts an attempt and says so.
  ASSERT_TRUE(runUntil([&] { return scene()->getReconnectTimes() > 0; }, 2.f));
  EXPECT_NE(drv::readScreen().toast.find("正在尝试第1次重连"), std::string::npos) << drv::readScreen().toast;

  const size_t replays = server.count("ReplayReq");
  ASSERT_TRUE(playThroughWidgets([&] { return server.count("ReplayReq") > replays; }, 60.f));
  ASSERT_TRUE(runUntil([&] { return scene()->getReconnectTimes() == 0; }, 5.f));
  EXPECT_EQ(drv::readScreen().toast, "重连成功，请继续游戏！");
  EXPECT_EQ(clientHand(), serverHand());

  ASSERT_TRUE(playThroughWidgets([&] { return gameOverPanelOpened(); }));
  EXPECT_EQ(UserData::getInstance()->beans, settledBeans());
  EXPECT_EQ(scene()->getSceneName(), "GameFourScene");
}

// Rounds in trustee, with the link cut mid-frame at many play counts or
// without faults: every play the client sends beats what the server has
// standing (no action is refused while the round runs), and the round ends.
class FourReconnectsTest : public FourTableRoundTest {
 protected:
  static constexpr int kLastCut = 24;
  void playWatched(uint64_t tableSeed, bool cuts) {
    seed = tableSeed;
    server.setConfig(tablesConfig());
    for (int count = 2; cuts && count <= kLastCut; count += 2) {
      fake::TableCue cue;
      cue.at = "play";
      cue.count = count;
      cue.steps = nlohmann::json::array({{{"closeMidFrame", true}}});
      server.addCue(cue);
    }
    reachTable();
    waitForDeal();
    ASSERT_TRUE(drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn"));
    // Counted from the deal (the seating's trustee-off comes before any
    // round) until the server's round ends (before the client's trustee-off
    // for the game end, which no round takes any more).
    const size_t refusedBefore = serverTable()->refusedActions().size();
    size_t refusedInRound = 0;
    bool over = false;
    ASSERT_TRUE(runUntil(
        [&] {
          if (!over && serverTable()->phase() == fake::Table::Phase::Over) {
            over = true;
            refusedInRound = serverTable()->refusedActions().size() - refusedBefore;
          }
          if (gameOverPanelOpened() || scene() == nullptr) return true;
          // Trustee goes off with every snapshot; the player turns it on again.
          if (scene()->getTrusteeStatus() == TrusteeStatus::Off && !scene()->isRoundOver()) {
            drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn");
          }
          return false;
        },
        kRoundSeconds));
    ASSERT_NE(scene(), nullptr) << "the table was left";
    if (cuts) {
      EXPECT_GE(server.count("ReplayReq"), 1u);
    }
    EXPECT_TRUE(over);
    EXPECT_EQ(refusedInRound, 0u);
    EXPECT_EQ(clientHand(), serverHand());
  }
};

TEST_F(FourReconnectsTest, ARoundInTrusteeCutAtManyPlayCounts) { playWatched(7, true); }
TEST_F(FourReconnectsTest, ARoundInTrusteeWithoutFaults) { playWatched(11, false); }

}  // namespace
}  // namespace four_test
