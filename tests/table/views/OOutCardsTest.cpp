/*
 * Drives the view of played cards and checks where the cards end up, which of them show and what
 * is heard. Each seat owns a pool of 40 card nodes that are reused from play to play, so shown()
 * filters by visibility and a test may keep a card pointer across plays. A trio with an extra card
 * or a bomb is fanned by timed actions, which the tests finish with drv::advance before they read
 * the rest positions. make() must come before show(), since it creates the view.
 */
#include "table/views/OOutCards.h"

#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "engine/FileUtils.h"
#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"
#include "table/views/PokerCard.h"
#include "tests/table/views/TableViewTest.h"
#include "tools/driver/Driver.h"

namespace {

constexpr const char* kDiscard = "audio/effect/card_discard.mp3";

// CardSeq of a face at a suit block 0..3.
signed char seqOf(int number, int block = 0) { return static_cast<signed char>(block * 13 + number); }

class OOutCardsTest : public eng::test::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    eng::FileUtils::getInstance()->addVirtualFile(kDiscard, "x");
    // Both sets of rule checks are filled here and cleared in TearDown; the fan tests depend on
    // plays being recognised.
    initcheckDDZFunc();
    initcheckDDZLZFunc();
  }
  void TearDown() override {
    ClearCheckFunc();
    TableViewTest::TearDown();
  }
  OOutCards* make(bool four = false) {
    out = OOutCards::create(four);
    layer->addChild(out, 1);
    return out;
  }
  void show(SeatType seat, const std::vector<signed char>& cards, const std::vector<signed char>& levels = {}) {
    out->showOutCardsExt(seat, cards.data(), static_cast<int>(cards.size()), levels.data(),
                         static_cast<int>(levels.size()));
  }
  std::vector<PokerCard*> shown(SeatType seat) const {
    std::vector<PokerCard*> v;
    for (PokerCard* c : out->getPool(seat))
      if (c->isVisible()) v.push_back(c);
    return v;
  }
  std::vector<int> shownSeqs(SeatType seat) const {
    std::vector<int> v;
    for (PokerCard* c : shown(seat)) v.push_back(c->getCardData());
    return v;
  }
  // takeEffects() hands over the effects since its last call, so each count covers only what was
  // played in between: after one play and then one pass the two counts read 1 and 0.
  int discards() {
    int n = 0;
    for (const std::string& e : takeEffects()) n += e == kDiscard;
    return n;
  }
  OOutCards* out = nullptr;
};

TEST_F(OOutCardsTest, PoolsOfFortyPerSeatInTheSeatsSkins) {
  make();
  for (int seat = 0; seat < 4; ++seat) {
    ASSERT_EQ(out->getPool(seat).size(), 40u);
    EXPECT_EQ(out->getPool(seat)[0]->getSkinSeat(), seat);
    EXPECT_FLOAT_EQ(out->getPool(seat)[0]->getScale(), 0.55f);
    EXPECT_TRUE(shown(seat).empty());
  }
  EXPECT_TRUE(out->getPool(-1).empty());
  EXPECT_FLOAT_EQ(out->getCardSize().width, 167 * 0.55f);
}

TEST_F(OOutCardsTest, APassHidesTheSeatsPlayWithoutASound) {
  make();
  show(1, {3, 4, 5, 6, 7});
  EXPECT_EQ(shown(1).size(), 5u);
  EXPECT_EQ(discards(), 1);
  show(1, {});
  EXPECT_TRUE(shown(1).empty());
  EXPECT_EQ(discards(), 0);
}

