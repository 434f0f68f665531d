/*
 * Drives the player's hand of cards with simulated touches and frames and checks its layout,
 * selection, effects and deal. A test creates a hand on the layer, fills it with card codes, then
 * taps, slides or advances time and reads back positions, masks, raised cards and posted messages.
 * The hand sorts and lays out whatever it is given, so card indexes below mean places from the
 * left and not places in the input. Messages collect until taken, so a test that counts them first
 * has to drop those of its setup. The timed parts, the deal and the pause after added cards, are
 * measured in frames.
 */
#include "table/views/HandCards.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/state/AppGlobals.h"
#include "net/link/SceneMessages.h"
#include "app/state/SkeletonHelper.h"
#include "engine/FileUtils.h"
#include "engine/IntervalActions.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteBatchNode.h"
#include "engine/core/NotificationCenter.h"
#include "rules/CardCheck.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewEvents.h"
#include "tests/table/views/TableViewTest.h"
#include "tools/driver/Driver.h"


namespace {

constexpr int kSevens = 7;

// CardSeq of a face at a suit block 0..3: a 7 of block 0 is 7, of block 1 is 20.
signed char seqOf(int number, int block = 0) { return static_cast<signed char>(block * 13 + number); }

class HandCardsTest : public eng::test::TableViewTest {
 protected:
  void TearDown() override {
    // The window width is shared beyond one test, so the design width is put back for whichever
    // test runs next.
    drv::setWindow(drv::kWidthDesign);
    TableViewTest::TearDown();
  }
  // How many messages of the id arrived since the last take; forgets them all.
  int take(int id) {
    int n = 0;
    // Each message is a pair with the id first. Since one call empties the whole list, a second
    // call for another id would find nothing.
    for (const auto& m : takeMessages()) n += m.first == id;
    return n;
  }
  // The layer holds the node, and the member points at the newest one. An earlier hand stays on
  // the layer until it is removed.
  HandCards* make(bool four = false) {
    hand = HandCards::create(four);
    layer->addChild(hand, 1);
    return hand;
  }
  void setHand(const std::vector<signed char>& cards) {
    hand->setHandCards(cards.data(), static_cast<int>(cards.size()));
    // Building a hand posts messages of its own. They are dropped here so that later counts start
    // at zero.
    take(kSceneMsgSelectionChanged);
  }
  PokerCard* card(int i) const { return hand->getCards().at(i); }
  // A point inside card i's touch strip, at the height of the row.
  eng::Vec2 strip(int i) const {
    const eng::Rect box = card(i)->getBoundingBox();
    const bool last = i + 1 == hand->getHandCardNum();
    // A covered card reacts over its left part alone. With a gap of 70 and a base gap of 55 the
    // point lies 27.5 from its left edge, inside both the visible part and the narrower strip used
    // for moves. Nothing covers the last card, so its full width counts.
    const float w = last ? box.size.width : std::min(hand->getCurGap(), hand->getParam().baseGap);
    return eng::Vec2(box.origin.x + w / 2, hand->getParam().handY);
  }
  std::vector<int> selected() const {
    std::vector<signed char> out;
    hand->getSelectedCards(out);
    return std::vector<int>(out.begin(), out.end());
  }
  std::vector<bool> masks() const {
    std::vector<bool> out;
    for (PokerCard* c : hand->getCards()) out.push_back(c->getMask());
    return out;
  }
  void slide(int from, int to) {
    std::vector<eng::Vec2> points;
    // Steps through every card from one end to the other, both included, in either direction.
    // Skipping strips would test a jump and not a slide.
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) points.push_back(strip(i));
    drv::drag(points);
  }
  // Frames until the deal has posted and ended; counts its 2058s.
  int framesUntilDealt(int& deals) {
    int frames = 0;
    deals = 0;
    // The limit ends the loop when no deal-done message ever comes; the caller's comparisons then
    // fail.
    while (frames < 400) {
      drv::runFrames(1);
      ++frames;
      deals += take(kSceneMsgDealDone);
      // Waits for both, since the message and the end of the dealing state need not fall in the
      // same check.
      if (deals > 0 && !hand->isDealing()) break;
    }
    return frames;
  }
  HandCards* hand = nullptr;
};

std::vector<signed char> firstSeqs(int n) {
  std::vector<signed char> out;
  for (int i = 1; i <= n; ++i) out.push_back(static_cast<signed char>(i));
  return out;
}

// ---- layout ----

