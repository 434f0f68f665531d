// The three-player table's reading of the round, message by message: the
// play to beat after a snapshot, the wild level from the server's notice,
// refusals, and messages that do not decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/SceneManagerNode.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "engine/core/NotificationCenter.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "rules/DdzCard.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableRound.h"
#include "table/views/CardManager.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/ThreeMessagesFixture.h"
#include "tools/fakeserver/TableTalk.h"
#include "tools/fakeserver/ThreeTableMessages.h"

namespace three_test {
namespace {

constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
using fake::ThreeTableMessages;

constexpr int kCallLevel = 3;
constexpr int kRefused = 1;
// Longer than the laizi reveal takes.
constexpr float kRevealSeconds = 4.f;

// A hand with no bomb, no joker and none of the wild ranks below (6, 7,
// 9): 3, 4, 5 5 5, 8, 10 10, J J J, Q Q, K, A A, 2.
const fake::Cards kNoBombHand{3, 17, 5, 18, 31, 8, 10, 23, 11, 24, 37, 12, 25, 13, 1, 40, 2};

std::vector<int> ints(const std::vector<signed char>& values) { return std::vector<int>(values.begin(), values.end()); }

class ThreeRoundReadingTest : public ThreeMessagesFixture {
 protected:
  const TableRound& round() const { return scene()->round(); }
  // The landlord at the chair after the player; bidding over.
  void lordAtNextChair() {
    deal();
    postAction(ThreeTableMessages::order(chair(1), kCallLevel, false, chair(1), 1));
    postAction(ThreeTableMessages::showBeneath(chair(1), {12, 25, 38}, 1, 1));
  }
  void refuse() {
    auto answer = std::make_unique<QzDataX>();
    answer->PutInt(K(-198), kRefused);
    SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgGameActionResp, ScenePayload::ofRecord(std::move(answer)));
    run(0.05f);
  }
  size_t snapshotsAsked() const { return server.count("ReplayReq"); }
  size_t returnBeansShown() const {
    return static_cast<size_t>(std::count_if(dialogs.calls.begin(), dialogs.calls.end(), [](const std::string& call) {
      return call.rfind("addReturnCoinLayer(", 0) == 0;
    }));
  }
};

// Both other chairs played in the trick; the snapshot draws them in chair
// order, but the play to beat is the standing chair's, whichever is drawn last.
TEST_F(ThreeRoundReadingTest, TheSnapshotRestoresThePlayOfTheStandingChairToBeat) {
  const int standing = std::max(chair(1), chair(2));
  const int earlier = std::min(chair(1), chair(2));
  struct Case {
    const char* name;
    int wild;
    fake::Cards play;
    std::vector<int> levels;
    int type;
    std::vector<int> hint;
  };
  // A pair of kings is beaten by the aces; a soft bomb of tens (7 wild as a
  // 10) by nothing in the hand.
  for (const Case& c : {Case{"pair", 0, {13, 26}, {}, DdzCardType::Pair, {1, 40}},
                        Case{"soft bomb", 5, {7, 10, 36, 49}, {8}, DdzCardType::BombMix, {}}}) {
    SCOPED_TRACE(c.name);
    fake::ThreeSnapshot s = ownLeadSnapshot(kNoBombHand);
    s.standingChair = standing;
    s.laiziLevel = c.wild;
    s.seats[standing].lastPlay = c.play;
    s.seats[standing].substitutes = c.levels;
    s.seats[earlier].lastPlay = {4, 17};
    postAction(ThreeTableMessages::snapshot(s));
    EXPECT_EQ(round().standing().chair, standing);
    EXPECT_EQ(round().standing().cards, c.play);
    EXPECT_EQ(ints(round().standing().levels), c.levels);
    EXPECT_EQ(round().standing().type, c.type);
    EXPECT_TRUE(round().ownTurn());
    EXPECT_FALSE(round().leads());
    EXPECT_EQ(round().wildLevel(), c.wild);
    // The table's last play is the standing one too.
    std::vector<signed char> last;
    scene()->getCardManager()->getLastOutCard(last);
    EXPECT_EQ(last, c.play);
    // The hint answers the standing play, or finds nothing.
    std::vector<DdzCard> found;
    scene()->hintCandidates(false, found);
    if (c.hint.empty()) {
      EXPECT_TRUE(found.empty());
    } else {
      ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
      EXPECT_EQ(raised(), c.hint);
    }
  }
}

// A refusal asks for the snapshot once; refused again in the same turn the
// table waits for the server, and a new turn may ask again.
TEST_F(ThreeRoundReadingTest, ASecondRefusalInTheSameTurnWaitsForTheServer) {
  postAction(ThreeTableMessages::snapshot(ownLeadSnapshot(kNoBombHand)));
  const size_t asked = snapshotsAsked();
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
    ASSERT_TRUE(press(kTagOutCardNode, "okBtn"));
    run(0.1f);
    refuse();
    run(0.5f);
    EXPECT_EQ(snapshotsAsked(), asked + 1);
    // The server's snapshot: the same turn again.
    postAction(ThreeTableMessages::snapshot(ownLeadSnapshot(kNoBombHand)));
  }
  // The server moves the round on; the next turn's refusal asks again.
  postAction(ThreeTableMessages::giveCard(chair(1), own, false, {3}, 1, false, {}));
  postAction(ThreeTableMessages::giveCard(chair(2), chair(1), false, {}, 1, false, {}));
  postAction(ThreeTableMessages::giveCard(own, chair(2), true, {}, 1, false, {}));
  ASSERT_TRUE(round().ownTurn());
  ASSERT_TRUE(round().leads());
  ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
  ASSERT_TRUE(press(kTagOutCardNode, "okBtn"));
  run(0.1f);
  refuse();
  run(0.5f);
  EXPECT_EQ(snapshotsAsked(), asked + 2);
}

