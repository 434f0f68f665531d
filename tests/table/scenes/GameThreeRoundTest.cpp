// Whole rounds at the three-player table against the fake server's tables,
// played as a player would: taps, slides, the hint, pass, trustee.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/Toast.h"
#include "app/state/PropIds.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableRound.h"
#include "table/views/CardManager.h"
#include "table/views/HandCards.h"
#include "table/views/OBackCards.h"
#include "table/views/PlayerManager.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/ThreeTableFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"
#include "tools/fakeserver/ThreeTable.h"

namespace three_test {
namespace {

class GameThreeRoundTest : public ThreeTableFixture {
 protected:
  bool tapWidget(int tag, const char* path) {
    eng::Node* node = widget(tag);
    eng::Node* button = node == nullptr ? nullptr : drv::findByName(node, path);
    if (button == nullptr || !button->isVisible()) return false;
    drv::tap(button);
    return true;
  }
  bool playEnabled() const {
    eng::Node* panel = widget(kTagOutCardNode);
    auto* ok = panel == nullptr ? nullptr : dynamic_cast<eng::ui::Button*>(drv::findByName(panel, "okBtn"));
    return ok != nullptr && ok->isEnabled();
  }
  bool leading() const { return scene()->getCardManager()->getIsNewTurn(); }
  PokerCard* handCard(int i) const {
    const auto& cards = scene()->getCardManager()->getHand()->getCards();
    return i >= 0 && i < static_cast<int>(cards.size()) ? cards[static_cast<size_t>(i)] : nullptr;
  }
  void hintAndPlay() {
    tapWidget(kTagOutCardNode, "tipBtn");
    if (widget(kTagOutCardNode) != nullptr) tapWidget(kTagOutCardNode, "okBtn");
  }
  // Bidding and the laizi chooser the same way every time; plays by the
  // turn's number: hint and play, a tapped card, a pass, a slide.
  void answerByWidgets(int turn) {
    if (widget(kTagCallorRobLord) != nullptr) {
      tapWidget(kTagCallorRobLord, turn % 2 == 0 ? "okBtn" : "cancleBtn");
      return;
    }
    if (eng::Node* chooser = widget(kTagLizeOutSelector)) {
      ++chooserShown;
      drv::tap(drv::findByClass<eng::ui::Button>(chooser));
      return;
    }
    if (widget(kTagOutCardNode) == nullptr) return;
    switch (turn % 4) {
      case 1:
        if (leading()) {
          // The lowest card is a play of its own.
          drv::tapVisible(handCard(scene()->getCardManager()->getHandCardNum() - 1));
          if (playEnabled()) {
            tapWidget(kTagOutCardNode, "okBtn");
            ++tapped;
            return;
          }
          tapWidget(kTagOutCardNode, "cancleBtn");
        }
        break;
      case 2:
        if (!leading()) {
          tapWidget(kTagOutCardNode, "cancleBtn");
          ++passed;
          return;
        }
        break;
      case 3: {
        const int n = scene()->getCardManager()->getHandCardNum();
        if (n >= 3) {
          eng::Rect a;
          eng::Rect b;
          if (drv::visibleStrip(handCard(0), a) && drv::visibleStrip(handCard(2), b)) {
            drv::drag({drv::hitPoint(a), drv::hitPoint(b)});
          }
          if (playEnabled()) {
            tapWidget(kTagOutCardNode, "okBtn");
            ++slid;
            return;
          }
        }
        break;
      }
      default: break;
    }
    hintAndPlay();
    ++hinted;
  }
  // On a dripping link the server's clock can pass the player's turn before
  // its notice arrives, so a late play may be refused; the table then takes
  // the server's snapshot.
  void expectRoundAsServer(bool slowLink = false) {
    EXPECT_TRUE(gameoverShown());
    EXPECT_EQ(handMismatches, 0);
    if (!slowLink) {
      EXPECT_EQ(refusedActions(), 0) << describeRefusals();
    }
    EXPECT_EQ(clientHand(), serverHand());
    EXPECT_EQ(table()->phase(), fake::Table::Phase::Over);
  }
  std::string describeRefusals() const {
    std::string out;
    for (int type : table()->refusedActions()) out += std::to_string(type) + " ";
    out += "| plays:";
    for (const fake::PlayRecord& p : table()->plays()) {
      out += " " + std::to_string(p.chair) + (p.byClient ? "c" : "") + ":" + std::to_string(p.cards.size());
    }
    return out;
  }
  // The next round at the table has been dealt.
  bool secondDeal() const {
    return table() != nullptr && table()->rounds() == 1 && table()->roundRunning() && clientHand().size() == 17u;
  }
  int clientPlays() const {
    const auto& plays = table()->plays();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const fake::PlayRecord& p) {
      return p.byClient && !p.cards.empty();
    }));
  }
  void addCue(const std::string& at, int count, const nlohmann::json& steps) {
    fake::TableCue cue;
    cue.at = at;
    cue.count = count;
    cue.steps = steps;
    server.addCue(cue);
  }
  // Finishes the round with the hint, as the table's trustee would.
  void finishByHint() {
    ASSERT_TRUE(playRound([this](int turn) { answerByWidgets(turn * 4); }));
  }

  int tapped = 0;
  int passed = 0;
  int slid = 0;
  int hinted = 0;
  int chooserShown = 0;
};