TEST_F(HandCardsTest, GapAndShiftPerTableKindAndWindowWidth) {
  struct Case { bool four; int n; float gap; bool shifted; };
  const Case cases[] = {
      {false, 20, 55, true}, {false, 16, 63, true}, {false, 15, 65, false}, {false, 17, 61, true},
      {false, 12, 70, false}, {false, 5, 70, false}, {true, 33, 35, true}, {true, 28, 40, false},
      {true, 25, 43, false},
  };
  for (float width : {drv::kWidthDesign, drv::kWidthNarrow, drv::kWidthWide}) {
    drv::setWindow(width);
    for (const Case& c : cases) {
      HandCards* h = HandCards::create(c.four);
      std::vector<signed char> cards;
      for (int i = 0; i < c.n; ++i) cards.push_back(static_cast<signed char>(i % 52 + 1));
      h->setHandCards(cards.data(), c.n);
      ASSERT_EQ(h->getHandCardNum(), c.n);
      EXPECT_FLOAT_EQ(h->getCurGap(), c.gap) << c.n;
      // Half of the row's span lies left of the centre. For 17 cards at gap 61 that is 8 * 61 =
      // 488, and the shift of 60 leaves the first card 428 left of it.
      const float first = width / 2 - (c.n - 1) / 2.f * c.gap + (c.shifted ? 60 : 0);
      EXPECT_FLOAT_EQ(h->getCards().front()->getPositionX(), first) << width << " " << c.n;
      EXPECT_FLOAT_EQ(h->getCards().back()->getPositionX(), first + (c.n - 1) * c.gap);
      // The four-player hand sits lower and is drawn at three quarters of the size, which is how
      // up to 33 cards fit at a gap of 35.
      EXPECT_FLOAT_EQ(h->getCards().front()->getPositionY(), c.four ? 152 : 180);
      EXPECT_FLOAT_EQ(h->getCards().front()->getScale(), c.four ? 0.75f : 1.f);
    }
  }
  // Seventeen cards at 1500: the first card 428 left of the centre.
  drv::setWindow(drv::kWidthDesign);
  make();
  setHand(firstSeqs(17));
  EXPECT_FLOAT_EQ(card(0)->getPositionX(), 750 - 428);
}

TEST_F(HandCardsTest, HandIsSortedEachCardOverTheOneToItsLeftAndCappedAtForty) {
  make(true);
  const std::vector<signed char> cards{3, seqOf(1), kBigJokerSeq, 16, seqOf(2)};
  setHand(cards);
  std::vector<signed char> out;
  hand->getHandCards(out);
  // The order is by rank, not by code: big joker 54, then the 2, the ace with code 1, and the
  // threes. Codes 3 and 16 are the same rank in suit blocks 0 and 1, and the lower code comes
  // first.
  EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{54, 2, 1, 3, 16}));
  for (int i = 1; i < hand->getHandCardNum(); ++i)
    EXPECT_EQ(card(i)->getLocalZOrder(), card(i - 1)->getLocalZOrder());
  // Counts from outside: none when <= 0, at most forty.
  std::vector<signed char> many;
  for (int i = 0; i < 60; ++i) many.push_back(static_cast<signed char>(i % 54 + 1));
  // The hand stops at forty cards when it is set, and a full hand takes no more when cards are
  // added.
  hand->setHandCards(many.data(), 60);
  EXPECT_EQ(hand->getHandCardNum(), 40);
  hand->addHandCards(many.data(), 5, false);
  EXPECT_EQ(hand->getHandCardNum(), 40);
  hand->setHandCards(many.data(), -3);
  EXPECT_EQ(hand->getHandCardNum(), 0);
  // A count with no array behind it gives an empty hand; the pointer must not be read.
  hand->setHandCards(nullptr, 5);
  EXPECT_EQ(hand->getHandCardNum(), 0);
}

// The turn flags and the play to beat belong to one round. If they outlived a new hand, the next
// selection would be matched against an old play.
TEST_F(HandCardsTest, BuildingOrClearingTheHandClearsTheTurnState) {
  make();
  hand->setIsFirstUser(true);
  hand->setIsMyTurn(true);
  // The source really has 90 entries, so the cut to forty concerns the hand's own buffer.
  const std::vector<signed char> last(90, 5);
  hand->setLastOutCards(last.data(), 90);  // cut to forty, not past the buffer
  EXPECT_EQ(hand->getLastOutCardCount(), 40);
  setHand({3, 4});
  EXPECT_FALSE(hand->getIsFirstUser());
  EXPECT_FALSE(hand->getIsMyTurn());
  EXPECT_EQ(hand->getLastOutCardCount(), 0);
}

