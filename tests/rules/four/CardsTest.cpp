/*
 * Classifies written-out plays and ranks them against each other, driven by tables. Rows hold
 * ranks as text, which cardsOf turns into card ints before the rules see them, and ranksOf turns
 * results back into text for comparison. Cards gets its type and key from analyse(), so the tests
 * call that before reading either field or sorting.
 */
#include "rules/four/Cards.h"

#include <gtest/gtest.h>

#include "tests/rules/four/FourCards.h"

namespace tarvu_ddz {
namespace {

using fourtest::cardsOf;
using fourtest::ranksOf;

// The key is the rank that decides the play, whatever order the cards are written in: "4 4 9 9 9"
// has key 9 from its trio, and a chain takes its top rank. In "9 9 9 9 7 7 7 8 8 8" the four nines
// serve as two pairs, so the chain is 7 to 8 and the key is 8.
struct TypeCase {
  const char* ranks;
  int type;
  int key;  // checked for every type but Invalid
};

// Accepted and refused plays of the two-deck table.
const TypeCase kTypeCases[] = {
    {"9", Single, 9},
    {"s s", Pair, 16},
    {"B B", Pair, 17},
    {"s B", Invalid, 0},
    {"5 6", Invalid, 0},
    {"Q Q Q", ThreeofaKind, 12},
    {"s s B", Invalid, 0},
    {"B s B s", FourJokers, 17},
    {"7 7 7 8", Invalid, 0},
    {"9 9 9 4 4", ThreeofaKindplusaPair, 9},
    {"4 4 9 9 9", ThreeofaKindplusaPair, 9},
    {"s s 9 9 9", ThreeofaKindplusaPair, 9},
    {"9 9 9 4 5", Invalid, 0},
    {"K 10 J A Q", Straight, 14},
    {"J Q K A 2", Invalid, 0},
    {"3 4 5 6", Invalid, 0},
    {"3 4 5 6 7 8 9 10 J Q K A", Straight, 14},
    {"3 4 5 6 8", Invalid, 0},
    {"3 3 4 4", Invalid, 0},
    {"3 3 4 4 5 5", PairStraight, 5},
    {"Q Q K K A A", PairStraight, 14},
    {"K K A A 2 2", Invalid, 0},
    {"3 3 4 4 6 6", Invalid, 0},
    {"3 3 3 4 4 4", ThreeofaKindStraight, 4},
    {"K K K A A A", ThreeofaKindStraight, 14},
    {"A A A 2 2 2", Invalid, 0},
    {"3 3 3 5 5 5", Invalid, 0},
    {"3 3 3 4 4 4 5 5 5 5", ThreeofaKindStraightplusPairs, 4},
    {"3 3 3 4 4 4 5 6", Invalid, 0},
    {"3 3 3 4 4 4 5 6 7 8", Invalid, 0},
    {"3 3 3 4 4 4 s s B B", ThreeofaKindStraightplusPairs, 4},
    {"3 3 3 3 3 4 4 4 5 5", ThreeofaKindStraightplusPairs, 4},
    {"9 9 9 9 7 7 7 8 8 8", ThreeofaKindStraightplusPairs, 8},
    {"5 5 5 6 6 6 7 7 7 8 8 8 9 9 10 10 J J Q Q", ThreeofaKindStraightplusPairs, 8},
    {"3 3 4 4 7 7 7 8 8 8 9 9 9 10 10 10 J J Q Q", ThreeofaKindStraightplusPairs, 10},
    {"3 3 3 4 4 4 5 5 5 7 7 7", Invalid, 0},
    {"3 3 3 3 3 3 4 4 4 4 4 4", Invalid, 0},
    {"3 3 3 4 4 4 4 4", Invalid, 0},
    {"5 5 5 6 6 6 9 9 9 10 10 10 J J J", Invalid, 0},
    {"3 3 3 3 4 4 4 4 7 7 7 8 8 8 9 9 9 10 10 10", ThreeofaKindStraightplusPairs, 10},
    {"7 7 7 7", Bomb, 7},
    {"2 2 2 2 2", Bomb, 15},
    {"3 3 3 3 3 3", Bomb, 3},
    {"A A A A A A A", Bomb, 14},
    {"K K K K K K K K", Bomb, 13},
    {"K K K K K K K K K", Invalid, 0},
};

TEST(FourAnalyse, ClassifiesAcceptedAndRefusedPlays) {
  for (const TypeCase& c : kTypeCases) {
    Cards play(cardsOf(c.ranks));
    play.analyse();
    EXPECT_EQ(play.type, c.type) << c.ranks;
    if (c.type != Invalid) {
      EXPECT_EQ(play.key, c.key) << c.ranks;
    }
    // The free function gets the cards as written, such as "K 10 J A Q", and must agree with
    // analyse() on refused plays too.
    EXPECT_EQ(analyseType(cardsOf(c.ranks)), c.type) << c.ranks;
  }
}

TEST(FourAnalyse, SortsByRankAndLeavesEmptyPlayAlone) {
  // These six cards form no play but are still sorted. Suit codes sit above the rank byte, so the
  // 3 is 259 while the jokers are 16 and 17; sorting the plain ints would put the jokers first.
  Cards play(cardsOf("B 9 3 s 2 A"));
  play.analyse();
  EXPECT_EQ(ranksOf(play.cards), "3 9 A 2 s B");

  Cards empty;
  empty.analyse();
  EXPECT_EQ(empty.type, Invalid);
  EXPECT_EQ(empty.key, 0);
}

// 0x111 has rank 17 in its low byte and suit 1 above it, so a check of ranks alone would take this
// for both pairs of jokers.
TEST(FourAnalyse, FourJokersNeedsPlainJokerCodes) {
  // A joker rank carrying a suit byte is no joker of the deck.
  EXPECT_EQ(analyseType({16, 16, 17, 0x111}), Invalid);
}

// A result of 1 means a beats b, -1 that b beats a, 0 that they tie, and -2 that they cannot be
// compared because of shape, length or an invalid or empty side.
struct CompareCase {
  const char* a;
  const char* b;
  int result;
};

// Bombs go by card count before rank, so eight 3s beat five 2s. Five-card trios with a pair go by
// the trio: 9 9 9 4 4 beats 8 8 8 A A.
const CompareCase kCompareCases[] = {
    {"3 3 3 3 3 3 3 3", "2 2 2 2 2", 1},
    {"2 2 2 2 2", "3 3 3 3 3 3 3 3", -1},
    {"5 5 5 5", "9 9 9 9", -1},
    {"9 9 9 9 9", "9 9 9 9 9", 0},
    {"s s B B", "A A A A A A A A", 1},
    {"A A A A A A A A", "s s B B", -1},
    {"4 4 4 4", "3 4 5 6 7 8 9 10 J Q K A", 1},
    {"s s B B", "3", 1},
    {"5 5", "9", -2},
    {"3 4 5 6 7", "3 4 5 6 7", 0},
    {"4 5 6 7 8 9", "3 4 5 6 7", -2},
    {"8 8", "5 5", 1},
    {"2", "s", -1},
    {"9 9 9 4 4", "8 8 8 A A", 1},
    {"3 3 3 4 4 4 5 5 6 6", "8 8 8 9 9 9 10 10 10 J J J", -2},
    {"3 3 3 4 4 4 5 5 6 6", "7 7 7 8 8 8 3 3 4 4", -1},
    {"", "3", -2},
    {"3", "", -2},
    {"7 7 7 8", "3", -2},
};

TEST(FourCompare, RanksPlaysAndRefusesMismatches) {
  for (const CompareCase& c : kCompareCases) {
    EXPECT_EQ(compare(cardsOf(c.a), cardsOf(c.b)), c.result) << c.a << " vs " << c.b;
  }
}

TEST(FourCompare, SortsBombsWeakestFirst) {
  std::vector<Cards> bombs;
  for (const char* r : {"3 3 3 3 3 3 3 3", "s s B B", "2 2 2 2 2", "K K K K", "5 5 5 5"}) {
    bombs.emplace_back(cardsOf(r));
    bombs.back().analyse();
  }
  sort(bombs);
  std::vector<std::string> order;
  for (const Cards& b : bombs) order.push_back(ranksOf(b.cards));
  // Count comes first, then rank, so four kings stay below five 2s. The four jokers end the list
  // although they are only four cards.
  EXPECT_EQ(order, (std::vector<std::string>{"5 5 5 5", "K K K K", "2 2 2 2 2",
                                             "3 3 3 3 3 3 3 3", "s s B B"}));
}

}  // namespace
}  // namespace tarvu_ddz
