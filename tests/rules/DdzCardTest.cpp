/*
 * Pins down how DdzCard adds, deletes, counts and sorts cards, marks wild cards with a replacement
 * level, reads text and compares plays. Cards are told apart by seq, which is 13 per suit plus the
 * face number, so equal faces of two suits are different cards. Levels rank the faces instead,
 * from 1 for a 3 to 15 for the big joker.
 */
#include <gtest/gtest.h>

#include "rules/DdzCard.h"
#include "tests/rules/CardFixtures.h"

using fixtures::faces;
using fixtures::hand;

namespace {
Card card(int seq) {
  Card c;
  c.fromSeq(seq);
  return c;
}
// Builds a play without cards, which is enough because the beat rows depend on type, length and
// level alone.
DdzCard play(int type, int length, int level) {
  DdzCard d;
  d.setTypeLenLevel(type, length, level);
  return d;
}
}  // namespace

TEST(DdzCard, AddRefusesARepeatedSeqButNotASecondSuit) {
  DdzCard d;
  EXPECT_TRUE(d.addCard(card(5)));
  EXPECT_FALSE(d.addCard(card(5)));
  EXPECT_TRUE(d.addCard(card(18)));  // 5 of the second suit
  EXPECT_TRUE(d.addCard(card(5), false));
  EXPECT_EQ(d.cards.size(), 3u);

  DdzCard e;
  // The batch stops at the first refused card: 1 and 2 stay, the second 1 is refused and 3 is not
  // added.
  EXPECT_FALSE(e.addCards({card(1), card(2), card(1), card(3)}));
  EXPECT_EQ(faces(e), "A 2");
}

TEST(DdzCard, DelCardMovesTheLastCardIntoTheGap) {
  DdzCard d = hand("3 4 5");
  d.delCard(card(3));
  EXPECT_EQ(faces(d), "5 4");
  d.delCard(card(40));  // absent
  EXPECT_EQ(d.cards.size(), 2u);
  d.delCards({card(4), card(5)});
  EXPECT_TRUE(d.cards.empty());

  DdzCard own = hand("3 4 5 6 7 8");
  // The argument is the very vector being shrunk, so a plain walk over it would miss cards as they
  // move into gaps.
  own.delCards(own.cards);  // its own cards: every one goes
  EXPECT_TRUE(own.cards.empty());
}

TEST(DdzCard, SubsetSearchAndCounts) {
  DdzCard all = hand("3 3 3 3 5 z Z");
  DdzCard some = hand("3 5");
  EXPECT_TRUE(some.isSubSet(all));
  EXPECT_FALSE(all.isSubSet(some));
  EXPECT_TRUE(DdzCard().isSubSet(some));
  // The result is the index of the card with this seq, after the four threes, or -1 when it is
  // absent.
  EXPECT_EQ(all.haveThisCard(card(5)), 4);
  EXPECT_EQ(all.haveThisCard(card(6)), -1);
  EXPECT_EQ(all.bombCnt(), 1);
  EXPECT_EQ(all.nukeCnt(), 1);
  EXPECT_EQ(hand("z 3").nukeCnt(), 0);

  LevelCounts counts;
  // Returns the size of the largest group, here the four threes, and fills counts by level, so the
  // 5 is found at index 3.
  EXPECT_EQ(calcCardCnt(all.cards, counts), 4);
  EXPECT_EQ(counts[1], 4);
  EXPECT_EQ(counts[3], 1);
  EXPECT_EQ(counts[14], 1);
  EXPECT_EQ(counts[15], 1);
}

TEST(DdzCard, SortsByLevel) {
  DdzCard d = hand("2 3 A K z");
  d.sortByLevelDesc();
  EXPECT_EQ(faces(d), "z 2 A K 3");
  d.sortByLevelAsc();
  EXPECT_EQ(faces(d), "3 K A 2 z");
}

TEST(DdzCard, GetCardByLevelTakesTheFirstCardsInOrderAndChecksItsArguments) {
  DdzCard src = hand("5 9 5 5");
  DdzCard dst;
  EXPECT_TRUE(DdzCard::getCardByLevel(src, 2, 3, dst));
  ASSERT_EQ(dst.cards.size(), 2u);
  EXPECT_EQ(dst.cards[0].seq, 5);
  EXPECT_EQ(dst.cards[1].seq, 18);
  // The cards dst already holds are not taken twice.
  EXPECT_TRUE(DdzCard::getCardByLevel(src, 1, 3, dst));
  // Seqs 5 and 18 are already in dst, so the third 5, seq 31, is next. After that none is left and
  // the call fails.
  EXPECT_EQ(dst.cards.back().seq, 31);
  EXPECT_FALSE(DdzCard::getCardByLevel(src, 1, 3, dst));
  // Counts of 0 and 5 and levels of 0 and 16 are refused, and dst stays empty.
  for (auto [n, level] : {std::pair{0, 3}, {5, 3}, {1, 0}, {1, 16}}) {
    DdzCard none;
    EXPECT_FALSE(DdzCard::getCardByLevel(src, n, level, none));
    EXPECT_TRUE(none.cards.empty());
  }
}