TEST_F(HandCardsTest, RemovingTakesTheFirstCardOfEachValue) {
  make(true);
  setHand({5, 5, 9, 12});
  // One of the two fives goes, since each listed code takes a single card. 30 is not in the hand
  // and is skipped without stopping the removal of 12, which leaves 9 and 5.
  const signed char gone[] = {5, 30, 12};
  hand->rmvHandCards({gone, 3});
  std::vector<signed char> out;
  hand->getHandCards(out);
  EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{9, 5}));
}

TEST_F(HandCardsTest, MarksOnTheLastCardAndWildCardsInFront) {
  make();
  setHand({3, 13, seqOf(kSevens), 5});
  hand->setSelfLord(true);
  hand->setSelfMingPai(true);
  // Set again after the flags, to show that the marks survive a rebuild and land on the card that
  // is then last, here the 3.
  setHand({3, 13, seqOf(kSevens), 5});
  EXPECT_TRUE(card(3)->getLordVisible());
  EXPECT_TRUE(card(3)->getMingPaiVisible());
  EXPECT_FALSE(card(0)->getLordVisible());
  // The wild seven moves ahead of the king: 13 7 5 3 becomes 7 13 5 3.
  hand->setLizeLevel(5);  // the sevens' level
  std::vector<signed char> out;
  hand->getHandCards(out);
  EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{7, 13, 5, 3}));
  EXPECT_TRUE(card(0)->getIsLizi());
  EXPECT_FALSE(card(1)->getIsLizi());
  // A joker's level is no wild rank.
  hand->setLizeLevel(kLevelSmallJoker);
  EXPECT_EQ(hand->getLizeLevel(), 0);
  // Emptied in the call itself, so nothing of the earlier list can pass for the new one.
  hand->getHandCards(out = {});
  EXPECT_EQ(std::vector<int>(out.begin(), out.end()), (std::vector<int>{13, 7, 5, 3}));
}

// ---- touch ----

TEST_F(HandCardsTest, TapOnAVisibleStripRaisesAndASecondTapLowers) {
  make();
  // Shown as 9 8 7 6 5 4 3, so card 2 is the 7. A raised card stands 20 higher, at 200 instead of
  // 180, and a tap posts one message whichever way it goes.
  setHand({3, 4, 5, 6, 7, 8, 9});
  ASSERT_TRUE(drv::tapVisible(card(2)));
  EXPECT_EQ(selected(), std::vector<int>{7});
  EXPECT_FLOAT_EQ(card(2)->getPositionY(), 200);
  EXPECT_FLOAT_EQ(card(1)->getPositionY(), 180);
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 1);
  ASSERT_TRUE(drv::tapVisible(card(2)));
  EXPECT_TRUE(selected().empty());
  EXPECT_FLOAT_EQ(card(2)->getPositionY(), 180);
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 1);
  // The last card takes touches over its whole face.
  drv::tap(card(6));
  EXPECT_EQ(selected(), std::vector<int>{3});
}

TEST_F(HandCardsTest, TouchOutsideTheCardsLowersEverythingAndClaimsNothing) {
  make();
  setHand({3, 4, 5, 6});
  drv::tapVisible(card(0));
  take(kSceneMsgSelectionChanged);
  // The lowering happens when the finger goes down. As the touch was not claimed, the move and
  // release over card 1 that follow must do nothing.
  drv::touchBegin(eng::Vec2(100, 600));
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 1);
  drv::touchMove(strip(1));
  drv::touchEnd(strip(1));
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 0);
}

TEST_F(HandCardsTest, SlideOverThreeCardsTogglesThemWithoutSmartSelection) {
  make();
  setHand({3, 4, 5, 6, 7, 8});  // shown 8 7 6 5 4 3
  slide(0, 2);
  // Three cards are below the four at which smart selection starts, so they are simply toggled,
  // and the whole gesture posts one message.
  EXPECT_EQ(selected(), (std::vector<int>{8, 7, 6}));
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 1);
  slide(1, 3);  // toggles 7 and 6 off, 5 on
  EXPECT_EQ(selected(), (std::vector<int>{8, 5}));
}