TEST_F(OOutCardsTest, RowsPerSeat) {
  make();
  const float gap = 27, cardW = out->getCardSize().width;
  std::vector<signed char> twelve{1, 14, 2, 15, 3, 16, 4, 17, 5, 18, 6, 19};  // six pairs: no play
  show(1, twelve);
  auto right = shown(1);
  ASSERT_EQ(right.size(), 12u);
  // A full row of ten is 91.85 + 9 * 27 = 334.85 wide and ends 98 left of the head. Adding half a
  // card turns its left edge into the first centre.
  const float x1 = g_posHead3P[1].x - 98 - (cardW + 9 * gap) + cardW / 2;
  EXPECT_FLOAT_EQ(right[0]->getPositionX(), x1);
  EXPECT_FLOAT_EQ(right[0]->getPositionY(), g_posOutCardHeight3P[1]);
  EXPECT_FLOAT_EQ(right[9]->getPositionX(), x1 + 9 * gap);
  EXPECT_FLOAT_EQ(right[10]->getPositionX(), x1 + 1 * gap);  // second row starts one gap right
  EXPECT_FLOAT_EQ(right[10]->getPositionY(), g_posOutCardHeight3P[1] - 32);
  EXPECT_FLOAT_EQ(right[11]->getPositionX(), x1 + 2 * gap);

  show(0, twelve);
  auto own = shown(0);
  // Half a card cancels out: the first centre is 750 - 11 * 27 / 2 = 601.5 and the last 898.5, so
  // the twelve cards stay in one row centred on 750.
  const float x0 = 750 - (cardW + 11 * gap) / 2 + cardW / 2;
  EXPECT_FLOAT_EQ(own[0]->getPositionX(), x0);
  EXPECT_FLOAT_EQ(own[11]->getPositionX(), x0 + 11 * gap);
  EXPECT_FLOAT_EQ(own[11]->getPositionY(), g_posOutCardHeight3P[0]);

  show(2, {3, 4});
  EXPECT_FLOAT_EQ(shown(2)[0]->getPositionX(), g_posHead3P[2].x + 96 + cardW / 2);
}

TEST_F(OOutCardsTest, FourPlayerRowsOfSeventeenAndTheTopSeat) {
  make(true);
  const float cardW = out->getCardSize().width;
  EXPECT_FLOAT_EQ(cardW, 167 * 0.38f);
  EXPECT_EQ(out->getOutCardPos(2, 3), eng::Vec2(g_posHead4P[2].x + 136 + cardW / 2, g_posOutCardHeight4P[2]));
  EXPECT_EQ(out->getOutCardPos(3, 3), eng::Vec2(g_posHead4P[3].x + 96 + cardW / 2, g_posOutCardHeight4P[3]));
  EXPECT_EQ(out->getOutCardPos(-1, 3), eng::Vec2::ZERO);
  std::vector<signed char> many;
  // Gives the numbers 1 to 20, three more than the 17 that fit a row, so cards 17 to 19 wrap.
  for (int i = 0; i < 20; ++i) many.push_back(static_cast<signed char>(i % 13 + 1 + 13 * (i / 13)));
  show(3, many);
  auto left = shown(3);
  ASSERT_EQ(left.size(), 20u);
  EXPECT_FLOAT_EQ(left[17]->getPositionY(), g_posOutCardHeight4P[3] - 32);
  EXPECT_FLOAT_EQ(left[17]->getPositionX(), left[0]->getPositionX() + 18);
}