// A refused play's cards go back into the hand, which the server still
// holds them in: at the first refusal and at a second one in the turn, when
// the table waits; a play the server then makes for the seat comes off it.
TEST_F(ThreeRoundReadingTest, ARefusedPlaysCardsGoBackIntoTheHand) {
  postAction(ThreeTableMessages::snapshot(ownLeadSnapshot(kNoBombHand)));
  const std::vector<int> full = clientHand();
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
    ASSERT_TRUE(press(kTagOutCardNode, "okBtn"));
    run(0.1f);
    ASSERT_LT(clientHand().size(), full.size());
    refuse();
    EXPECT_EQ(clientHand(), full);
    if (attempt == 0) postAction(ThreeTableMessages::snapshot(ownLeadSnapshot(kNoBombHand)));
  }
  // The server's clock runs out and it plays the two for the seat.
  constexpr CardSeq kTwo = 2;
  postAction(ThreeTableMessages::giveCard(chair(1), own, false, {kTwo}, 1, false, {}));
  std::vector<int> expected = full;
  expected.erase(std::find(expected.begin(), expected.end(), kTwo));
  EXPECT_EQ(clientHand(), expected);
}

// The server plays for the seat before the seat's own play reaches it: the
// play sent goes back into the hand, the server's comes off, and the late
// refusal changes nothing.
TEST_F(ThreeRoundReadingTest, APlayTheServerMadeInsteadOfTheOneSentIsTheHandsPlay) {
  postAction(ThreeTableMessages::snapshot(ownLeadSnapshot(kNoBombHand)));
  const std::vector<int> full = clientHand();
  ASSERT_TRUE(press(kTagOutCardNode, "tipBtn"));
  ASSERT_TRUE(press(kTagOutCardNode, "okBtn"));
  run(0.1f);
  std::vector<int> sentCards;
  const std::vector<int> left = clientHand();
  std::set_difference(full.begin(), full.end(), left.begin(), left.end(), std::back_inserter(sentCards));
  ASSERT_FALSE(sentCards.empty());
  // A card the seat did not send.
  CardSeq served = 0;
  for (int card : left) {
    if (card != sentCards.front()) {
      served = static_cast<CardSeq>(card);
      break;
    }
  }
  postAction(ThreeTableMessages::giveCard(chair(1), own, false, {served}, 1, false, {}));
  std::vector<int> expected = full;
  expected.erase(std::find(expected.begin(), expected.end(), served));
  EXPECT_EQ(clientHand(), expected);
  refuse();
  EXPECT_EQ(clientHand(), expected);
}