TEST_F(HandCardsTest, SlideOverFourOrMoreRunsTheSmartSelection) {
  // This fixture does not install the rule checks itself, so the test does it here and clears them
  // at its end.
  initcheckDDZFunc();
  make();
  // Shown: 7 7 6 5 4 3 K; a slide over the first six picks the straight.
  setHand({3, 4, 5, 6, 7, seqOf(7, 1), 13});
  std::vector<int> shown;
  for (PokerCard* c : hand->getCards()) shown.push_back(c->getCardData());
  ASSERT_EQ(shown, (std::vector<int>{13, 7, 20, 6, 5, 4, 3}));
  // The slide covers 7 7 6 5 4 3, where one seven is too many for a straight. The result is 7 6 5
  // 4 3, with 20 as its seven and the card of code 7 lowered again.
  slide(1, 6);
  EXPECT_EQ(selected(), (std::vector<int>{20, 6, 5, 4, 3}));  // of equal values the higher code first
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 2);  // lowered, then raised
  // A slide whose selection is already a play keeps it.
  drv::tapAt(eng::Vec2(100, 600));
  // Two sevens, 6, 5 and 4 have four different ranks, too few for a run of five, and the five
  // cards stay raised as touched.
  slide(1, 5);
  EXPECT_EQ(selected(), (std::vector<int>{7, 20, 6, 5, 4}));
  ClearCheckFunc();
}

TEST_F(HandCardsTest, FollowingSmartSelectionTakesThePlayThatBeatsTheLast) {
  make();
  setHand({3, 4, 5, 9, seqOf(9, 1), 13});  // shown K 9 9 5 4 3
  hand->setIsMyTurn(true);
  const signed char pairOfSixes[] = {6, seqOf(6, 1)};
  // With the turn held and a pair of sixes to beat, the touched K 9 9 5 4 is narrowed to the pair
  // of nines, codes 9 and 22.
  hand->setLastOutCards(pairOfSixes, 2);
  slide(0, 4);  // K 9 9 5 4
  EXPECT_EQ(selected(), (std::vector<int>{9, 22}));
  // Leading, the same slide finds no run and keeps the slide's cards.
  drv::tapAt(eng::Vec2(100, 600));
  // As first player the hand has nothing to beat, so the recorded pair of sixes no longer narrows
  // the slide.
  hand->setIsFirstUser(true);
  slide(0, 4);
  EXPECT_EQ(selected(), (std::vector<int>{13, 9, 22, 5, 4}));
}

// The mask covers the range between the start card and the card under the finger, worked out anew
// on each move. Starting at 1, a move to 3 covers 1 to 3, going back to 2 frees 3, and moving on
// to 0 covers 0 and 1.
TEST_F(HandCardsTest, SlidingBackUnmasksTheCardsLeftBehind) {
  make();
  setHand({3, 4, 5, 6, 7, 8});
  drv::touchBegin(strip(1));
  drv::touchMove(strip(2));
  drv::touchMove(strip(3));
  EXPECT_EQ(masks(), (std::vector<bool>{false, true, true, true, false, false}));
  drv::touchMove(strip(2));
  EXPECT_EQ(masks(), (std::vector<bool>{false, true, true, false, false, false}));
  drv::touchMove(strip(1));
  EXPECT_EQ(masks(), (std::vector<bool>{false, true, false, false, false, false}));
  drv::touchMove(strip(0));  // past the start to the left
  EXPECT_EQ(masks(), (std::vector<bool>{true, true, false, false, false, false}));
  drv::touchEnd(strip(0));
  // Just the two cards still masked at the release are toggled; 6 and 5 were passed over but left
  // again.
  EXPECT_EQ(selected(), (std::vector<int>{8, 7}));
  EXPECT_EQ(masks(), std::vector<bool>(6, false));
}

// With a gap of 70 and strips of 55, a move has 15 units on a card where it touches nothing. The
// point at 60 falls there, so card 1 stays unmasked although it is visible at that place.
TEST_F(HandCardsTest, MovingStripsAreTheBaseGapWide) {
  make();
  setHand({3, 4, 5, 6, 7});  // gap 70, moving strips 55
  drv::touchBegin(strip(0));
  const eng::Rect box = card(1)->getBoundingBox();
  drv::touchMove(eng::Vec2(box.origin.x + 60, 180));  // visible part of card 1, beyond its moving strip
  EXPECT_EQ(masks(), (std::vector<bool>{true, false, false, false, false}));
  drv::touchCancel(eng::Vec2(box.origin.x + 60, 180));
}

