/*
 * Runs the hint search on hands written as faces and compares the plays found, printed as one
 * string, so the order of the hints is tested along with their content. The iterators append plays
 * to a list, and the finders fill a single play. One test expects a type and level on the play
 * found, while the last one clears the check tables first and expects candidates that stay
 * unclassified.
 */
#include <gtest/gtest.h>

#include "rules/HintSearch.h"
#include "tests/rules/CardFixtures.h"
#include "tests/rules/CheckTables.h"

using fixtures::hand;
using fixtures::listed;
using fixtures::sorted;
using T = DdzCardType::Value;

namespace {
// Wild level that makes the 7s wild: levels count up from 3 as 1, so a 7 is 5. Passing 0 means no
// wild rank.
constexpr int kSevens = 5;
// Levels by face.
constexpr int k3 = 1, k5 = 3, k7 = 5, k9 = 7;

using Iterator = void (*)(const DdzCard&, int, int, std::vector<DdzCard>&);
using ChainIterator = void (*)(const DdzCard&, int, int, int, std::vector<DdzCard>&);

// The bounds, last here and start in runChain, are exclusive levels, so 0 admits even the lowest
// level, 1.
std::string run(Iterator it, const char* faces, int last, int wild = 0) {
  std::vector<DdzCard> list;
  it(hand(faces), last, wild, list);
  return listed(list);
}
std::string runChain(ChainIterator it, const char* faces, int start, int length, int wild = 0) {
  std::vector<DdzCard> list;
  it(hand(faces), start, length, wild, list);
  return listed(list);
}
}  // namespace

using HintSearch = WithCheckTables;

// In this hand 3 is an exact single, while 5 and 7 are split off a pair and a trio. The four 9s
// come up just as a bomb.
TEST_F(HintSearch, GroupsComeExactFirstThenSplitAndNeverFromAFour) {
  const char* h = "3 5 5 7 7 7 9 9 9 9";
  EXPECT_EQ(run(iteratorFindSolo, h, 0), "3 | 5 | 7");
  EXPECT_EQ(run(iteratorFindSolo, h, k3), "5 | 7");
  EXPECT_EQ(run(iteratorFindPair, h, 0), "5 5 | 7 7");
  EXPECT_EQ(run(iteratorFindTrio, h, 0), "7 7 7");
  EXPECT_EQ(run(iteratorFindBomb, h, 0), "9 9 9 9");
  EXPECT_EQ(run(iteratorFindBomb, h, k9), "");
  EXPECT_EQ(run(iteratorFindSolo, "3 7 9", 0, kSevens), "3 | 9");
  EXPECT_EQ(run(iteratorFindSolo, "z Z 2", 0), "2 | z | Z");
}

TEST_F(HintSearch, ChainsTakeOneGroupPerLevelAndStopAtTheAce) {
  EXPECT_EQ(runChain(iteratorFindSoloChain, "4 5 6 7 8 9", k3, 5), "4 5 6 7 8 | 5 6 7 8 9");
  EXPECT_EQ(runChain(iteratorFindSoloChain, "3 4 5 6 7 8", k3, 5), "4 5 6 7 8");  // the bound's own start is out
  // A chain may take one card out of four 7s, which the single search does not do.
  EXPECT_EQ(runChain(iteratorFindSoloChain, "4 5 6 7 7 7 7 8", k3, 5), "4 5 6 7 8");
  EXPECT_EQ(runChain(iteratorFindSoloChain, "10 J Q K A 2", k9, 5), "10 J Q K A");
  EXPECT_EQ(runChain(iteratorFindSoloChain, "J Q K A 2 z", 0, 5), "");
  EXPECT_EQ(runChain(iteratorFindSoloChain, "3 4 5 6 7", 0, 5, kSevens), "3 4 5 6 7");
  EXPECT_EQ(runChain(iteratorFindPairChain, "3 3 4 4 4 5 5 6 6", 0, 3), "3 3 4 4 5 5 | 4 4 5 5 6 6");
  EXPECT_EQ(runChain(iteratorFindTrioChain, "8 8 8 9 9 9 9 10 10 10", 0, 2), "8 8 8 9 9 9 | 9 9 9 10 10 10");
  EXPECT_EQ(runChain(iteratorFindSoloChain, "3 4 5 6 7", 0, 0), "");
}

