/*
 * Pins what the wild-card hint searches list for small hands written as card faces. A test passes
 * a search to run or runChain, which deals the hand, collects the candidates in a fresh list and
 * turns them into text, so both the cards and their order are compared. In that text '|' parts the
 * candidates and "7>5" is a seven played as a five. The last test calls the wing pickers and the
 * gap finder directly.
 */
#include <gtest/gtest.h>

#include "rules/HintSearch.h"
#include "rules/RascalHintSearch.h"
#include "tests/rules/CardFixtures.h"
#include "tests/rules/CheckTables.h"

using fixtures::hand;
using fixtures::listed;
using T = DdzCardType::Value;

namespace {
// A 3 is level 1, so the 7 is level 5 and the 8 level 6, each its face minus 2. The 2 ranks above
// the ace, at 13.
constexpr int kSevens = 5;
constexpr int kTwos = 13;
constexpr int k4 = 2, k5 = 3, k8 = 6;

using Iterator = void (*)(const DdzCard&, int, int, std::vector<DdzCard>&);
using ChainIterator = void (*)(const DdzCard&, int, int, int, std::vector<DdzCard>&);

std::string run(Iterator it, const char* faces, int last, int wild = kSevens) {
  std::vector<DdzCard> list;
  it(hand(faces), last, wild, list);
  return listed(list);
}
// start is a level the chain must begin above: with start 1 the hand 3 4 5 6 8 7 gives only the
// chain from 4 (level 2).
std::string runChain(ChainIterator it, const char* faces, int start, int length, int wild = kSevens) {
  std::vector<DdzCard> list;
  it(hand(faces), start, length, wild, list);
  return listed(list);
}
}  // namespace

using RascalHintSearch = WithCheckTables;

// The hand holds natural pairs, trios, chains and a bomb, but these searches list only plays that
// use a wild card, so it gives nothing at wild level 0 or with no seven in hand.
TEST_F(RascalHintSearch, NothingWithoutWildCards) {
  const char* h = "3 3 4 4 5 5 5 6 6 6 8 8 8 8 z Z";
  for (int wild : {0, kSevens}) {
    for (Iterator it : {iteratorFindSolo_rascal, iteratorFindPair_rascal, iteratorFindTrio_rascal,
                        iteratorFindBomb_rascal, iteratorFindTrioWithSolo_rascal,
                        iteratorFindTrioWithPair_rascal, iteratorFindFourWith2Solo_rascal,
                        iteratorFindFourWith2Pair_rascal})
      EXPECT_EQ(run(it, h, 0, wild), "") << wild;
    for (ChainIterator it : {iteratorFindSoloChain_rascal, iteratorFindPairChain_rascal,
                             iteratorFindTrioChain_rascal, iteratorFindTrioWithSoloChain_rascal,
                             iteratorFindTrioWithPairChain_rascal})
      EXPECT_EQ(runChain(it, h, 0, 2, wild), "") << wild;
  }
}

TEST_F(RascalHintSearch, SinglesPairsAndTriosMadeWithWildCards) {
  EXPECT_EQ(run(iteratorFindSolo_rascal, "3 7", k5), "7>7");
  EXPECT_EQ(run(iteratorFindSolo_rascal, "3 7", k8), "");
  EXPECT_EQ(run(iteratorFindPair_rascal, "5 9 9 z 7", k4), "5 7>5 | 9 7>9");
  // Two wild cards also make a pair of their own level 5, so neither candidate beats an 8 (level
  // 6) on the next line.
  EXPECT_EQ(run(iteratorFindPair_rascal, "5 7 7", 0), "5 7>5 | 7>7 7>7");
  EXPECT_EQ(run(iteratorFindPair_rascal, "5 7 7", k8), "");
  EXPECT_EQ(run(iteratorFindTrio_rascal, "4 9 9 z 7 7", 0), "9 9 7>9 | 4 7>4 7>4 | 9 7>9 7>9");
  EXPECT_EQ(run(iteratorFindTrio_rascal, "7 7 7", 0), "");
}

TEST_F(RascalHintSearch, SoftBombsThenFourWildCards) {
  EXPECT_EQ(run(iteratorFindBomb_rascal, "8 8 8 4 4 7 7", 0), "8 8 8 7>8 | 4 4 7>4 7>4 | 8 8 7>8 7>8");
  EXPECT_EQ(run(iteratorFindBomb_rascal, "3 z 7 7 7 7", 0),
            "3 7>3 7>3 7>3 | 7>7 7>7 7>7 7>7");
  // Four sevens have level 5 themselves and must exceed the last level, so at an equal level they
  // are dropped along with the bomb of threes.
  EXPECT_EQ(run(iteratorFindBomb_rascal, "3 7 7 7 7", kSevens), "");
  std::vector<DdzCard> list;
  iteratorFindBomb_rascal(hand("K 7 7 7 7"), 0, kSevens, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].type, T::BombMix);
  EXPECT_EQ(list[1].type, T::Bomb);
  EXPECT_EQ(list[1].level, kSevens);
}