// The landlord leads a soft bomb while the wild rank is still being
// revealed, in a first round and in a later one whose last wild rank was
// another: the play is read with its substitute from the notice on, and the
// hint finds nothing to beat it.
TEST_F(ThreeRoundReadingTest, PlaysDuringTheWildRankRevealAreReadWithTheNoticesLevel) {
  struct Case {
    const char* name;
    int previousWild;
    fake::Cards lead;
    std::vector<int> levels;
    int wild;
  };
  // 7 10 10 10 with 7 wild; 3 3 3 6 with 6 wild standing for a 3.
  for (const Case& c : {Case{"first round", 0, {7, 10, 23, 36}, {8}, 5},
                        Case{"after a round with another wild rank", 7, {3, 16, 29, 6}, {1}, 4}}) {
    SCOPED_TRACE(c.name);
    hand = kNoBombHand;
    if (c.previousWild != 0) {
      lordAtNextChair();
      postAction(ThreeTableMessages::laiziLevel(c.previousWild));
      run(kRevealSeconds);
      ASSERT_EQ(scene()->getCardManager()->getLizeLevel(), c.previousWild);
    }
    lordAtNextChair();
    EXPECT_EQ(round().wildLevel(), 0);
    postAction(ThreeTableMessages::laiziLevel(c.wild));
    EXPECT_EQ(round().wildLevel(), c.wild);
    postAction(ThreeTableMessages::giveCard(chair(2), chair(1), false, c.lead, 1, true, c.levels));
    postAction(ThreeTableMessages::giveCard(own, chair(2), false, {}, 1, true, {}));
    EXPECT_EQ(ints(round().standing().levels), c.levels);
    EXPECT_EQ(round().standing().type, DdzCardType::BombMix);
    EXPECT_TRUE(round().ownTurn());
    std::vector<DdzCard> found;
    EXPECT_EQ(scene()->hintCandidates(false, found), 0);
    // Nothing bigger: the short clock's prompt, the hand untouchable.
    EXPECT_TRUE(prompt(0));
    run(kRevealSeconds);
  }
}

// Messages cut short, to their type byte or by their last byte, are
// dropped before they change anything: the hand, the landlord, the turn,
// the play to beat, the multiple, the round's state.
TEST_F(ThreeRoundReadingTest, MessagesThatDoNotDecodeChangeNothing) {
  lordAtNextChair();
  postAction(ThreeTableMessages::giveCard(chair(2), chair(1), false, {4, 17}, 2, false, {}));
  postAction(ThreeTableMessages::giveCard(own, chair(2), false, {}, 2, false, {}));
  ASSERT_TRUE(round().ownTurn());
  fake::ThreeSnapshot snapshot = ownLeadSnapshot({3, 16});
  const std::vector<fake::SeatCards> seats{{0, {}}, {1, {5}}, {2, {6, 7}}};
  struct Case {
    const char* name;
    std::string whole;
  };
  const std::vector<Case> cases{
      {"deal", ThreeTableMessages::deal({1, 2, 3}, own)},
      {"order", ThreeTableMessages::order(own, 4, true, chair(1), 8)},
      {"bottom cards", ThreeTableMessages::showBeneath(own, {9, 22, 35}, 2, 8)},
      {"play", ThreeTableMessages::giveCard(chair(1), own, false, {1, 14}, 8, false, {})},
      {"round over", ThreeTableMessages::finishRound(seats, true, 8)},
      {"snapshot", ThreeTableMessages::snapshot(snapshot)},
      {"trustee", ThreeTableMessages::trustee(own, 1)},
      {"wild rank", ThreeTableMessages::laiziLevel(5)},
  };
  const int handBefore = scene()->getCardManager()->getHandCardNum();
  const int multipleBefore = scene()->getTotalMultiple();
  for (const Case& c : cases) {
    for (size_t cut : {size_t{1}, c.whole.size() - 1}) {
      SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(cut));
      ASSERT_LT(cut, c.whole.size());
      postAction(c.whole.substr(0, cut));
      EXPECT_EQ(scene()->getCardManager()->getHandCardNum(), handBefore);
      EXPECT_EQ(scene()->getGameState(), GameStatus::Playing);
      EXPECT_EQ(scene()->getPlayerManager()->getLordChair(), chair(1));
      EXPECT_EQ(round().lordChair(), chair(1));
      EXPECT_EQ(round().turnChair(), own);
      EXPECT_EQ(round().standing().chair, chair(1));
      EXPECT_EQ(round().wildLevel(), 0);
      EXPECT_EQ(scene()->getTotalMultiple(), multipleBefore);
      EXPECT_EQ(scene()->getTrusteeStatus(), TrusteeStatus::Off);
    }
  }
  // Whole, the round goes on from the same reading.
  postAction(ThreeTableMessages::giveCard(chair(1), own, false, {}, 2, false, {}));
  EXPECT_EQ(round().turnChair(), chair(1));
}