TEST_F(OOutCardsTest, TrioWithOneFansTheTrioAndSlidesTheFourthCard) {
  make();
  show(2, {4, seqOf(9), seqOf(9, 1), seqOf(9, 2)});
  auto cards = shown(2);
  ASSERT_EQ(cards.size(), 4u);
  // The 4 comes first in the input but is moved behind the nines, because the fan turns the cards
  // at the front of the list.
  EXPECT_EQ(shownSeqs(2), (std::vector<int>{9, 22, 35, 4}));  // the trio leads
  const eng::Vec2 pos = out->getOutCardPos(2, 4);
  EXPECT_FLOAT_EQ(cards[0]->getPositionX(), pos.x - 150);  // starts out toward the seat
  drv::advance(0.7f);
  const float h = out->getCardSize().height;
  const float turns[] = {-25, -5, 15};
  for (int i = 0; i < 3; ++i) {
    // The turns rise by 20 degrees about the lower left corner, since the anchor moves to zero.
    // That is why the rest position is lowered by half the card height, 119.9 / 2.
    EXPECT_FLOAT_EQ(cards[i]->getRotation(), turns[i]) << i;
    EXPECT_EQ(cards[i]->getAnchorPoint(), eng::Vec2::ZERO);
    EXPECT_FLOAT_EQ(cards[i]->getPositionX(), pos.x - 20);
  }
  EXPECT_FLOAT_EQ(cards[0]->getPositionY(), pos.y - h / 2);
  EXPECT_FLOAT_EQ(cards[2]->getPositionY(), pos.y + 10 * 0.55f - h / 2);
  EXPECT_EQ(cards[3]->getPosition(), eng::Vec2(pos.x + 3 * 27, pos.y));
  EXPECT_FLOAT_EQ(cards[3]->getRotation(), 0);
  // The next play puts anchor and rotation back.
  show(2, {3, 4, 5, 6, 7});
  EXPECT_EQ(cards[0]->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
  EXPECT_FLOAT_EQ(cards[0]->getRotation(), 0);
}

// Two trios in a row hold three equal cards as well, so the fan must depend on the kind of the
// whole play and not on finding a trio in it.
TEST_F(OOutCardsTest, ATrioChainIsNotFanned) {
  make();
  show(1, {seqOf(5), seqOf(5, 1), seqOf(5, 2), seqOf(6), seqOf(6, 1), seqOf(6, 2)});
  drv::advance(0.7f);
  for (PokerCard* c : shown(1)) EXPECT_FLOAT_EQ(c->getRotation(), 0);
}

TEST_F(OOutCardsTest, BombsAndFourWithTwoPairsFanTheirFour) {
  make();
  show(0, {seqOf(8), seqOf(8, 1), seqOf(8, 2), seqOf(8, 3)});
  drv::advance(0.7f);
  // Four cards keep the 20 degree step of the trio but start one step earlier, at -45.
  const float bomb[] = {-45, -25, -5, 15};
  auto cards = shown(0);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(cards[i]->getRotation(), bomb[i]);
  show(0, {3, 16, seqOf(8), seqOf(8, 1), seqOf(8, 2), seqOf(8, 3), 5, 18});
  drv::advance(0.7f);
  cards = shown(0);
  ASSERT_EQ(cards.size(), 8u);
  EXPECT_EQ(cards[0]->getCardData() % 13, 8);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(cards[i]->getRotation(), bomb[i]);
  const eng::Vec2 pos = out->getOutCardPos(0, 8);
  for (int i = 4; i < 8; ++i) EXPECT_EQ(cards[i]->getPosition(), eng::Vec2(pos.x + i * 27, pos.y)) << i;
}

TEST_F(OOutCardsTest, AWildCardShowsTheRankItStandsFor) {
  make();
  out->setLizeLevel(5);  // sevens
  // A level is the card number less two, so the wild seven of level 5 is played here as a five of
  // level 3.
  const signed char fiveLevel = 3;
  show(1, {seqOf(7), seqOf(5)}, {fiveLevel});
  auto cards = shown(1);
  ASSERT_EQ(cards.size(), 2u);
  // The place of the wild card in the pair is left open, so it is looked up by its own number,
  // which stays 7 although a five is shown.
  PokerCard* wild = cards[0]->getCardData() == 7 ? cards[0] : cards[1];
  EXPECT_TRUE(wild->getIsLizi());
  EXPECT_EQ(wild->getLizeReplaceLevel(), fiveLevel);
  EXPECT_EQ(wild->getChildByName<eng::Sprite*>(PokerCard::kNumberName)->getTextureRect().origin.x, 4 * 64);
  // The played-cards view records nothing itself.
  signed char last[40];
  signed char n = -1;
  out->getLastOutCard(last, n);
  EXPECT_EQ(n, 0);
  out->setLizeLevel(14);
  EXPECT_EQ(out->getLizeLevel(), 0);
}

TEST_F(OOutCardsTest, OnlyTheLandlordsLastCardShowsTheMark) {
  make();
  out->setLordSeatType(2);
  show(2, {3, 4, 5, 6, 7});
  show(1, {3, 4, 5, 6, 7});
  auto lord = shown(2), farmer = shown(1);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(lord[i]->getLordVisible(), i == 4) << i;
    EXPECT_FALSE(farmer[i]->getLordVisible());
  }
  show(2, {9});
  EXPECT_TRUE(shown(2)[0]->getLordVisible());
}