// The 3 is raised beforehand to show that a cancel keeps the older selection and drops just the
// unfinished gesture, without a message.
TEST_F(HandCardsTest, CancelledTouchUnmasksAndChangesNothing) {
  make();
  setHand({3, 4, 5, 6, 7, 8});
  drv::tapVisible(card(5));
  take(kSceneMsgSelectionChanged);
  drv::touchBegin(strip(0));
  drv::touchMove(strip(1));
  drv::touchMove(strip(2));
  drv::touchCancel(strip(2));
  EXPECT_EQ(masks(), std::vector<bool>(6, false));
  EXPECT_EQ(selected(), std::vector<int>{3});
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 0);
  // The next gesture toggles only what it touches.
  drv::tapVisible(card(4));
  EXPECT_EQ(selected(), (std::vector<int>{4, 3}));
}

TEST_F(HandCardsTest, TouchSwitchedOffMasksTheHandAndRefusesTouches) {
  make();
  setHand({3, 4, 5});
  // The switch also darkens the hand: every card is masked while it is off. A refused tap must not
  // clear those masks.
  hand->setTouchable(false);
  EXPECT_EQ(masks(), std::vector<bool>(3, true));
  drv::tapVisible(card(0));
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(masks(), std::vector<bool>(3, true));
  hand->setTouchable(true);
  EXPECT_EQ(masks(), std::vector<bool>(3, false));
  drv::tapVisible(card(0));
  EXPECT_EQ(selected(), std::vector<int>{5});
}

// The bottom cards reach the landlord after its first turn was given: the
// turn stays with the hand.
TEST_F(HandCardsTest, AddedCardsKeepTheTurn) {
  make();
  setHand({3, 4, 5});
  hand->setIsMyTurn(true);
  hand->setIsFirstUser(true);
  const signed char bottom[] = {9, 10, 11};
  hand->addHandCards(bottom, 3, true);
  EXPECT_TRUE(hand->getIsMyTurn());
  EXPECT_TRUE(hand->getIsFirstUser());
  // Clearing the hand does end the turn, unlike adding cards to it.
  hand->clearHandCards();
  EXPECT_FALSE(hand->getIsMyTurn());
}

TEST_F(HandCardsTest, AddedCardsStayRaisedForTwoSecondsWithTouchOff) {
  make();
  setHand({3, 4, 5});
  const signed char bottom[] = {9, 10, 11};
  hand->addHandCards(bottom, 3, true);
  EXPECT_EQ(selected(), (std::vector<int>{11, 10, 9}));
  // Touch depends on two things: the table's switch and the pause after added cards. The pause
  // blocks taps without flipping the switch, so the cards are not masked either.
  EXPECT_FALSE(hand->acceptsTouches());
  EXPECT_TRUE(hand->getTouchable());  // the table's switch is untouched
  EXPECT_EQ(masks(), std::vector<bool>(6, false));
  for (PokerCard* c : hand->getCards()) {
    auto* flip = dynamic_cast<eng::OrbitCamera*>(c->getActionByTag(eng::Action::INVALID_TAG));
    // The cast gives null for a different kind of action, and the assertion stops the test before
    // the pointer is used. Each card, old or new, makes a full turn of 360.
    ASSERT_NE(flip, nullptr);
    EXPECT_FLOAT_EQ(flip->getEndAngleZ(), 360);
  }
  drv::tapVisible(card(4));  // refused: two frames of the pause
  EXPECT_EQ(selected(), (std::vector<int>{11, 10, 9}));
  // The message is from raising the added cards. Lowering them at the end of the pause posts the
  // second one, checked below.
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 1);
  // Starts at two because the refused tap above has already used two frames of the pause.
  int frames = 2;
  while (!hand->acceptsTouches() && frames < 300) {
    drv::runFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, drv::framesFor(2.f), 1);
  EXPECT_TRUE(selected().empty());
  EXPECT_FLOAT_EQ(card(0)->getPositionY(), 180);
  EXPECT_EQ(take(kSceneMsgSelectionChanged), 1);
}