// The game over of the last round is over with the next deal: a
// return-beans offer in the new round waits for its own game over.
TEST_F(ThreeRoundReadingTest, AfterTheNextDealAReturnBeansOfferWaitsForItsGameOver) {
  dialogs.record(DialogLoader::addReturnCoinLayer);
  deal();
  eng::NotificationCenter::getInstance().postNotification(table_events::kGameOver);
  deal();
  ASSERT_EQ(scene()->getGameState(), GameStatus::Calling);
  ASSERT_GT(server.sessionCount(), 0u);
  server.push(*server.session(server.sessionCount() - 1), "RecommendGoodsNotify", fake::TableTalk::offer(1706).get());
  run(0.1f);
  EXPECT_EQ(returnBeansShown(), 0u);
  EXPECT_TRUE(scene()->isOfferPending());
  eng::NotificationCenter::getInstance().postNotification(table_events::kGameOver);
  EXPECT_EQ(returnBeansShown(), 1u);
}

// A table information whose chairs leave the player no seat is dropped
// before the table is reset or takes its room and table.
TEST_F(ThreeRoundReadingTest, TableInformationWithBadChairsResetsNothing) {
  deal();
  UserData* user = UserData::getInstance();
  const int room = user->roomId;
  const int tableId = user->tableId;
  auto info = std::make_unique<QzDataX>();
  info->PutInt(K(-198), 0);
  info->PutInt(K(-298), room + 7);
  info->PutInt(K(-297), tableId + 7);
  std::vector<std::unique_ptr<IDataX>> players;
  std::vector<IDataX*> raw;
  // Three players on three chairs: none free.
  for (int chairId = 0; chairId < 3; ++chairId) {
    auto p = std::make_unique<QzDataX>();
    p->PutInt64(K(-399), 900 + chairId);
    p->PutShort(K(-296), static_cast<int16_t>(chairId));
    raw.push_back(p.get());
    players.push_back(std::move(p));
  }
  info->PutDataXArray(K(-390), raw.data(), static_cast<int>(raw.size()), false);
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgTableInfo, ScenePayload::ofRecord(std::move(info)));
  run(0.1f);
  EXPECT_EQ(user->roomId, room);
  EXPECT_EQ(user->tableId, tableId);
  EXPECT_EQ(scene()->getCardManager()->getHandCardNum(), 17);
  EXPECT_EQ(scene()->getGameState(), GameStatus::Calling);
  EXPECT_EQ(scene()->getPlayerManager()->getSelfChairId(), own);
  EXPECT_EQ(round().ownChair(), own);
}

}  // namespace
}  // namespace three_test