TEST_F(OOutCardsTest, SeatsOutsideTheTable) {
  make();
  show(1, {3});
  show(2, {4});
  // hideOutCards ignores -1, whereas showOutCardsExt further down takes the same seat as an order
  // to clear the whole table.
  out->hideOutCards(-1);
  EXPECT_EQ(shown(1).size(), 1u);
  const signed char cards[] = {5};
  out->showResultCards(-1, cards, 1);
  out->showResultCards(7, cards, 1);
  show(9, {6});
  EXPECT_EQ(shown(1).size(), 1u);
  show(-1, {6});  // clears every seat, shows nothing
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(shown(s).empty());
  EXPECT_EQ(discards(), 2);
}

// Seat 3 sits only at a four-player table: at three players its plays and
// hands are neither drawn nor heard.
TEST_F(OOutCardsTest, SeatThreeOnlyAtFourPlayers) {
  for (bool four : {false, true}) {
    make(four);
    takeEffects();
    show(3, {3, 4, 5, 6, 7});
    show(3, {8, 8 + 13, 8 + 26});  // a fanned trio
    const signed char hand[] = {5, 9};
    out->showResultCards(3, hand, 2);
    out->updatePosition(3, 2);
    out->fannedPosAndAction(3, 3, DdzCardType::Trio);
    drv::advance(1.f);
    if (four) {
      // The hand came last, so it replaces both plays and is sorted high to low. The two plays
      // were heard, the hand was not.
      EXPECT_EQ(shownSeqs(3), (std::vector<int>{9, 5})) << four;
      EXPECT_EQ(discards(), 2) << four;
    } else {
      EXPECT_TRUE(shown(3).empty());
      EXPECT_EQ(discards(), 0);
      for (PokerCard* c : out->getPool(3)) {
        // A card that was never placed still stands at the origin with no action, which shows that
        // neither the layout nor the fan reached it.
        EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(c->getPosition(), eng::Vec2::ZERO);
      }
    }
    out->removeFromParent();
  }
}

TEST_F(OOutCardsTest, GameOverHandIsSortedWildFirstInRowsWithoutSound) {
  make();
  out->setLizeLevel(5);
  takeEffects();
  // The seven is wild and leads; ace, king and three follow. In a hand the wild card stands for no
  // other rank, so its replace level is 0.
  const signed char hand[] = {3, 13, seqOf(7), 1};
  out->showResultCards(0, hand, 4);
  EXPECT_EQ(shownSeqs(0), (std::vector<int>{7, 1, 13, 3}));
  EXPECT_TRUE(shown(0)[0]->getIsLizi());
  EXPECT_EQ(shown(0)[0]->getLizeReplaceLevel(), 0);
  EXPECT_FLOAT_EQ(shown(0)[0]->getPositionX(), out->getOutCardPos(0, 4).x);
  EXPECT_EQ(discards(), 0);
  // A count of 0 leaves the hand on the table, whereas in showOutCardsExt it means a pass and
  // hides the cards.
  out->showResultCards(0, hand, 0);
  EXPECT_EQ(shown(0).size(), 4u);
}

TEST_F(OOutCardsTest, RecordsOfTheLastPlayAndItsLevels) {
  make();
  const signed char play[] = {5, 18};
  out->setLastOutCard(play, 2);
  out->setLastOutCard(play, 0);  // keeps the record
  std::vector<signed char> v;
  out->getLastOutCard(v);
  EXPECT_EQ(v, (std::vector<signed char>{5, 18}));
  const signed char levels[] = {3, 4};
  out->setReplaceLevels(levels, 2);
  signed char got[40];
  signed char n = 0;
  out->getReplaceLevels(got, n);
  EXPECT_EQ(n, 2);
  // A count below zero empties the levels, while the last play survives a call with count 0.
  out->setReplaceLevels(levels, -1);
  out->getReplaceLevels(got, n);
  EXPECT_EQ(n, 0);
  // Counts beyond the pool are cut.
  std::vector<signed char> many(60, 3);
  out->setLastOutCard(many.data(), 60);
  out->getLastOutCard(got, n);
  EXPECT_EQ(n, 40);
}

}  // namespace