TEST_F(GameThreeRoundTest, ClassicRoundThroughTheWidgetsToTheGameOverPanelAndPlayAgain) {
  tableConfig.seed = 5;
  enterRoom(kClassicRoom);
  // Seating: the two server seats sit left and right of the player.
  fake::ThreeTable* t = table();
  PlayerManager* players = scene()->getPlayerManager();
  const int own = t->clientChair();
  EXPECT_EQ(players->getSelfChairId(), own);
  EXPECT_EQ(players->getUserInfo(2).userId, t->player((own + 1) % 3).userId);
  EXPECT_EQ(players->getUserInfo(1).userId, t->player((own + 2) % 3).userId);
  // The deal.
  ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
  EXPECT_EQ(clientHand(), serverHand());
  EXPECT_EQ(scene()->getGameState(), GameStatus::Calling);

  ASSERT_TRUE(playRound([this](int turn) { answerByWidgets(turn); }));
  expectRoundAsServer();
  EXPECT_GT(clientPlays(), 0);
  EXPECT_GT(tapped + slid + hinted, 0);
  EXPECT_EQ(scene()->getGameState(), GameStatus::GameOver);

  // The panel fills itself 2 s later with a row per player.
  run(2.2f);
  eng::Node* panel = eng::Director::getInstance()->getRunningScene()->getChildByTag(kTagGameoverNode);
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> names;
  for (int row = 1; row <= 3; ++row) {
    eng::Node* line = drv::findByName(panel, "Node_" + std::to_string(row));
    auto* text = dynamic_cast<eng::ui::Text*>(drv::findNode(line, "Text_1"));
    if (text != nullptr) names.push_back(text->getString());
  }
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(UserData::getInstance()->beans, t->clientPlayer().beans);

  // Continue: another round at the same table.
  eng::Node* jixu = drv::findByName(panel, "jixuBtn");
  ASSERT_NE(jixu, nullptr);
  drv::tap(jixu);
  ASSERT_TRUE(runUntil([this] { return server.count("PlayAgainReq") == 1; }, 2.f));
  ASSERT_TRUE(runUntil([this] { return secondDeal(); }, 8.f));
  EXPECT_EQ(clientHand(), serverHand());
  EXPECT_FALSE(gameoverShown());
}

// A player richer than the only classic room takes: after a round there,
// continue finds no room to offer and goes back to the hall rather than
// leaving the table waiting.
TEST_F(GameThreeRoundTest, ContinueAboveTheHighestRoomsTopGoesBackToTheHall) {
  constexpr int64_t kRich = 200000;
  tableConfig.seed = 5;
  responder.rooms[fake::HallResponder::kClassic] = {{kClassicRoom, 100, 1200, 1000, 50000}};
  tableConfig.rooms = fake::TableServer::roomsOf(responder);
  tableConfig.clientBeans = kRich;
  loginBeans = kRich;
  enterRoom(kClassicRoom);
  ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
  ASSERT_TRUE(playRound([this](int turn) { answerByWidgets(turn); }));
  run(2.2f);
  ASSERT_GT(UserData::getInstance()->beans, 50000);
  eng::Node* panel = eng::Director::getInstance()->getRunningScene()->getChildByTag(kTagGameoverNode);
  ASSERT_NE(panel, nullptr);
  drv::tap(drv::findByName(panel, "jixuBtn"));
  ASSERT_TRUE(runUntil([this] { return hall() != nullptr && scene() == nullptr; }, 2.f));
  EXPECT_EQ(server.count("PlayAgainReq"), 0u);
}