TEST_F(HintSearch, TriosAndFoursTakeWingsFromTheWholeHand) {
  // The exact single 9 is preferred as the wing, although the 8s rank lower, because using an 8
  // would split a pair.
  EXPECT_EQ(run(iteratorFindTrioWithSolo, "6 6 6 8 8 9", 0), "6 6 6 9");
  EXPECT_EQ(run(iteratorFindTrioWithSolo, "6 6 6 7 7 7", 0), "6 6 6 7 | 6 7 7 7");
  EXPECT_EQ(run(iteratorFindTrioWithSolo, "5 5 5", 0), "");
  EXPECT_EQ(run(iteratorFindTrioWithSolo, "3 6 6 6", k5), "3 6 6 6");  // a wing may rank below the bound
  EXPECT_EQ(run(iteratorFindTrioWithPair, "6 6 6 8 8 9 9 9", 0), "6 6 6 8 8 | 8 8 9 9 9");
  EXPECT_EQ(run(iteratorFindFourWith2Solo, "5 5 5 5 8 8", 0), "5 5 5 5 8 8");
  EXPECT_EQ(run(iteratorFindFourWith2Solo, "5 5 5 5 3 z Z", 0), "3 5 5 5 5 z");
  EXPECT_EQ(run(iteratorFindFourWith2Solo, "5 5 5 5 9 9 9 9", 0), "");
  EXPECT_EQ(run(iteratorFindFourWith2Pair, "5 5 5 5 8 8", 0), "");
  EXPECT_EQ(run(iteratorFindFourWith2Pair, "5 5 5 5 8 8 9 9 9", 0), "5 5 5 5 8 8 9 9");
  EXPECT_EQ(runChain(iteratorFindTrioWithSoloChain, "3 3 3 4 4 4 5 5 5 z Z", 0, 2), "3 3 3 4 4 4 z Z | 4 4 4 5 5 5 z Z");
  EXPECT_EQ(runChain(iteratorFindTrioWithPairChain, "3 3 3 4 4 4 6 6 8 8", 0, 2), "3 3 3 4 4 4 6 6 8 8");
  EXPECT_EQ(runChain(iteratorFindTrioWithPairChain, "3 3 3 4 4 4 6 6", 0, 2), "");
}

TEST_F(HintSearch, FindersClassifyTheirCandidate) {
  DdzCard out;
  ASSERT_TRUE(findTrioWithSolo(hand("6 6 6 8 8 9"), 0, 0, out));
  EXPECT_EQ(out.type, T::TrioWithSolo);
  EXPECT_EQ(out.level, 4);
  DdzCard nuke;
  EXPECT_FALSE(findNuke(hand("z 3 4"), 0, nuke));
  ASSERT_TRUE(findNuke(hand("Z 3 z"), 0, nuke));
  EXPECT_EQ(sorted(nuke), "z Z");
  EXPECT_EQ(nuke.type, T::Nuke);
  DdzCard chain;
  ASSERT_TRUE(findSoloChain(hand("9 8 7 6 5 4 3"), k3, 5, 0, chain));
  EXPECT_EQ(chain.type, T::SoloChain);
  // A solo chain's level is that of its top card, here the 8 at 6, although the bound is compared
  // with its lowest card.
  EXPECT_EQ(chain.level, k7 + 1);
}

TEST(HintSearchWithoutTables, IteratorsEndWhenNothingClassifies) {
  ClearCheckFunc();
  const char* h = "3 3 4 4 5 5 5 6 6 6 7 7 7 7 8 9 10 J Q K A 2 z Z";
  std::vector<DdzCard> list;
  iteratorFindSolo(hand(h), 0, 0, list);
  EXPECT_EQ(list.size(), 14u);  // one per level except the four
  for (const DdzCard& c : list) EXPECT_EQ(c.type, T::None);
  list.clear();
  iteratorFindSoloChain(hand(h), 0, 5, 0, list);
  EXPECT_EQ(list.size(), 8u);  // starts 3..10
  list.clear();
  iteratorFindTrioWithSolo(hand(h), 0, 0, list);
  iteratorFindTrioWithPairChain(hand(h), 0, 2, 0, list);
  iteratorFindFourWith2Pair(hand(h), 0, 0, list);
  // Two trios (5 and 6), two chain starts (5 and 6, the second using three of the four 7s) and one
  // four.
  EXPECT_EQ(list.size(), 2u + 2u + 1u);
}
