/*
 * Classifies hands written as face strings and compares the type, length and level that
 * calcCardType stores in the hand. Classification goes through the global g_len2checkDDZFunc,
 * which maps a number of cards to the checks tried for it. The classification tests take their
 * tables from the WithCheckTables fixture, while the table tests build and clear the global
 * themselves and leave it empty. The last test calls one of the counting helpers directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rules/CardCheck.h"
#include "tests/rules/CardFixtures.h"
#include "tests/rules/CheckTables.h"

using fixtures::hand;
using T = DdzCardType::Value;

namespace {
// The length is the number of groups in a chain and 0 for anything else. The level is that of the
// main group, or of the highest group in a chain: 3 is level 1, so 3 4 5 6 7 has length 5 and
// level 5.
struct Case {
  const char* faces;
  int type, length, level;
};

// The type is checked twice, as the return value and as the field in the hand, since calcCardType
// has to deliver both.
void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    DdzCard d = hand(c.faces);
    int got = DdzCard::calcCardType(d);
    EXPECT_EQ(got, c.type) << c.faces;
    EXPECT_EQ(d.type, c.type) << c.faces;
    EXPECT_EQ(d.length, c.length) << c.faces;
    EXPECT_EQ(d.level, c.level) << c.faces;
  }
}
}  // namespace

using ClassicClassification = WithCheckTables;

// Four equal cards are a bomb, although the check for a trio with a solo comes first in the list
// for four cards. Four with two solos also accepts a pair or both jokers as its two extra cards,
// but four with two pairs refuses a second four of a kind. The nuke has level 0 in either order.
TEST_F(ClassicClassification, SinglesPairsTriosBombsAndNuke) {
  expectCases({
      {"5", T::Solo, 0, 3},
      {"Z", T::Solo, 0, 15},
      {"9 9", T::Pair, 0, 7},
      {"z Z", T::Nuke, 0, 0},
      {"Z z", T::Nuke, 0, 0},
      {"2 A", T::None, 0, 0},
      {"K K K", T::Trio, 0, 11},
      {"K K Q", T::None, 0, 0},
      {"8 8 8 8", T::Bomb, 0, 6},
      {"8 8 8 5", T::TrioWithSolo, 0, 6},
      {"3 3 4 4", T::None, 0, 0},
      {"3 3 3 4 4", T::TrioWithPair, 0, 1},
      {"3 3 3 4 5", T::None, 0, 0},
      {"3 3 3 3 5 6", T::FourWith2Solo, 0, 1},
      {"3 3 3 3 4 4", T::FourWith2Solo, 0, 1},
      {"3 3 3 3 z Z", T::FourWith2Solo, 0, 1},
      {"3 3 3 3 5 5 6 6", T::FourWith2Pair, 0, 1},
      {"3 3 3 3 5 5 5 6", T::None, 0, 0},
      {"3 3 3 3 5 5 5 5", T::None, 0, 0},
  });
}

// A chain ends at the ace, level 12, so a 2 breaks it. The shortest chains are five solos, three
// pairs or two trios.
TEST_F(ClassicClassification, ChainsStopAtTheAceAndNeedEqualGroups) {
  expectCases({
      {"3 4 5 6 7", T::SoloChain, 5, 5},
      {"7 5 3 6 4", T::SoloChain, 5, 5},
      {"10 J Q K A", T::SoloChain, 5, 12},
      {"J Q K A 2", T::None, 0, 0},
      {"3 4 5 6 7 8 9 10 J Q K A", T::SoloChain, 12, 12},
      {"3 4 5 6 8", T::None, 0, 0},
      {"3 3 4 4 5 5", T::PairChain, 3, 3},
      {"3 3 4 4", T::None, 0, 0},
      {"Q Q K K A A 2 2", T::None, 0, 0},
      {"3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q", T::PairChain, 10, 10},
      {"3 3 4 4 5 5 5 6", T::None, 0, 0},
      {"3 3 3 4 4 4", T::TrioChain, 2, 2},
      {"K K K A A A 2 2 2", T::None, 0, 0},
      {"3 3 3 4 4 4 5 5 5 6 6 6", T::TrioChain, 4, 4},
  });
}

// Solo wings may be a pair, both jokers or even four of a kind. Pair wings must be two different
// pairs: 6 6 6 6 does not count as two, and the jokers are not a pair.
TEST_F(ClassicClassification, TrioChainsWithWings) {
  expectCases({
      {"3 3 3 4 4 4 5 6", T::TrioWithSoloChain, 2, 2},
      {"3 3 3 5 5 5 7 8", T::None, 0, 0},
      {"3 3 3 4 4 4 z Z", T::TrioWithSoloChain, 2, 2},
      {"3 3 3 4 4 4 9 9", T::TrioWithSoloChain, 2, 2},
      // Wings holding a third card of one level make another trio.
      {"3 3 3 4 4 4 5 5 5 7 7 7", T::None, 0, 0},
      {"3 3 3 4 4 4 5 5 5 6 6 6 8 8 8 8", T::TrioWithSoloChain, 4, 4},
      {"K K K A A A 2 2 2 3 4 5", T::None, 0, 0},
      {"3 3 3 4 4 4 6 6 9 9", T::TrioWithPairChain, 2, 2},
      {"3 3 3 4 4 4 6 6 6 6", T::None, 0, 0},
      {"3 3 3 4 4 4 5 5 5 6 6 8 8 9 9", T::TrioWithPairChain, 3, 3},
      {"3 3 3 4 4 4 6 6 z Z", T::None, 0, 0},
  });
}

// The long hands have 13, 17 and 21 cards. The first two sizes have empty check lists and the last
// is past the table's end at 20.
TEST_F(ClassicClassification, LengthsWithoutChecksAndOutsideTheTable) {
  expectCases({
      {"", T::None, 0, 0},
      {"3 3 3 3 4 4 4 4", T::None, 0, 0},
      {"3 4 5 6 7 8 9 10 J Q K A 2", T::None, 0, 0},
      {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 9", T::None, 0, 0},
      {"3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q K", T::None, 0, 0},
  });
}

TEST(ClassicCheckTables, EmptyTablesClassifyNothingAndBuildingTwiceChangesNothing) {
  ClearCheckFunc();
  for (const char* f : {"5", "z Z", "8 8 8 8", "3 4 5 6 7"}) {
    DdzCard d = hand(f);
    // A type and level are set beforehand, so None and 0 can only come from calcCardType resetting
    // the hand.
    d.setTypeLenLevel(T::Solo, 3, 3);
    EXPECT_EQ(DdzCard::calcCardType(d), T::None) << f;
    EXPECT_EQ(d.level, 0) << f;
  }
  initcheckDDZFunc();
  initcheckDDZFunc();
  // The size is asserted before indexing because operator[] on a map adds a missing key. Lengths
  // 13, 17 and 19 count too, with empty lists.
  ASSERT_EQ(g_len2checkDDZFunc.size(), 20u);
  EXPECT_EQ(g_len2checkDDZFunc[6].size(), 4u);
  EXPECT_EQ(g_len2checkDDZFunc[13].size(), 0u);
  EXPECT_EQ(g_len2checkDDZFunc[20].size(), 3u);
  ClearCheckFunc();
  EXPECT_TRUE(g_len2checkDDZFunc.empty());
}

TEST(ClassicCheckTables, EachLengthRunsItsChecksInOrder) {
  using L = std::vector<DdzCheckFunc>;
  const std::map<int, L> expected = {
      {1, {checkSolo}},
      {2, {checkPair, checkNuke}},
      {3, {checkTrio}},
      {4, {checkTrioWithSolo, checkBomb}},
      {5, {checkSoloChain, checkTrioWithPair}},
      {6, {checkSoloChain, checkPairChain, checkTrioChain, checkFourWith2Solo}},
      {7, {checkSoloChain}},
      {8, {checkSoloChain, checkPairChain, checkTrioWithSoloChain, checkFourWith2Pair}},
      {9, {checkSoloChain, checkTrioChain}},
      {10, {checkSoloChain, checkPairChain, checkTrioWithPairChain}},
      {11, {checkSoloChain}},
      {12, {checkSoloChain, checkPairChain, checkTrioChain, checkTrioWithSoloChain}},
      {13, {}},
      {14, {checkPairChain}},
      {15, {checkTrioChain, checkTrioWithPairChain}},
      {16, {checkPairChain, checkTrioWithSoloChain}},
      {17, {}},
      {18, {checkPairChain, checkTrioChain}},
      {19, {}},
      {20, {checkPairChain, checkTrioWithSoloChain, checkTrioWithPairChain}},
  };
  initcheckDDZFunc();
  EXPECT_TRUE(g_len2checkDDZFunc == expected);
  // The comparison above covers the whole map, extra lengths included. This loop names the length
  // that differs.
  for (const auto& [len, list] : expected) EXPECT_TRUE(g_len2checkDDZFunc[len] == list) << "length " << len;
  ClearCheckFunc();
}

// The arguments after the counts are first level, number of levels and cards wanted at each.
// Levels 1 and 2 hold two cards and level 3 holds three, so a run of three pairs fails. A run of
// zero levels passes, while one starting at level 0 or running past 15 fails even when zero cards
// are wanted.
TEST(ClassicChecks, ContinueCardWantsExactCounts) {
  LevelCounts counts;
  DdzCard d = hand("3 3 4 4 5 5 5");
  calcCardCnt(d.cards, counts);
  EXPECT_TRUE(continueCard(counts, 1, 2, 2));
  EXPECT_FALSE(continueCard(counts, 1, 3, 2));
  EXPECT_TRUE(continueCard(counts, 1, 0, 2));
  EXPECT_FALSE(continueCard(counts, 0, 2, 0));
  EXPECT_FALSE(continueCard(counts, 15, 3, 0));
}
