/*
 * Checks how the open hands of the two side seats are laid out, sorted, merged and cleared. A
 * fixture puts one view on the table layer, set() hands it cards, and seqs() reads the card
 * numbers back in the order the view holds them. The expected order is the one the card sorting
 * gives: two, ace, king and so on down to three, with wild cards ahead of them all.
 */
#include "table/views/OBrightCards.h"

#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "table/views/PokerCard.h"
#include "tests/table/views/TableViewTest.h"

namespace {

class OBrightCardsTest : public eng::test::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    bright = OBrightCards::create();
    layer->addChild(bright, 1);
  }
  void set(SeatType seat, const std::vector<signed char>& cards) {
    bright->setBrightCards(cards.data(), static_cast<int>(cards.size()), seat);
  }
  std::vector<int> seqs(SeatType seat) const {
    std::vector<int> v;
    for (PokerCard* c : bright->getCards(seat)) v.push_back(c->getCardData());
    return v;
  }
  OBrightCards* bright = nullptr;
};

std::vector<signed char> seventeen() {
  std::vector<signed char> v;
  for (int i = 1; i <= 17; ++i) v.push_back(static_cast<signed char>(i));
  return v;
}

TEST_F(OBrightCardsTest, RightSeatShowsTwoRowsTheSecondEndingUnderTheFirst) {
  set(1, seventeen());
  const auto& cards = bright->getCards(1);
  ASSERT_EQ(cards.size(), 17u);
  const float cardW = 167 * 0.25f;
  // Ten cards fill a row in steps of 25, so nine steps and half a card of 167 * 0.25 = 41.75 lie
  // between the first centre and the edge kept 98 left of the head.
  const float x0 = g_posHead3P[1].x - 98 - 25 * 9 - cardW / 2;
  EXPECT_FLOAT_EQ(cards[0]->getPositionX(), x0);
  EXPECT_FLOAT_EQ(cards[0]->getPositionY(), g_posHead3P[1].y + 125);
  EXPECT_FLOAT_EQ(cards[9]->getPositionX(), x0 + 225);
  // Cards 10 to 16 make the second row. Seven cards span six steps, so it begins three steps, 75,
  // further right.
  EXPECT_FLOAT_EQ(cards[16]->getPositionX(), x0 + 225);  // row ends aligned
  EXPECT_FLOAT_EQ(cards[10]->getPositionY(), g_posHead3P[1].y + 125 - 40);
  EXPECT_FLOAT_EQ(cards[0]->getScale(), 0.25f);
  EXPECT_TRUE(cards[0]->getBigIndex());
}

TEST_F(OBrightCardsTest, LeftSeatStartsBesideItsHead) {
  set(2, {3, 4, 5});
  const auto& cards = bright->getCards(2);
  EXPECT_FLOAT_EQ(cards[0]->getPositionX(), g_posHead3P[2].x + 98 + 167 * 0.25f / 2);
  EXPECT_FLOAT_EQ(cards[2]->getPositionX(), cards[0]->getPositionX() + 50);
  EXPECT_EQ(seqs(2), (std::vector<int>{5, 4, 3}));
}

TEST_F(OBrightCardsTest, AddingMergesAndSortsRemovingTakesEveryCopy) {
  set(2, {3, 9});
  const signed char more[] = {1, 5};
  bright->addBrightCards(more, 2, 2);
  EXPECT_EQ(seqs(2), (std::vector<int>{1, 9, 5, 3}));
  EXPECT_TRUE(bright->isBrighting(2));
  EXPECT_FALSE(bright->isBrighting(1));
  const signed char gone[] = {9, 3};
  bright->rmvBrightCards(gone, 2, 2);
  EXPECT_EQ(seqs(2), (std::vector<int>{1, 5}));
  // Three cards are asked for and two are shown, so even the matching 1 and 5 stay.
  const signed char tooMany[] = {1, 5, 7};
  bright->rmvBrightCards(tooMany, 3, 2);  // more than shown: nothing
  EXPECT_EQ(seqs(2), (std::vector<int>{1, 5}));
  bright->rmvBrightCards(gone, 0, 2);
  bright->clrBrightCards(2);
  EXPECT_FALSE(bright->isBrighting(2));
  EXPECT_EQ(bright->getChildrenCount(), 0u);
}

TEST_F(OBrightCardsTest, LandlordMarkAndWildCards) {
  set(1, {3, 9, 7});
  bright->setLordSeatType(1);
  const auto& cards = bright->getCards(1);
  EXPECT_TRUE(cards[2]->getLordVisible());
  EXPECT_FALSE(cards[0]->getLordVisible());
  // Level 5 is card number 7 less two. The mark belongs to the last place, which the 3 holds
  // before and after the resort.
  bright->setLizeLevel(5);  // sevens wild: to the front
  EXPECT_EQ(seqs(1), (std::vector<int>{7, 9, 3}));
  EXPECT_TRUE(bright->getCards(1)[0]->getIsLizi());
  EXPECT_TRUE(bright->getCards(1)[2]->getLordVisible());
}

TEST_F(OBrightCardsTest, OnlySeatsOneAndTwo) {
  for (SeatType seat : {0, 3, -1, 9}) {
    set(seat, {3, 4});
    EXPECT_FALSE(bright->isBrighting(seat));
    EXPECT_TRUE(bright->getCards(seat).empty());
    signed char out[40];
    // Starts at -1 so that the 0 expected below must have been written by the call.
    signed char n = -1;
    bright->getBrightCards(out, n, seat);
    EXPECT_EQ(n, 0);
  }
  bright->setLordSeatType(-1);
  EXPECT_EQ(bright->getChildrenCount(), 0u);
}

}  // namespace