TEST_F(HandCardsTest, TheTableSwitchOutlastsTheAddedCardsPause) {
  make();
  const signed char bottom[] = {9, 10, 11};
  hand->addHandCards(bottom, 3, true);
  hand->setTouchable(false);  // the table switches touch off during the pause
  // Slightly past the two seconds, so the pause is over and what still blocks touch is the table's
  // switch.
  drv::advance(2.2f);
  EXPECT_FALSE(hand->acceptsTouches());
  EXPECT_EQ(masks(), std::vector<bool>(3, true));
  drv::tapVisible(card(0));
  EXPECT_TRUE(selected().empty());
  // And switched on during the pause, touch waits for its end.
  hand->setTouchable(true);
  // No cards are added here, so it is the single card in the next line that begins the pause.
  hand->addHandCards(bottom, 0, true);
  hand->addHandCards(bottom, 1, true);
  hand->setTouchable(false);
  // Turning the switch off and on again does not cut the pause short; touch returns once its time
  // has run out.
  hand->setTouchable(true);
  EXPECT_FALSE(hand->acceptsTouches());
  drv::advance(2.2f);
  EXPECT_TRUE(hand->acceptsTouches());
}

// ---- bomb effects ----

int shownFires(HandCards* h) {
  int n = 0;
  for (int k = 0; k < HandCards::kBombFires; ++k) {
    eng::Node* fire = h->getChildByName(HandCards::kBombFirePrefix + std::to_string(k));
    // A fire may be missing or hidden and then does not count. A visible one must lie at z order
    // -1, below the cards, and carry its skeleton.
    if (fire != nullptr && fire->isVisible()) {
      ++n;
      EXPECT_EQ(fire->getLocalZOrder(), -1);
      EXPECT_NE(fire->getChildByName(kSkeletonNodeName), nullptr);
    }
  }
  return n;
}

TEST_F(HandCardsTest, FourSelectedCardsOfOneLevelShowBombFire) {
  make();
  setHand({seqOf(7), seqOf(7, 1), seqOf(7, 2), seqOf(7, 3), 9, 10});
  hand->setSelectedCards(std::vector<signed char>{7, 20, 33, 46}, true, true);
  EXPECT_EQ(shownFires(hand), 4);
  // The hand reads 10 9 7 7 7 7, so the first seven is card 2, and fire 0 stands at its place.
  EXPECT_EQ(hand->getChildByName("BombFire_0")->getPosition(), card(2)->getPosition());
  hand->setAllUnSelected();
  EXPECT_EQ(shownFires(hand), 0);
  // Three sevens and a ten are also four cards, but not of one level, so no fire appears.
  hand->setSelectedCards(std::vector<signed char>{7, 20, 33, 10}, true, false);
  EXPECT_EQ(shownFires(hand), 0);
}

TEST_F(HandCardsTest, FourPlayerHandRaisesEqualCardsOneEachAndFiresUnderEight) {
  make(true);
  std::vector<signed char> sevens;
  // Two copies of each of the four sevens, as equal codes can occur more than once in a
  // four-player hand.
  for (int b = 0; b < 4; ++b) sevens.insert(sevens.end(), 2, seqOf(7, b));
  sevens.push_back(3);
  setHand(sevens);
  // Equal codes must be matched to separate cards. Taking the first match twice would raise one 7
  // instead of two.
  hand->setSelectedCards(std::vector<signed char>{7, 7}, true, false);
  EXPECT_EQ(selected(), (std::vector<int>{7, 7}));
  // The 3 comes off the list but stays in the hand, so the list now names exactly the eight
  // sevens.
  sevens.pop_back();
  hand->setSelectedCards(sevens, true, false);
  EXPECT_EQ(shownFires(hand), 8);
  EXPECT_EQ(hand->getChildByName("BombFire_0")->getChildByName(kSkeletonNodeName)->getPosition(),
            eng::Vec2(0, 40));
  // Fewer fires later: the ones beyond the selection go out.
  hand->setAllUnSelected();
  hand->setSelectedCards(std::vector<signed char>{7, 20, 33, 46}, true, false);
  EXPECT_EQ(shownFires(hand), 4);
}