TEST_F(RascalHintSearch, ChainsBorrowWildCardsForTheirGaps) {
  EXPECT_EQ(runChain(iteratorFindSoloChain_rascal, "3 4 5 6 7 7", 0, 5), "3 4 5 6 7>7 | 4 5 6 7>7 7>8");
  EXPECT_EQ(runChain(iteratorFindSoloChain_rascal, "3 4 6 7 2", 0, 5, kTwos), "3 4 2>5 6 7");
  EXPECT_EQ(runChain(iteratorFindSoloChain_rascal, "3 4 5 6 8 7", 1, 5), "4 5 6 7>7 8");  // not 3 to 7
  EXPECT_EQ(runChain(iteratorFindPairChain_rascal, "3 3 4 5 5 7", 0, 3), "3 3 4 7>4 5 5");
  EXPECT_EQ(runChain(iteratorFindTrioChain_rascal, "Q Q K K K 7 7 A A", 8, 3), "Q Q 7>Q K K K A A 7>A");
}

TEST_F(RascalHintSearch, TriosWithWings) {
  EXPECT_EQ(run(iteratorFindTrioWithSolo_rascal, "5 5 5 9 9 7", 0), "5 5 5 7 | 5 9 9 7>9 | 5 5 7>5 9");
  EXPECT_EQ(run(iteratorFindTrioWithPair_rascal, "5 5 5 9 J 7", 0), "5 5 5 9 7>9 | 5 5 5 J 7>J");
  EXPECT_EQ(run(iteratorFindTrioWithPair_rascal, "5 5 9 9 9 7", 0), "5 7>5 9 9 9 | 5 5 7>5 9 9 | 5 5 9 9 7>9");
}

TEST_F(RascalHintSearch, FoursWithWingsFromTheRest) {
  EXPECT_EQ(run(iteratorFindFourWith2Solo_rascal, "9 9 9 9 3 7", 0), "3 7 9 9 9 9");
  EXPECT_EQ(run(iteratorFindFourWith2Solo_rascal, "9 9 9 3 4 7", 0), "3 4 9 9 9 7>9");
  // One seven completes the nines and the other two stay sevens as the second pair; with a single
  // seven, as below, no second pair is left.
  EXPECT_EQ(run(iteratorFindFourWith2Pair_rascal, "9 9 9 3 3 7 7 7", 0), "3 3 7 7 9 9 9 7>9");
  EXPECT_EQ(run(iteratorFindFourWith2Pair_rascal, "9 9 9 3 3 7", 0), "");
}

TEST_F(RascalHintSearch, TrioChainWingsNeverCompleteAnotherTrio) {
  // Chain 666 777 888 with the 7s as themselves; the only wings are K K K.
  EXPECT_EQ(runChain(iteratorFindTrioWithSoloChain_rascal, "6 6 6 7 7 7 8 8 8 K K K", 1, 3), "");
  EXPECT_EQ(runChain(iteratorFindTrioWithSoloChain_rascal, "6 6 6 8 8 8 K Q 9 7 7 7", 1, 3),
            "6 6 6 7>7 7>7 7>7 8 8 8 9 Q K");
  EXPECT_EQ(runChain(iteratorFindTrioWithPairChain_rascal, "3 3 3 4 4 9 9 J J 7", 0, 2),
            "3 3 3 4 4 7>4 9 9 J J");
}

TEST_F(RascalHintSearch, WingPickers) {
  DdzCard out;
  EXPECT_TRUE(reqCard(hand("3 4 4 5"), {2}, 2, out));
  EXPECT_EQ(fixtures::sorted(out), "3 5");
  DdzCard part;
  EXPECT_FALSE(reqCard(hand("3 4 4"), {2}, 2, part));
  EXPECT_EQ(fixtures::sorted(part), "3");
  DdzCard pairs;
  EXPECT_TRUE(reqPair(hand("9 9 9 3 3 z Z"), {}, 2, pairs));
  EXPECT_EQ(fixtures::sorted(pairs), "3 3 9 9");
  DdzCard none = hand("5");
  // On failure reqPair leaves its output empty, even of the 5 put in beforehand, while reqCard
  // above keeps the 3 it had found.
  EXPECT_FALSE(reqPair(hand("9 9 z Z"), {}, 2, none));
  EXPECT_TRUE(none.cards.empty());

  LevelCounts counts;
  calcCardCnt(hand("3 4 6 7").cards, counts);
  std::vector<int> need{9};
  // The window is levels 1 to 5. Level 3 has no card, and level 5 counts as missing because its
  // seven is the wild card; the old 9 in need is discarded.
  findContinueCardBorrowLevel(counts, 1, 5, 1, kSevens, need);
  EXPECT_EQ(need, (std::vector<int>{3, 5}));
}