TEST(DdzCard, WildCardsCountReplaceAndReadBack) {
  const int wild = 5;  // the 7s
  DdzCard d = hand("7 3 7 K");
  EXPECT_EQ(DdzCard::getRascalCnt(d, wild), 2);
  EXPECT_EQ(DdzCard::getRascalCnt(d, 0), 0);
  EXPECT_TRUE(DdzCard::mixRascalCard(d, wild));
  EXPECT_FALSE(DdzCard::mixRascalCard(hand("7 7"), wild));
  EXPECT_FALSE(DdzCard::mixRascalCard(hand("3 4"), wild));
  EXPECT_FALSE(DdzCard::mixRascalCard(d, 0));

  DdzCard bad = d;
  // Level 14, a joker, is no valid replacement, and the valid 1 before it must not be applied
  // either.
  EXPECT_FALSE(DdzCard::replaceCard(bad, wild, {1, 14}));
  EXPECT_FALSE(bad.cards[0].isRascal);

  EXPECT_TRUE(DdzCard::replaceCard(d, wild, {1}));  // list shorter than the wild cards
  EXPECT_TRUE(d.cards[0].isRascal);
  EXPECT_EQ(d.cards[0].replaceLevel, 1);
  EXPECT_FALSE(d.cards[2].isRascal);
  EXPECT_TRUE(DdzCard::replaceCard(d, wild, {1, 11}));
  // The replacements come back as face numbers, not levels: 1 becomes 3 and 11 becomes 13.
  std::vector<int> numbers;
  DdzCard::getRascalReplaced(d, numbers);
  EXPECT_EQ(numbers, (std::vector<int>{3, 13}));
  EXPECT_EQ(d.toString(), "7*->3* 3* 7#->K* K* ");

  DdzCard out;
  out.setTypeLenLevel(DdzCardType::Bomb, 3, 3);
  DdzCard::getRascalCards(d, out);
  EXPECT_EQ(faces(out), "3 3 K K");
  EXPECT_EQ(out.cards[0].seq, 3);  // first-suit card, duplicates allowed
  EXPECT_EQ(out.cards[1].seq, 3);
  EXPECT_FALSE(out.cards[0].isRascal);
  EXPECT_EQ(out.type, DdzCardType::None);
}

TEST(DdzCard, TextReadsBackAndStopsAtTheFirstBadName) {
  DdzCard d = hand("A 2 z");
  DdzCard e;
  ASSERT_TRUE(e.fromString(d.toString()));
  EXPECT_EQ(e.toString(), "A* 2* z ");
  EXPECT_TRUE(e.fromString(""));
  EXPECT_TRUE(e.cards.empty());
  // A failed parse keeps the cards read before the bad name, here the first ace.
  EXPECT_FALSE(e.fromString("A* A*"));
  EXPECT_EQ(e.cards.size(), 1u);
  EXPECT_FALSE(e.fromString("A*  2*"));  // an empty name between two blanks
  EXPECT_EQ(e.cards.size(), 1u);
  EXPECT_FALSE(e.fromString("A* Q"));

  std::vector<std::string> pieces{"x"};
  DdzCard::splitString("a,,b,", pieces, ',');
  // Pieces are appended to the vector; the empty one between two commas is kept, the one after the
  // final comma is not.
  EXPECT_EQ(pieces, (std::vector<std::string>{"x", "a", "", "b"}));
}

TEST(DdzCard, BeatTestComparesTypeThenLengthAndLevel) {
  using T = DdzCardType::Value;
  struct Row {
    DdzCard a, b;
    // Chains compare by level only at equal length, so six cards at level 12 do not beat five at
    // level 5. Bombs beat other types whatever the level, and a hard bomb at level 1 beats a soft
    // one at level 12.
    bool bigger;
  } rows[] = {
      {play(T::Solo, 0, 5), play(T::Solo, 0, 4), true},
      {play(T::Solo, 0, 4), play(T::Solo, 0, 4), false},
      {play(T::Pair, 0, 13), play(T::Solo, 0, 1), false},
      {play(T::Solo, 0, 5), play(T::None, 0, 0), false},
      {play(T::Bomb, 0, 1), play(T::None, 0, 0), true},
      {play(T::BombMix, 0, 1), play(T::FourWith2Pair, 0, 13), true},
      {play(T::Bomb, 0, 1), play(T::BombMix, 0, 12), true},
      {play(T::BombMix, 0, 12), play(T::Bomb, 0, 1), false},
      {play(T::BombMix, 0, 5), play(T::BombMix, 0, 4), true},
      {play(T::Nuke, 0, 0), play(T::Bomb, 0, 13), true},
      {play(T::Nuke, 0, 0), play(T::Nuke, 0, 0), false},
      {play(T::SoloChain, 6, 12), play(T::SoloChain, 5, 5), false},
      {play(T::SoloChain, 5, 6), play(T::SoloChain, 5, 5), true},
  };
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(DdzCard::isBigger(rows[i].a, rows[i].b), rows[i].bigger) << "row " << i;
}