TEST_F(GameThreeRoundTest, LaiziRoundByTrusteeThenPlayAgainWithTheCardsShown) {
  tableConfig.seed = 9;
  // The deal's animation ends before the first bid, so the show-cards offer waits for it.
  tableConfig.botDelayMs = 2500;
  enterRoom(kLaiziRoom);
  ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
  ASSERT_TRUE(drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn"));
  run(0.3f);
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::On);
  EXPECT_EQ(table()->trustee(table()->clientChair()), 1);
  ASSERT_TRUE(playRound(nullptr));
  expectRoundAsServer();
  EXPECT_NE(scene()->getCardManager()->getLizeLevel(), 0);
  // The end of the round turns trustee off and tells the server.
  EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);

  run(2.2f);
  eng::Node* panel = eng::Director::getInstance()->getRunningScene()->getChildByTag(kTagGameoverNode);
  ASSERT_NE(panel, nullptr);
  eng::Node* mingPai = drv::findByName(panel, "mingPaiBtn");
  ASSERT_NE(mingPai, nullptr);
  drv::tap(mingPai);
  ASSERT_TRUE(runUntil([this] { return secondDeal(); }, 8.f));
  // The show-cards offer of the new deal is answered at its end.
  EXPECT_TRUE(runUntil([this] { return table()->shown(); }, 5.f));
}

