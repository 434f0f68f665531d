/*
 * Exercises the object that joins the hand, the bottom cards, the played cards and the open hands
 * of one table. A test builds the manager on the fixture's layer for three or four players, makes
 * calls as the table would, and reads the result from the manager's getters or straight from the
 * view it passed the call to. The recurring subjects are the seats' card counts, the record of the
 * last play, and which inputs are clamped, ignored or taken as a pass. The rule check functions
 * are installed before a manager exists and cleared after it has gone.
 */
#include "table/views/CardManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/state/AppGlobals.h"
#include "engine/ui/Label.h"
#include "net/link/SceneMessages.h"
#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"
#include "table/views/HandCards.h"
#include "table/views/OBackCards.h"
#include "table/views/OBrightCards.h"
#include "table/views/OOutCards.h"
#include "table/views/PokerCard.h"
#include "tests/table/views/TableViewTest.h"
#include "tools/driver/Driver.h"

namespace {

class CardManagerTest : public eng::test::TableViewTest {
 protected:
  // The base fixture comes first because it provides the layer that the manager is built on.
  void SetUp() override {
    TableViewTest::SetUp();
    initcheckDDZFunc();
    initcheckDDZLZFunc();
  }
  void TearDown() override {
    // The teardown runs in reverse: the manager takes its views off the layer while the layer and
    // the check functions still exist.
    cards.reset();
    ClearCheckFunc();
    TableViewTest::TearDown();
  }
  CardManager& make(bool four = false) {
    // The new manager is built before the assignment destroys the old one, so for a moment both
    // have views on the layer. References from an earlier make() dangle afterwards.
    cards = std::make_unique<CardManager>(layer, four);
    return *cards;
  }
  int shownOut(SeatType seat) const {
    int n = 0;
    // Adds the visibility flags as 0 or 1, since the pool also holds cards that are currently
    // hidden.
    for (PokerCard* c : cards->getOut()->getPool(seat)) n += c->isVisible();
    return n;
  }
  std::vector<int> lastPlay() const {
    std::vector<signed char> v;
    cards->getLastOutCard(v);
    // Widened to int so that comparisons take plain number lists and failures print numbers
    // instead of characters.
    return std::vector<int>(v.begin(), v.end());
  }
  std::unique_ptr<CardManager> cards;
};

// The child order is fixed as hand, bottom cards, played cards, open hands. They share z order 1,
// so z order alone does not separate them. A fresh manager has no landlord, which reads as -1.
TEST_F(CardManagerTest, ViewsJoinTheLayerInOrderAndLeaveWithTheManager) {
  make();
  const auto& kids = layer->getChildren();
  ASSERT_EQ(kids.size(), 4u);
  EXPECT_EQ(kids[0], cards->getHand());
  EXPECT_EQ(kids[1], cards->getBack());
  EXPECT_EQ(kids[2], cards->getOut());
  EXPECT_EQ(kids[3], cards->getBright());
  for (eng::Node* k : kids) EXPECT_EQ(k->getLocalZOrder(), 1);
  EXPECT_EQ(cards->getLordSeatType(), -1);
  EXPECT_FALSE(cards->getIsNewTurn());
  // Destroying the manager must empty the layer, or the views would outlive the object that drives
  // them.
  cards.reset();
  EXPECT_TRUE(layer->getChildren().empty());
}

// The count given to the seats follows the table kind: the four-player half also passes 17 cards,
// yet expects 25 at each of its seats. Seat 3 of a three-player table reads 0.
TEST_F(CardManagerTest, DealSetsTheSeatsCounts) {
  make();
  const std::vector<signed char> hand(17, 3);
  cards->dealHandCards(hand.data(), 17);
  for (int s = 0; s < 3; ++s) EXPECT_EQ(cards->getLeftCardNum(s), 17);
  EXPECT_EQ(cards->getLeftCardNum(3), 0);
  make(true);
  cards->dealHandCards(hand.data(), 17);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(cards->getLeftCardNum(s), 25);
}

// No deal comes first, so the landlord's count is set outright and not added to an earlier one: 17
// + 3 = 20 at three players, 25 + 8 = 33 at four.
TEST_F(CardManagerTest, LandlordSeatTakesTheBottomCardsCount) {
  make();
  cards->setLordSeatType(1);
  EXPECT_EQ(cards->getLeftCardNum(1), 20);
  EXPECT_EQ(cards->getHand()->getCounter(1)->getString(), "20");
  const signed char hand[] = {3, 4};
  cards->setHandCards(hand, 2);
  cards->setSelectedCards(hand, 1, true);
  // Taking the landlord away lowers the selected card but leaves seat 1 with its count of 20.
  cards->setLordSeatType(-1);
  std::vector<signed char> sel;
  cards->getSelectedCards(sel);
  EXPECT_TRUE(sel.empty());
  EXPECT_EQ(cards->getLeftCardNum(1), 20);
  make(true);
  cards->setLordSeatType(3);
  EXPECT_EQ(cards->getLeftCardNum(3), 33);
}

// Seat 2 goes from 17 to 12 with a five-card play. A pass then changes what is on the table but
// neither the count nor the record, so the next player still has a play to beat.
TEST_F(CardManagerTest, PlaysLowerTheCountAndRecordThePlay) {
  make();
  cards->setLeftCardNum(2, 17);
  const signed char straight[] = {3, 4, 5, 6, 7};
  cards->showOutCards(2, straight, 5, false, nullptr, 0);
  EXPECT_EQ(cards->getLeftCardNum(2), 12);
  EXPECT_EQ(lastPlay(), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(shownOut(2), 5);
  // A pass hides the seat's play, keeps the record, lowers nothing.
  cards->showOutCards(2, straight, 0, false, nullptr, 0);
  EXPECT_EQ(shownOut(2), 0);
  EXPECT_EQ(cards->getLeftCardNum(2), 12);
  EXPECT_EQ(lastPlay().size(), 5u);
  // The player's own pass shows and hides nothing.
  cards->showOutCards(0, straight, 5, false, nullptr, 0);
  cards->showOutCards(0, straight, 0, false, nullptr, 0);
  EXPECT_EQ(shownOut(0), 5);
  // Seat 1 has no count yet. Subtracting -2 would raise it to 2, so 0 shows that a negative count
  // is not used in the sum.
  cards->showOutCards(1, straight, -2, false, nullptr, 0);
  EXPECT_EQ(cards->getLeftCardNum(1), 0);
}

// The array form tells no play (a negative count, a count with no array)
// from a pass (a count of 0), which hides the seat's last play.
TEST_F(CardManagerTest, TheArrayFormsBadCountsShowNothingAndAPassHides) {
  const signed char before[] = {3, 4, 5};
  const signed char play[] = {9, 10};
  // One row of the table: the array and count to play, then the cards left visible at the seat and
  // the seat's count afterwards.
  struct Case {
    const char* name;
    const signed char* cards;
    int n;
    int shown;
    int left;
  };
  const Case cases[] = {
      {"negative count", play, -2, 3, 14},
      {"count with no array", nullptr, 2, 3, 14},
      {"pass", play, 0, 0, 14},
      {"pass with no array", nullptr, 0, 0, 14},
      {"play", play, 2, 2, 12},
  };
  for (const Case& c : cases) {
    // A fresh manager for each row keeps counts and the recorded play from carrying over.
    make();
    cards->setLeftCardNum(1, 17);
    // The earlier three-card play brings the count from 17 to 14. A row that shows 3 has left it
    // alone, a row that shows 0 has hidden it, and the real play ends at 14 - 2 = 12.
    cards->showOutCards(1, CardSpan(before));
    cards->showOutCards(1, c.cards, c.n, true, nullptr, 0);
    EXPECT_EQ(shownOut(1), c.shown) << c.name;
    EXPECT_EQ(cards->getLeftCardNum(1), c.left) << c.name;
    // The record has two cards just for the real play; in the other rows it keeps the earlier
    // three, even after a pass has hidden them.
    EXPECT_EQ(lastPlay().size(), c.shown == 2 ? 2u : 3u) << c.name;
  }
}

TEST_F(CardManagerTest, SpanPlaysCarryTheirReplaceLevels) {
  make();
  cards->setLeftCardNum(2, 17);
  // A span with a negative count is a pass, unlike the array form.
  const signed char five[] = {5};
  cards->showOutCards(2, std::vector<signed char>{3, 4});
  // The two-card play took the count from 17 to 15, and the pass leaves it there although the span
  // points at a real card.
  cards->showOutCards(2, CardSpan(five, -1));
  EXPECT_EQ(shownOut(2), 0);
  EXPECT_EQ(cards->getLeftCardNum(2), 15);
  // Level 5 is the level of the sevens, so the 7 below is a wild card. It must be set before the
  // play that relies on it.
  cards->setLizeLevel(5);
  // The wild 7 (seq 7) stands for a 4 in a pair with the 4.
  cards->showOutCards(2, std::vector<signed char>{7, 4}, std::vector<signed char>{2});
  // Starts false, so the test also fails when no visible 7 is found in the seat's pool.
  bool wildShown = false;
  for (PokerCard* c : cards->getOut()->getPool(2))
    if (c->isVisible() && c->getCardData() == 7) wildShown = c->getLizeReplaceLevel() == 2;
  EXPECT_TRUE(wildShown);
}

// Eight fronts are filled whatever the length of the input: three cards leave five zeros, and of
// ten cards the 9 and 10 are dropped.
TEST_F(CardManagerTest, FourPlayerBottomRowTakesTheFirstEightPaddedWithNoCard) {
  struct Case {
    const char* name;
    std::vector<signed char> given;
    std::vector<signed char> shown;  // the row's fronts, sorted
  };
  const Case cases[] = {
      {"none", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"three", {3, 4, 5}, {0, 0, 0, 0, 0, 3, 4, 5}},
      {"eight", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  make(true);
  for (const Case& c : cases) {
    cards->showBackCards4P(c.given, false);
    std::vector<signed char> row;
    for (int i = 0; i < 8; ++i) row.push_back(cards->getBack()->getFront(i)->getCardData());
    // Sorting takes the order on the table out of the comparison and puts the padding zeros first.
    std::sort(row.begin(), row.end());
    EXPECT_EQ(row, c.shown) << c.name;
  }
}

// Here -1 stands for a seat that could not be mapped. A play from it clears the table for every
// seat but must not be charged to a real one.
TEST_F(CardManagerTest, SeatsTheServerCannotMapChangeNoCount) {
  make();
  for (int s = 0; s < 3; ++s) cards->setLeftCardNum(s, 17);
  const signed char play[] = {3, 4, 5, 6, 7};
  cards->showOutCards(1, play, 5, false, nullptr, 0);
  cards->showOutCards(-1, play, 5, false, nullptr, 0);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(shownOut(s), 0) << s;  // every played card cleared
  EXPECT_EQ(cards->getLeftCardNum(1), 12);
  EXPECT_EQ(cards->getLeftCardNum(0), 17);
  EXPECT_EQ(cards->getLeftCardNum(2), 17);
  // Both the landlord and the playing seat are -1 at this point, so a bare equality test would
  // count this as a landlord play.
  EXPECT_EQ(cards->getLordOutCardTimes(), 0);  // no landlord (-1) is not the unknown seat
  cards->showOutCards(3, play, 5, false, nullptr, 0);  // no seat 3 at three players
  // The list has the unknown seat, the first index past a three-player table, the first past a
  // four-player table, and a far negative one.
  for (SeatType bad : {-1, 3, 4, -7}) {
    cards->setLeftCardNum(bad, 9);
    cards->reduceLeftCardNum(bad, 2);
    cards->increaseLeftCardNum(bad, 2);
    cards->updateLeftCardNum(bad);
    cards->setLeftCardNumVisible(bad, true);
    // Reads 0 and not 9, so the value set a few lines above was stored nowhere that this seat can
    // read.
    EXPECT_EQ(cards->getLeftCardNum(bad), 0);
    cards->showResultCards(bad, play, 5);
    cards->setBrightCards(play, 5, bad, false);
  }
  // Asking to show a bad seat's counter must not turn on the counter of a real seat.
  for (int s = 0; s < 3; ++s) EXPECT_FALSE(cards->getHand()->getCounter(s)->isVisible());
  EXPECT_EQ(cards->getLeftCardNum(2), 17);
}

// Counts stay within 0 to 40: 120 becomes 40, 40 - 90 stops at 0, and 3 more gives 3. The label in
// the hand view follows the stored number.
TEST_F(CardManagerTest, CountsAreKeptWithinTheHand) {
  make();
  cards->setLeftCardNum(1, 120);
  EXPECT_EQ(cards->getLeftCardNum(1), 40);
  cards->reduceLeftCardNum(1, 90);
  EXPECT_EQ(cards->getLeftCardNum(1), 0);
  cards->increaseLeftCardNum(1, 3);
  EXPECT_EQ(cards->getLeftCardNum(1), 3);
  EXPECT_EQ(cards->getHand()->getCounter(1)->getString(), "3");
  // A play longer than the limit is cut to 40 both on the table and in the record, even though the
  // seat has 3 cards left by its count.
  std::vector<signed char> many(70, 5);
  cards->showOutCards(1, many.data(), 70, false, nullptr, 0);
  EXPECT_EQ(shownOut(1), 40);
  EXPECT_EQ(lastPlay().size(), 40u);
}

// Two of the three plays come from landlord seat 2, so the count is 2. Clearing the played cards
// also resets this count and the landlord seat, so a landlord needed later must be set again.
TEST_F(CardManagerTest, LandlordPlayCountAndClearing) {
  make();
  cards->setLordSeatType(2);
  const signed char play[] = {9};
  cards->showOutCards(2, play, 1, false, nullptr, 0);
  cards->showOutCards(1, play, 1, false, nullptr, 0);
  cards->showOutCards(2, play, 1, false, nullptr, 0);
  EXPECT_EQ(cards->getLordOutCardTimes(), 2);
  cards->clearAllOutCards();
  EXPECT_EQ(cards->getLordOutCardTimes(), 0);
  EXPECT_EQ(cards->getLordSeatType(), -1);
  EXPECT_EQ(shownOut(2), 0);
  cards->addLordOutCardTimes();
  // Setting replaces the value: the result is 5, not 6 after the addition before it.
  cards->setLordOutCardTimes(5);
  EXPECT_EQ(cards->getLordOutCardTimes(), 5);
}

TEST_F(CardManagerTest, HandOperationsAndTheirMessages) {
  make();
  const signed char hand[] = {3, 4, 5};
  cards->setHandCards(hand, 3);
  // Drops what building the hand has posted, so that the exact comparison below sees one message.
  takeMessages();
  cards->setSelectedCards(hand, 0, true);  // nothing changes: 2057 all the same
  drv::runFrames(1);
  EXPECT_EQ(messageIds(), std::vector<int>{kSceneMsgSelectionChanged});
  // The answer is true for an empty play, and in the next line for cards 1 and 2, which this hand
  // does not hold.
  EXPECT_TRUE(cards->checkSelfOutCardsSucc(hand, 0));
  EXPECT_TRUE(cards->checkSelfOutCardsSucc(std::vector<signed char>{1, 2}));
  cards->setIsNewTurn(true);
  // The manager's new-turn flag reaches the hand under another name, as its first-user flag.
  EXPECT_TRUE(cards->getHand()->getIsFirstUser());
  cards->setIsMyTurn(true);
  EXPECT_TRUE(cards->getIsMyTurn());
  cards->addHandCards(std::vector<signed char>{9}, false);
  EXPECT_EQ(cards->getHandCardNum(), 4);
  // Adding no cards leaves touch on even with the last argument true, whereas really added cards
  // pause it for a while.
  cards->addHandCards(hand, 0, true);
  EXPECT_TRUE(cards->getHand()->acceptsTouches());
  cards->setSelectedCards(std::vector<signed char>{9}, true);
  // The 9 is selected when it is removed, so it must leave the selection too. Of 3, 4, 5 and 9 the
  // hand keeps 5 and 3, higher card first.
  cards->rmvHandCards(std::vector<signed char>{4, 9});
  std::vector<signed char> left, sel;
  cards->getHandCards(left);
  cards->getSelectedCards(sel);
  EXPECT_EQ(left, (std::vector<signed char>{5, 3}));
  EXPECT_TRUE(sel.empty());
  cards->setHandCardTouchable(false);
  EXPECT_FALSE(cards->getHand()->acceptsTouches());
  cards->clearHandCards();
  EXPECT_EQ(cards->getHandCardNum(), 0);
}

TEST_F(CardManagerTest, BottomCardsAndTheLaiziLevel) {
  make();
  const signed char bottom[] = {3, 4, 5};
  cards->showBackCards(bottom, false, 3);
  EXPECT_TRUE(cards->getBack()->getFront(0)->isVisible());
  EXPECT_EQ(cards->getBack()->getMultiLabel()->getString(), "3");
  // Level 14 brings up no wild card, while level 5 shows one with the face 7.
  cards->showLizeLevel(14, false);
  EXPECT_FALSE(cards->getBack()->getLizeCard()->isVisible());
  cards->showLizeLevel(5, false);
  EXPECT_TRUE(cards->getBack()->getLizeCard()->isVisible());
  EXPECT_EQ(cards->getBack()->getLizeCard()->getCardData(), 7);
  cards->clearBackCards();
  EXPECT_FALSE(cards->getBack()->getLizeCard()->isVisible());
  EXPECT_FALSE(cards->getBack()->getMultiBadge()->isVisible());
  cards->setBackCardsVisible(false);
  EXPECT_FALSE(cards->getBack()->isVisible());
  // The place is read before the first move. The row rises by 83 and must return to this exact
  // point, and it moves although it is hidden.
  const eng::Vec2 at = cards->getBack()->getPosition();
  cards->moveBackCard(true);
  drv::advance(0.45f);
  EXPECT_EQ(cards->getBack()->getPosition(), at + eng::Vec2(0, 83));
  cards->moveBackCard(false);
  drv::advance(0.45f);
  EXPECT_EQ(cards->getBack()->getPosition(), at);

  // A level that cannot be wild is stored as 0. A valid one is handed on to both the hand and the
  // played cards, which must agree on it.
  cards->setLizeLevel(15);
  EXPECT_EQ(cards->getLizeLevel(), 0);
  cards->setLizeLevel(5);
  EXPECT_EQ(cards->getHand()->getLizeLevel(), 5);
  EXPECT_EQ(cards->getOut()->getLizeLevel(), 5);
  std::vector<DdzCard> readings(2);
  cards->setLizeCandidates(readings);
  EXPECT_EQ(cards->getLizeCandidates().size(), 2u);
  cards->clearLizeCandidates();
  EXPECT_TRUE(cards->getLizeCandidates().empty());
}

// Checks the positions that the sorted comparison above cannot see: 3, 4, 5 puts the 5 at front 0
// and the 3 at front 2, with the padding from front 3 on.
TEST_F(CardManagerTest, FourPlayerBottomRowFromAShortVector) {
  make(true);
  cards->showBackCards4P(std::vector<signed char>{3, 4, 5}, false);
  OBackCards* back = cards->getBack();
  EXPECT_EQ(back->getFront(0)->getCardData(), 5);
  EXPECT_EQ(back->getFront(2)->getCardData(), 3);
  EXPECT_EQ(back->getFront(3)->getCardData(), 0);  // missing entries are no card
}

TEST_F(CardManagerTest, ShownHandsAndGameOverHandsHideTheSeatsCounter) {
  make();
  cards->setLeftCardNumVisible(1, true);
  cards->setLeftCardNumVisible(2, true);
  const signed char open[] = {3, 4, 5};
  // The last argument decides about the counter: true leaves it visible next to the open hand,
  // false hides it.
  cards->setBrightCards(open, 3, 1, true);
  EXPECT_TRUE(cards->getHand()->getCounter(1)->isVisible());
  cards->setBrightCards(open, 3, 1, false);
  EXPECT_FALSE(cards->getHand()->getCounter(1)->isVisible());
  EXPECT_TRUE(cards->getIsBrighting(1));
  const signed char played[] = {3};
  // Taking the 3 out and putting it back ends at three cards again, so removal and adding balance.
  cards->rmvBrightCards(played, 1, 1);
  cards->addBrightCards(played, 1, 1);
  EXPECT_EQ(cards->getBright()->getCards(1).size(), 3u);
  cards->clrBrightCards(1);
  EXPECT_FALSE(cards->getIsBrighting(1));
  // The game-over cards appear among the seat's played cards, and its counter is hidden as they
  // already show what is left.
  cards->showResultCards(2, std::vector<signed char>{9, 10});
  EXPECT_FALSE(cards->getHand()->getCounter(2)->isVisible());
  EXPECT_EQ(shownOut(2), 2);
}

}  // namespace
