/*
 * Covers the picture of a single card and the order in which cards are sorted. A card is one node
 * whose parts are found by name: the number, two suits, a flower that some skins add, the mask and
 * two marks. setCardData redraws these for a new number, because pools reuse the nodes. Numbers
 * run in blocks of 13 per suit from 1 to 52, then come the two jokers, and 0 is a blank front. The
 * skin is read from g_selectPoke by seat.
 */
#include "table/views/PokerCard.h"

#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "table/views/CardOrder.h"
#include "tests/support/UiTest.h"

namespace {

constexpr int kOtherSkin = 5203;
constexpr signed char kFives = 3, kAces = 12;

eng::Sprite* part(PokerCard* card, const char* name) { return card->getChildByName<eng::Sprite*>(name); }

class PokerCardTest : public eng::test::UiTest {
 protected:
  void TearDown() override {
    // The tests change these shared skins, so they are put back for the next one.
    for (int& s : g_selectPoke) s = kDefaultPoke;
    UiTest::TearDown();
  }
  PokerCard* make(CardSeq seq, bool bigIndex = false, int seat = 0) {
    PokerCard* card = PokerCard::create(seq, bigIndex, seat);
    scene()->addChild(card);
    return card;
  }
  static int flowers(PokerCard* card) {
    int n = 0;
    // Counts the flowers instead of looking one up, so that a redraw which leaves the old one
    // behind would show as 2.
    for (eng::Node* c : card->getChildren()) n += c->getName() == PokerCard::kFlowerName;
    return n;
  }
  static float cellX(eng::Sprite* s) { return s->getTextureRect().origin.x; }
};

TEST_F(PokerCardTest, BlankCardShowsTheFrontOnly) {
  PokerCard* card = make(0);
  EXPECT_EQ(card->getPicture(), PokerCard::kFront);
  EXPECT_EQ(card->getContentSize(), eng::Size(167, 218));
  EXPECT_TRUE(part(card, PokerCard::kNumberName)->isEmpty());
  EXPECT_FLOAT_EQ(part(card, PokerCard::kNumberName)->getScale(), 0.9f);
  EXPECT_FALSE(card->getMask());
  EXPECT_FALSE(card->getLordVisible());
  EXPECT_FALSE(card->getMingPaiVisible());
  EXPECT_EQ(part(card, PokerCard::kMaskName)->getPosition(), eng::Vec2(83.5f, 109));
  EXPECT_EQ(part(card, PokerCard::kLordName)->getPosition(), eng::Vec2(118, 168));
  EXPECT_EQ(part(card, PokerCard::kMingPaiName)->getPosition(), eng::Vec2(25, 37));
  EXPECT_EQ(part(card, PokerCard::kMaskName)->getLocalZOrder(), 1);
  EXPECT_EQ(part(card, PokerCard::kLordName)->getLocalZOrder(), 2);
}

TEST_F(PokerCardTest, RankCellAndSuitByBlock) {
  struct Case { CardSeq seq; const char* numbers; float cell; float suit; };
  // The rank cell is (seq - 1) % 13 * 64 and the suit cell (seq - 1) / 13 * 90. For 29 that is 28
  // % 13 = 2, so 128, and 28 / 13 = 2, so 180. The number strip changes with odd and even blocks.
  const Case cases[] = {
      {1, PokerCard::kOddSuitNumbers, 0, 0},            // ace, block 1
      {2, PokerCard::kOddSuitNumbers, 64, 0},           // two
      {13, PokerCard::kOddSuitNumbers, 12 * 64, 0},     // king
      {14, PokerCard::kEvenSuitNumbers, 0, 90},         // ace, block 2
      {29, PokerCard::kOddSuitNumbers, 2 * 64, 180},    // three, block 3
      {52, PokerCard::kEvenSuitNumbers, 12 * 64, 270},  // king, block 4
  };
  for (const Case& c : cases) {
    PokerCard* card = make(c.seq);
    eng::Sprite* number = part(card, PokerCard::kNumberName);
    EXPECT_EQ(number->getPicture(), c.numbers) << int(c.seq);
    EXPECT_EQ(number->getTextureRect(), eng::Rect(c.cell, 0, 64, 85)) << int(c.seq);
    EXPECT_EQ(cellX(part(card, PokerCard::kSmallSuitName)), c.suit) << int(c.seq);
    EXPECT_EQ(cellX(part(card, PokerCard::kBigSuitName)), c.suit) << int(c.seq);
  }
}

TEST_F(PokerCardTest, FullFaceAndLargeIndexLayouts) {
  PokerCard* full = make(5);
  EXPECT_TRUE(part(full, PokerCard::kBigSuitName)->isVisible());
  EXPECT_EQ(part(full, PokerCard::kBigSuitName)->getPosition(), eng::Vec2(120, 50));
  EXPECT_EQ(part(full, PokerCard::kSmallSuitName)->getPosition(), eng::Vec2(35, 133));
  EXPECT_FLOAT_EQ(part(full, PokerCard::kSmallSuitName)->getScale(), 0.35f);
  EXPECT_EQ(part(full, PokerCard::kNumberName)->getPosition(), eng::Vec2(35, 181));
  PokerCard* index = make(5, true);
  EXPECT_FALSE(part(index, PokerCard::kBigSuitName)->isVisible());
  EXPECT_EQ(part(index, PokerCard::kSmallSuitName)->getPosition(), eng::Vec2(50, 50));
  EXPECT_FLOAT_EQ(part(index, PokerCard::kSmallSuitName)->getScale(), 0.75f);
  EXPECT_EQ(part(index, PokerCard::kNumberName)->getPosition(), eng::Vec2(50, 140));
  EXPECT_FLOAT_EQ(part(index, PokerCard::kNumberName)->getScale(), 1.8f);
}

TEST_F(PokerCardTest, RedrawsOnlyOnAChangeOfCardButAlwaysOnTheWildState) {
  PokerCard* card = make(5);
  eng::Sprite* number = part(card, PokerCard::kNumberName);
  unsigned draws = number->getTextureChangeCount();
  // The same number again is skipped, while both wild setters redraw even with an unchanged value.
  // Each of those steps expects exactly one more draw.
  card->setCardData(5);
  EXPECT_EQ(number->getTextureChangeCount(), draws);
  card->setCardData(6);
  EXPECT_EQ(number->getTextureChangeCount(), ++draws);
  card->setIsLizi(false);
  EXPECT_EQ(number->getTextureChangeCount(), ++draws);
  card->setLizeReplaceLevel(0);
  EXPECT_EQ(number->getTextureChangeCount(), ++draws);
}

TEST_F(PokerCardTest, WildCardWithAReplaceLevelShowsThatRankAndTheWildIcon) {
  g_selectPoke[0] = kOtherSkin;
  PokerCard* card = make(5);  // a five, block 1; suppose fives are wild
  card->setIsLizi(true);
  card->setLizeReplaceLevel(kAces);
  eng::Sprite* number = part(card, PokerCard::kNumberName);
  // The wild card uses the even strip although block 1 is odd. Level 12 maps to cell 0, as the
  // strip begins with the ace, and 360 is the fifth suit cell, 4 * 90, which holds the wild icon.
  EXPECT_EQ(number->getPicture(), PokerCard::kEvenSuitNumbers);
  EXPECT_EQ(cellX(number), 0);  // A
  EXPECT_EQ(cellX(part(card, PokerCard::kSmallSuitName)), 360);
  EXPECT_EQ(flowers(card), 0);
  // Without a replace level it keeps its rank and its suit's flower.
  card->setLizeReplaceLevel(0);
  EXPECT_EQ(cellX(number), 4 * 64);
  EXPECT_EQ(cellX(part(card, PokerCard::kSmallSuitName)), 360);
  ASSERT_EQ(flowers(card), 1);
  EXPECT_EQ(part(card, PokerCard::kFlowerName)->getPicture(), "common/propIcon/poke_5203/flower_1.png");
  EXPECT_EQ(part(card, PokerCard::kFlowerName)->getPosition(), eng::Vec2(83.5f, 109));
}

TEST_F(PokerCardTest, JokersTakeTheSkinPicture) {
  PokerCard* card = make(kBigJokerSeq);
  eng::Sprite* number = part(card, PokerCard::kNumberName);
  EXPECT_EQ(number->getPicture(), "common/propIcon/poke_5200/big.png");
  EXPECT_EQ(number->getPosition(), eng::Vec2(85, 97));
  EXPECT_FLOAT_EQ(number->getScale(), 1.f);
  EXPECT_FALSE(part(card, PokerCard::kSmallSuitName)->isVisible());
  EXPECT_FALSE(part(card, PokerCard::kBigSuitName)->isVisible());
  g_selectPoke[2] = kOtherSkin;
  PokerCard* other = make(kSmallJokerSeq, false, 2);
  EXPECT_EQ(part(other, PokerCard::kNumberName)->getPicture(), "common/propIcon/poke_5203/small.png");
}

TEST_F(PokerCardTest, PooledCardReplacesEverythingAnEarlierFaceDrew) {
  g_selectPoke[1] = kOtherSkin;
  PokerCard* card = make(16, false, 1);  // a three of block 2
  ASSERT_EQ(flowers(card), 1);
  EXPECT_EQ(part(card, PokerCard::kFlowerName)->getPicture(), "common/propIcon/poke_5203/flower_2.png");
  // The joker removes the flower and gives the number sprite its own place and scale. Going on to
  // 3 must restore scale 0.9, the corner place and the big suit, or the pooled node would keep the
  // joker's look.
  card->setCardData(kSmallJokerSeq);
  EXPECT_EQ(flowers(card), 0);
  card->setCardData(3);
  EXPECT_EQ(flowers(card), 1);
  eng::Sprite* number = part(card, PokerCard::kNumberName);
  EXPECT_FLOAT_EQ(number->getScale(), 0.9f);
  EXPECT_EQ(number->getPosition(), eng::Vec2(35, 181));
  EXPECT_TRUE(part(card, PokerCard::kBigSuitName)->isVisible());
  // Back to no card: a blank front.
  card->setCardData(0);
  EXPECT_EQ(flowers(card), 0);
  EXPECT_FALSE(number->isVisible());
  EXPECT_FALSE(part(card, PokerCard::kBigSuitName)->isVisible());
  // The default skin never has a flower.
  EXPECT_EQ(flowers(make(3)), 0);
}

TEST_F(PokerCardTest, MarksAndTouchAreas) {
  PokerCard* card = make(5);
  card->setPosition(200, 100);
  card->setMask(true);
  card->setLordVisible(true);
  card->setMingPaiVisible(true);
  EXPECT_TRUE(card->getMask());
  EXPECT_TRUE(card->getLordVisible());
  EXPECT_TRUE(card->getMingPaiVisible());
  card->setIsSelected(true);
  EXPECT_TRUE(card->getIsSelected());
  EXPECT_EQ(card->getPosition(), eng::Vec2(200, 100));  // selection moves nothing
  // The position is the card's centre, so the area starts half a size away, at 116.5 and -9. The
  // second area shares that corner but is just 55 wide.
  EXPECT_EQ(card->getTopTouchArea(), eng::Rect(200 - 83.5f, 100 - 109, 167, 218));
  EXPECT_EQ(card->getNoTouchArea(55), eng::Rect(200 - 83.5f, 100 - 109, 55, 218));
}

TEST(CardOrder, HighestLevelFirstThenSuitBlock) {
  EXPECT_TRUE(cmp(2, 1));    // a two before an ace
  EXPECT_TRUE(cmp(1, 40));   // equal level: block 1 before block 4
  EXPECT_FALSE(cmp(40, 1));
  EXPECT_TRUE(cmp(kBigJokerSeq, kSmallJokerSeq));
  // 3 and 16 are both threes, so the suit block decides and 3 goes first. The jokers lead, then
  // two and ace.
  CardSeq cards[] = {3, kSmallJokerSeq, 16, 2, kBigJokerSeq, 1};
  sortCard(cards, 6);
  EXPECT_EQ(std::vector<int>(cards, cards + 6), (std::vector<int>{54, 53, 2, 1, 3, 16}));
  // A count of 0 and a null array must both be accepted as nothing to sort.
  sortCard(cards, 0);
  sortCard(nullptr, 3);
}

TEST(CardOrder, WildCardsMoveToTheFront) {
  // 20 is 13 + 7, so it is wild at level 5 just like 7. The two lead in block order, and the rest
  // follows as king, five, three.
  CardSeq cards[] = {5, 13, 7, 3, 20};  // 5 K 7 3 7
  sortLizeCard(cards, 5, 5);             // sevens are wild
  EXPECT_EQ(std::vector<int>(cards, cards + 5), (std::vector<int>{7, 20, 13, 5, 3}));
}

}  // namespace