// The see-bottom-cards button of the bidding buttons spends one use: the
// server's count of uses left replaces the player's and shows on the
// button; the bottom cards then show face up in the bottom row.
TEST_F(GameThreeRoundTest, SeeingTheBottomCardsSpendsAUseAndShowsThemFaceUp) {
  tableConfig.seed = 5;
  enterRoom(kClassicRoom);
  ASSERT_TRUE(runUntil([this] { return widget(kTagCallorRobLord) != nullptr; }, 30.f));
  UserPropData::getInstance()->props[kPropSeeBottomCards] = PropItem{kPropSeeBottomCards, 7};
  scene()->getViewManager()->updatePropNum();
  auto count = [this] {
    eng::Node* buttons = widget(kTagCallorRobLord);
    eng::Node* button = buttons == nullptr ? nullptr : drv::findByName(buttons, "seeCardBtn");
    auto* label = button == nullptr ? nullptr : dynamic_cast<eng::ui::TextAtlas*>(drv::findByName(button, "AtlasLabel_count"));
    return label == nullptr ? std::string("?") : label->getString();
  };
  EXPECT_EQ(count(), "7");
  ASSERT_TRUE(tapWidget(kTagCallorRobLord, "seeCardBtn"));
  // The server allows three a round: two are left.
  ASSERT_TRUE(runUntil([] { return UserPropData::getInstance()->props[kPropSeeBottomCards].value == 2; }, 2.f));
  EXPECT_EQ(count(), "2");
  std::vector<int> bottom(table()->bottom().begin(), table()->bottom().end());
  std::sort(bottom.begin(), bottom.end());
  auto shownBottom = [this] {
    std::vector<int> out;
    OBackCards* row = scene()->getCardManager()->getBack();
    for (int i = 0; row != nullptr && i < row->getRowSize(); ++i) {
      if (PokerCard* card = row->getFront(i)) {
        if (card->isVisible()) out.push_back(card->getCardData());
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_TRUE(runUntil([&] { return shownBottom() == bottom; }, 4.f));
  // Still the player's bid: the landlord's bottom cards have not come yet.
  EXPECT_NE(widget(kTagCallorRobLord), nullptr);
}

TEST_F(GameThreeRoundTest, LaiziRoundThroughTheWidgets) {
  tableConfig.seed = 21;
  enterRoom(kLaiziRoom);
  ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
  ASSERT_TRUE(playRound([this](int turn) { answerByWidgets(turn); }));
  expectRoundAsServer();
  EXPECT_EQ(scene()->getCardManager()->getLizeLevel(), table()->laiziLevel());
}

TEST_F(GameThreeRoundTest, AReconnectMidRoundRestoresTheHandThePlayedCardsAndTheTurn) {
  tableConfig.seed = 5;
  addCue("play", 4, nlohmann::json::array({{{"closeMidFrame", true}}}));
  enterRoom(kClassicRoom);
  ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
  // Play by the hint until the link drops.
  ASSERT_TRUE(runUntil(
      [this] {
        if (widget(kTagCallorRobLord) != nullptr) tapWidget(kTagCallorRobLord, "cancleBtn");
        if (widget(kTagOutCardNode) != nullptr) hintAndPlay();
        return server.count("ReplayReq") >= 1;
      },
      90.f));
  ASSERT_TRUE(runUntil([this] { return scene()->isRestored(); }, 10.f));
  run(0.5f);
  EXPECT_EQ(clientHand(), serverHand());
  EXPECT_EQ(scene()->getCardManager()->getIsMyTurn(), table()->turnChair() == table()->clientChair());
  EXPECT_EQ(scene()->getReconnectTimes(), 0);
  finishByHint();
  expectRoundAsServer();
}

TEST_F(GameThreeRoundTest, TheServerDyingMidRoundAndComingBackLeavesTheRoundWhole) {
  tableConfig.seed = 5;
  addCue("play", 3, nlohmann::json::array({{{"die", 3000}}}));
  enterRoom(kClassicRoom);
  ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
  finishByHint();
  expectRoundAsServer();
  EXPECT_GE(server.count("c96"), 1u);
}

TEST_F(GameThreeRoundTest, GarbageAndDrippedFramesMidRoundLeaveTheRoundWhole) {
  tableConfig.seed = 5;
  addCue("play", 2, nlohmann::json::array({{{"drip", 1}}}));
  addCue("play", 6, nlohmann::json::array({{{"garbage", 64}}}));
  enterRoom(kClassicRoom);
  ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
  finishByHint();
  expectRoundAsServer(true);
  EXPECT_GE(server.count("ReplayReq"), 1u);
}

// Rounds in trustee, with the link cut mid-frame at many play counts or
// without faults. Whenever the server waits for the player to follow, the
// client's play to beat (and its wild readings) is the server's standing
// play, so no play of the client's is refused and the round ends.
class ThreeReconnectsTest : public GameThreeRoundTest {
 protected:
  static constexpr int kLastCut = 16;
  void playWithCuts(int room, uint64_t seed, int chair) { playWatched(room, seed, chair, true); }
  void playWatched(int room, uint64_t seed, int chair, bool cuts) {
    tableConfig.seed = seed;
    tableConfig.clientChair = chair;
    for (int count = 2; cuts && count <= kLastCut; ++count) addCue("play", count, nlohmann::json::array({{{"closeMidFrame", true}}}));
    enterRoom(room);
    ASSERT_TRUE(runUntil([this] { return clientHand().size() == 17u; }, 5.f));
    ASSERT_TRUE(drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn"));
    int compared = 0;
    int differing = 0;
    ASSERT_TRUE(runUntil(
        [&] {
          if (gameoverShown() || scene() == nullptr) return true;
          // Trustee goes off with every snapshot; the player turns it on again.
          if (scene()->getTrusteeStatus() == TrusteeStatus::Off && !scene()->isRoundOver()) {
            drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn");
          }
          const TableRound& round = scene()->round();
          fake::ThreeTable* t = table();
          // Compared while the server waits for the player: not after the
          // player's play has gone and the server moved on.
          const bool waiting = round.ownTurn() && scene()->getCardManager()->getIsMyTurn() &&
                               t->turnChair() == t->clientChair();
          if (!waiting || round.leads() || t->standingChair() < 0) return false;
          ++compared;
          fake::Cards shown = round.standing().cards;
          fake::Cards standing = t->standingPlay().cards;
          std::sort(shown.begin(), shown.end());
          std::sort(standing.begin(), standing.end());
          const std::vector<int> levels(round.standing().levels.begin(), round.standing().levels.end());
          if (round.standing().chair != t->standingChair() || shown != standing ||
              levels != t->standingPlay().substitutes) {
            ++differing;
          }
          return false;
        },
        600.f));
    ASSERT_NE(scene(), nullptr) << "the table was left";
    EXPECT_GT(compared, 0);
    EXPECT_EQ(differing, 0);
    if (cuts) {
      EXPECT_GE(server.count("ReplayReq"), 1u);
    }
    EXPECT_EQ(refusedActions(), 0) << describeRefusals();
    EXPECT_EQ(clientHand(), serverHand());
  }
};

TEST_F(ThreeReconnectsTest, AClassicRoundInTrusteeAtChair0) { playWithCuts(kClassicRoom, 4, 0); }
TEST_F(ThreeReconnectsTest, AnotherClassicRoundInTrusteeAtChair0) { playWithCuts(kClassicRoom, 7, 0); }
TEST_F(ThreeReconnectsTest, AClassicRoundInTrusteeAtChair2) { playWithCuts(kClassicRoom, 8, 2); }
// Without any fault: the landlord often leads while the wild rank is still
// being revealed; those plays are read with their wild readings too.
TEST_F(ThreeReconnectsTest, ALaiziRoundInTrusteeWithoutFaults) { playWatched(kLaiziRoom, 4, 2, false); }
TEST_F(ThreeReconnectsTest, AnotherLaiziRoundInTrusteeWithoutFaults) { playWatched(kLaiziRoom, 24, 2, false); }
TEST_F(ThreeReconnectsTest, AThirdLaiziRoundInTrusteeWithoutFaults) { playWatched(kLaiziRoom, 33, 0, false); }
TEST_F(ThreeReconnectsTest, ALaiziRoundInTrusteeAtChair0) { playWithCuts(kLaiziRoom, 21, 0); }
TEST_F(ThreeReconnectsTest, ALaiziRoundInTrusteeAtChair2) { playWithCuts(kLaiziRoom, 9, 2); }

}  // namespace
}  // namespace three_test