TEST_F(HandCardsTest, FreshHandWithABombAndTheJokersShowsTwoInTheBanner) {
  make();
  setHand({seqOf(9), seqOf(9, 1), seqOf(9, 2), seqOf(9, 3), kSmallJokerSeq, kBigJokerSeq, 3});
  // The banner has no name to look it up by, so it is recognised among the hand's children by the
  // digit picture its label uses.
  auto banner = [this]() -> eng::Label* {
    for (eng::Node* c : hand->getChildren())
      if (auto* l = dynamic_cast<eng::Label*>(c); l != nullptr && l->getCharMap() == "gameScene/outCardAnimation/number.png")
        return l;
    return nullptr;
  };
  const eng::Label* label = banner();
  ASSERT_NE(label, nullptr);
  // The four nines make one bomb and the two jokers another, which gives 2.
  EXPECT_EQ(label->getString(), "2");
  EXPECT_EQ(label->getPosition(), eng::Vec2(1020, 300));
  // Marks: the small joker (index 1) and the rightmost nine (index 5).
  EXPECT_NE(card(1)->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_NE(card(5)->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_EQ(card(5)->getChildByName(kSkeletonNodeName)->getPosition(), eng::Vec2(-55, 110));
  EXPECT_EQ(card(2)->getChildByName(kSkeletonNodeName), nullptr);
  drv::advance(1.f);
  EXPECT_EQ(banner(), nullptr);  // the banner has gone
  // The marks on the cards outlast the banner: it is gone after one second, they are gone after
  // 3.1 in total.
  drv::advance(2.1f);
  EXPECT_EQ(card(1)->getChildByName(kSkeletonNodeName), nullptr);
  EXPECT_EQ(card(5)->getChildByName(kSkeletonNodeName), nullptr);
}

// ---- deal and counters ----

TEST_F(HandCardsTest, ThreePlayerDealPostsOnceAtTwoPointThreeFiveSeconds) {
  make();
  for (int s = 1; s < 3; ++s) hand->setLeftCardNumVisible(s, true);
  // Gives the deal sound a file to find; effects played before the deal are then dropped so that
  // the list holds this one alone.
  eng::FileUtils::getInstance()->addVirtualFile("audio/effect/card_deal.mp3", "x");
  takeEffects();
  std::vector<signed char> cards = firstSeqs(17);
  hand->dealHandCardsExt(cards.data(), 17);
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"audio/effect/card_deal.mp3"});
  auto* batch = drv::findByClass<eng::SpriteBatchNode>(hand);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->getPicture(), "common/propIcon/poke_5200/cardBg_3.png");
  // One set of 17 backs more than the table has seats: 17 * 4 = 68.
  EXPECT_EQ(batch->getChildrenCount(), 17u * 4);
  // The hand stays empty while the backs fly, and its real cards are there when the deal has
  // ended.
  EXPECT_EQ(hand->getHandCardNum(), 0);
  int deals = 0;
  const int frames = framesUntilDealt(deals);
  EXPECT_NEAR(frames, drv::framesFor(2.35f), 1);
  EXPECT_EQ(deals, 1);
  EXPECT_EQ(hand->getHandCardNum(), 17);
  EXPECT_EQ(drv::findByClass<eng::SpriteBatchNode>(hand), nullptr);
  EXPECT_EQ(hand->getCounter(1)->getString(), "17");
  EXPECT_EQ(hand->getCounter(2)->getString(), "17");
  // Another second passes to show that the deal-done message is not posted again.
  drv::advance(1.f);
  EXPECT_EQ(take(kSceneMsgDealDone), 0);
}

TEST_F(HandCardsTest, FourPlayerDealPostsOnceAtThreePointOneFiveSecondsAndCountersStep) {
  make(true);
  std::vector<signed char> cards = firstSeqs(25);
  hand->dealHandCardsExt(cards.data(), 25);
  EXPECT_EQ(drv::findByClass<eng::SpriteBatchNode>(hand)->getChildrenCount(), 125u);
  // The first half second passes before the cards, which then land every 0.1 s, so three are down
  // after 0.8 s. At that rate the 25th lands at 0.5 + 2.5 = 3.0 s, a little before the message at
  // 3.15 s.
  const int early = drv::advance(0.5f + 0.1f * 3 + 0.01f);  // the third own card has landed
  EXPECT_EQ(hand->getCounter(3)->getString(), "3");
  EXPECT_EQ(hand->getCounter(1)->getString(), "3");
  int deals = 0;
  // The frames already used for the early look are added back, so the total counts from the start
  // of the deal.
  const int frames = early + framesUntilDealt(deals);
  EXPECT_NEAR(frames, drv::framesFor(3.15f), 1);
  EXPECT_EQ(deals, 1);
  EXPECT_EQ(hand->getHandCardNum(), 25);
  for (int s = 1; s < 4; ++s) EXPECT_EQ(hand->getCounter(s)->getString(), "25") << s;
}

// A reset or a snapshot's hand in the middle of the deal ends it: its backs
// go, its counters stop stepping, its cards never come back and no deal-done
// follows. A later deal runs whole again.
TEST_F(HandCardsTest, ClearingOrSettingTheHandEndsARunningDeal) {
  struct Case { const char* what; bool clearFirst; bool four; };
  const Case cases[] = {{"clear, then a snapshot's hand", true, false},
                        {"a snapshot's hand alone", false, false},
                        {"clear at four players", true, true}};
  for (const Case& c : cases) {
    make(c.four);
    const int perSeat = hand->getParam().dealCount;
    std::vector<signed char> dealt = firstSeqs(perSeat);
    hand->dealHandCardsExt(dealt.data(), perSeat);
    // One second is well inside both deals, which take 2.35 and 3.15 seconds.
    drv::advance(1.f);
    ASSERT_TRUE(hand->isDealing()) << c.what;
    // Kept as text to compare after three more seconds; a step still running from the ended deal
    // would change it.
    const std::string counter = hand->getCounter(1)->getString();
    if (c.clearFirst) hand->clearHandCards();
    const std::vector<signed char> snapshot = {seqOf(3), seqOf(9, 1), seqOf(12, 2)};
    setHand(snapshot);
    EXPECT_FALSE(hand->isDealing()) << c.what;
    EXPECT_EQ(drv::findByClass<eng::SpriteBatchNode>(hand), nullptr) << c.what;
    drv::advance(3.f);
    EXPECT_EQ(take(kSceneMsgDealDone), 0) << c.what;
    std::vector<signed char> shown;
    hand->getHandCards(shown);
    // The hand is in rank order, so it is sorted by code to match the snapshot, whose codes 3, 22
    // and 38 already rise.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, snapshot) << c.what;
    EXPECT_EQ(hand->getCounter(1)->getString(), counter) << c.what;

    // A second deal on the same hand must start from nothing: a full set of backs, one message,
    // and counters that end at the full number.
    hand->dealHandCardsExt(dealt.data(), perSeat);
    EXPECT_EQ(drv::findByClass<eng::SpriteBatchNode>(hand)->getChildrenCount(),
              static_cast<size_t>(perSeat * (hand->getParam().playerCount + 1)))
        << c.what;
    int deals = 0;
    framesUntilDealt(deals);
    EXPECT_EQ(deals, 1) << c.what;
    EXPECT_EQ(hand->getHandCardNum(), perSeat) << c.what;
    EXPECT_EQ(hand->getCounter(1)->getString(), std::to_string(perSeat)) << c.what;
    // Removes the hand and its messages, so the next case does not meet leftovers on the shared
    // layer.
    hand->removeFromParent();
    takeMessages();
  }
}

// A slot exists for each seat of the table, and asking for a counter past them gives null. Writing
// to seat -1 or 7 must leave the real counters at 0 and hidden.
TEST_F(HandCardsTest, CountersSitAtTheSeatsAndIgnoreSeatsOutsideTheTable) {
  make();
  EXPECT_EQ(hand->getCounter(1)->getPosition(), g_posSmallCard3P[1]);
  EXPECT_EQ(hand->getSmallBack(2)->getPosition(), g_posSmallCard3P[2]);
  EXPECT_EQ(hand->getSmallBack(2)->getPicture(), "common/propIcon/poke_5200/smallBg.png");
  for (int s = 0; s < 3; ++s) EXPECT_FALSE(hand->getCounter(s)->isVisible());
  EXPECT_EQ(hand->getCounter(3), nullptr);
  hand->setLeftCardNum(-1, 9);
  hand->setLeftCardNum(7, 9);
  hand->setLeftCardNumVisible(-1, true);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(hand->getCounter(s)->getString(), "0");
    EXPECT_FALSE(hand->getCounter(s)->isVisible());
  }
  hand->setLeftCardNum(3, 5);  // seat 3 of a three-player table is the own slot
  EXPECT_EQ(hand->getCounter(0)->getString(), "5");
  hand->setLeftCardNumVisible(2, true);
  // Showing a seat's count brings up the number and its small card back together.
  EXPECT_TRUE(hand->getCounter(2)->isVisible());
  EXPECT_TRUE(hand->getSmallBack(2)->isVisible());
  // A new skin for a seat reaches its small back.
  g_selectPoke[2] = 5203;
  // The small back follows the seat's own deck entry, and the notification makes it load the new
  // picture on the running table.
  eng::NotificationCenter::getInstance().postNotification(kEventFreshSkin);
  EXPECT_EQ(hand->getSmallBack(2)->getPicture(), "common/propIcon/poke_5203/smallBg.png");
}

}  // namespace
