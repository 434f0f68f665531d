/*
 * Tests how a hand with wild cards is read as plays, from the bottom up. The single check
 * functions come first: each rewrites a hand in place, giving its wild cards the levels they stand
 * for. Then come listRascalCardType, which collects the readings of a hand, and ComplexOper, which
 * keeps those that beat the last play. Both depend on global tables keyed by card count, and a
 * reading must also pass ordinary classification. The tests of the tables clear and fill them by
 * themselves and leave them empty at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rules/RascalCheck.h"
#include "tests/rules/CardFixtures.h"
#include "tests/rules/CheckTables.h"

using fixtures::hand;
using fixtures::sorted;
using T = DdzCardType::Value;

namespace {
constexpr int kSevens = 5;  // the wild level of the 7s
// Used where the 2s are wild and the 7 is an ordinary card. A 2 can then fill a place in a chain,
// which a natural 2 cannot.
constexpr int kTwos = 13;

// One hand and the reading a check must give it. The length counts the groups of a chain, so three
// pairs give 3, and it is 0 for plays that are not chains. The level is that of a chain's top
// group or of the main group of a play with wings. In rows with type None the length, level and
// reading are not compared.
struct Case {
  const char* faces;
  int type, length, level;
  const char* reading;  // cards by the level they stand for; "" when refused
  int wild = kSevens;
};

// Runs one check on a fresh copy of each hand, because the check writes the replace levels, type,
// length and level into it. A refusal must leave the type at None, so a caller never sees a
// half-made reading.
void expectCheck(DdzRascalCheckFunc check, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    DdzCard d = hand(c.faces);
    bool refused = c.type == T::None;
    ASSERT_EQ(check(d, c.wild), !refused) << c.faces;
    if (refused) {
      EXPECT_EQ(d.type, T::None) << c.faces;
      continue;
    }
    EXPECT_EQ(d.type, c.type) << c.faces;
    EXPECT_EQ(d.length, c.length) << c.faces;
    EXPECT_EQ(d.level, c.level) << c.faces;
    EXPECT_EQ(sorted(d), c.reading) << c.faces;
    // The replaced cards classify as the type the check reports.
    DdzCard again = d;
    // Classifies the result again from its stored replace levels alone. This shows that the check
    // wrote a complete reading and not just a matching type.
    EXPECT_EQ(DdzCard::calcCardTypeRascal(again, c.wild), c.type) << c.faces;
    EXPECT_EQ(again.level, c.level) << c.faces;
  }
}

// Prints type number, level and cards of each reading in list order, so a comparison also fixes
// the order. In the expected strings 64 is a trio with a single, 12288 a soft bomb, 16384 a hard
// bomb and 32768 the two jokers. The length is not printed.
std::string readings(const std::vector<DdzCard>& list) {
  std::string s;
  for (const DdzCard& d : list) s += std::to_string(d.type) + "/" + std::to_string(d.level) + ":" + sorted(d) + "; ";
  return s;
}
}  // namespace

using RascalChecks = WithCheckTables;

TEST_F(RascalChecks, PairTrioAndSoftBomb) {
  // The natural card decides the level, so 2 7 is a pair of 2s at level 13. A joker cannot be
  // doubled by a wild card, and two wild cards are refused because no natural card names the
  // level.
  expectCheck(checkPair_rascal, {
                                    {"3 7", T::Pair, 0, 1, "3 7>3"},
                                    {"2 7", T::Pair, 0, 13, "2 7>2"},
                                    {"z 7", T::None, 0, 0, ""},
                                    {"7 7", T::None, 0, 0, ""},
                                });
  expectCheck(checkTrio_rascal, {
                                    {"9 9 7", T::Trio, 0, 7, "9 9 7>9"},
                                    {"9 7 7", T::Trio, 0, 7, "9 7>9 7>9"},
                                    {"9 10 7", T::None, 0, 0, ""},
                                    {"z 7 7", T::None, 0, 0, ""},
                                });
  // One natural card is enough: K 7 7 7 is a soft bomb of kings at level 11. Four 7s are refused
  // here because they count as a hard bomb, which this check does not report.
  expectCheck(checkBomb_rascal, {
                                    {"K 7 7 7", T::BombMix, 0, 11, "K 7>K 7>K 7>K"},
                                    {"K K K 7", T::BombMix, 0, 11, "K K K 7>K"},
                                    {"7 7 7 7", T::None, 0, 0, ""},
                                    {"K Q 7 7", T::None, 0, 0, ""},
                                    {"z 7 7 7", T::None, 0, 0, ""},
                                });
}

TEST_F(RascalChecks, ChainsFillGapsThenGrowUpToTheAceThenDown) {
  // In 3 4 6 7 7 one wild card fills the gap at 5 and the other extends the chain to 7, giving
  // length 5 and level 5. In 10 J Q K 7 7 the first goes up to the ace, and the second has to go
  // down to 9. A natural 2, a joker, a repeated level or a gap larger than the wild cards can fill
  // leads to refusal: 3 4 9 10 lacks four levels and has one wild card.
  expectCheck(checkSoloChain_rascal, {
                                         {"3 4 6 7 7", T::SoloChain, 5, 5, "3 4 7>5 6 7>7"},
                                         {"10 J Q K 7 7", T::SoloChain, 6, 12, "7>9 10 J Q K 7>A"},
                                         {"3 4 6 7 2", T::SoloChain, 5, 5, "3 4 2>5 6 7", kTwos},
                                         {"3 4 5 6 2 7", T::None, 0, 0, ""},
                                         {"3 4 5 6 z 7", T::None, 0, 0, ""},
                                         {"3 3 4 5 7", T::None, 0, 0, ""},
                                         {"3 4 9 10 7", T::None, 0, 0, ""},
                                     });
  // Wild cards first bring each level up to two cards, so 3 3 4 5 5 7 uses its 7 as a 4. If a pair
  // is left over, it extends the chain upwards: 3 3 4 4 7 7 ends at 5 5. Three cards of one level
  // are too many for a pair chain.
  expectCheck(checkPairChain_rascal, {
                                         {"3 3 4 5 5 7", T::PairChain, 3, 3, "3 3 4 7>4 5 5"},
                                         {"3 3 4 4 7 7", T::PairChain, 3, 3, "3 3 4 4 7>5 7>5"},
                                         {"3 3 5 5 7 7", T::PairChain, 3, 3, "3 3 7>4 7>4 5 5"},
                                         // Wild cards inside the range stand for their own level.
                                         {"6 6 8 8 7 7", T::PairChain, 3, 6, "6 6 7>7 7>7 8 8"},
                                         {"3 3 3 4 4 7", T::None, 0, 0, ""},
                                     });
  // A A A 7 7 7 cannot grow past the ace, so the 7s become kings below it and the level stays 12.
  // Trios of 2s take no part in a chain, hence the refusal of 2 2 2 7 7 7.
  expectCheck(checkTrioChain_rascal, {
                                         {"3 3 3 4 4 7", T::TrioChain, 2, 2, "3 3 3 4 4 7>4"},
                                         {"Q Q Q K K 7", T::TrioChain, 2, 11, "Q Q Q K K 7>K"},
                                         {"A A A 7 7 7", T::TrioChain, 2, 12, "7>K 7>K 7>K A A A"},
                                         {"2 2 2 7 7 7", T::None, 0, 0, ""},
                                     });
}

TEST_F(RascalChecks, TrioWithSolo) {
  // The trio is completed before the wing. With two different singles the higher one becomes the
  // trio, so 9 J 7 7 has level 9, that of the J. A spare wild card takes the lowest level that is
  // not the trio's: 3 beside 4 4 4, but 4 beside 3 3 3. Next to a joker, three wild cards become
  // 2s, the highest level that can form a trio, and the joker is the wing.
  expectCheck(checkTrioWithSolo_rascal, {
                                            {"7 3 3 3", T::TrioWithSolo, 0, 1, "3 3 3 7>4"},
                                            {"4 4 4 7", T::TrioWithSolo, 0, 2, "7>3 4 4 4"},
                                            {"9 9 J 7", T::TrioWithSolo, 0, 7, "9 9 7>9 J"},
                                            {"9 9 7 7", T::TrioWithSolo, 0, 7, "7>3 9 9 7>9"},
                                            {"3 3 7 7", T::TrioWithSolo, 0, 1, "3 3 7>3 7>4"},
                                            {"9 J 7 7", T::TrioWithSolo, 0, 9, "9 J 7>J 7>J"},
                                            {"z 7 7 7", T::TrioWithSolo, 0, 13, "7>2 7>2 7>2 z"},
                                            {"2 7 7 7", T::TrioWithSolo, 0, 13, "7>3 2 7>2 7>2"},
                                            {"z Z 7 7", T::None, 0, 0, ""},
                                            {"9 J Q 7", T::None, 0, 0, ""},
                                        });
}

TEST_F(RascalChecks, TrioWithPair) {
  // The wild cards are shared out for the highest trio. In 9 9 J 7 7 both go to the J, giving
  // level 9, although one would have completed the 9s. In 9 7 7 7 7 one pairs the 9 and the other
  // three become 2s at level 13. When the trio is already there, a wild pair takes the lowest
  // level beside it, so 3 3 3 gets 4 4. A joker can belong to neither group, which makes hands
  // with one unreadable here.
  expectCheck(checkTrioWithPair_rascal, {
                                            {"9 7 7 7 7", T::TrioWithPair, 0, 13, "9 7>9 7>2 7>2 7>2"},
                                            {"2 7 7 7 7", T::TrioWithPair, 0, 13, "7>3 7>3 2 7>2 7>2"},
                                            {"9 9 7 7 7", T::TrioWithPair, 0, 13, "9 9 7>2 7>2 7>2"},
                                            {"2 2 7 7 7", T::TrioWithPair, 0, 13, "7>3 7>3 2 2 7>2"},
                                            {"9 J 7 7 7", T::TrioWithPair, 0, 9, "9 7>9 J 7>J 7>J"},
                                            {"9 9 9 7 7", T::TrioWithPair, 0, 7, "7>3 7>3 9 9 9"},
                                            {"3 3 3 7 7", T::TrioWithPair, 0, 1, "3 3 3 7>4 7>4"},
                                            {"9 9 J 7 7", T::TrioWithPair, 0, 9, "9 9 J 7>J 7>J"},
                                            {"J J 9 7 7", T::TrioWithPair, 0, 9, "9 7>9 J J 7>J"},
                                            {"9 9 9 J 7", T::TrioWithPair, 0, 7, "9 9 9 J 7>J"},
                                            {"9 9 J J 7", T::TrioWithPair, 0, 9, "9 9 J J 7>J"},
                                            {"z 7 7 7 7", T::None, 0, 0, ""},
                                            {"9 9 9 z 7", T::None, 0, 0, ""},
                                            {"9 10 J Q 7", T::None, 0, 0, ""},
                                        });
}

TEST_F(RascalChecks, FourWithTwoSolos) {
  // Four wild cards become 2s, but with a natural 2 in the hand they become aces at level 12, and
  // the 2 remains a wing. With fewer wild cards the highest level they can complete becomes the
  // four: 3 3 9 7 7 7 makes 9s, not 3s. Leftover wild cards take the lowest level not yet used, so
  // 9 9 3 7 7 7 ends with a 4, and two of them may share a level. Both jokers may be wings. In 9 9
  // 3 3 4 7 one wild card cannot turn a pair into four.
  expectCheck(checkFourWith2Solo_rascal, {
                                             {"3 3 7 7 7 7", T::FourWith2Solo, 0, 13, "3 3 7>2 7>2 7>2 7>2"},
                                             {"2 3 7 7 7 7", T::FourWith2Solo, 0, 12, "3 7>A 7>A 7>A 7>A 2"},
                                             {"3 4 9 7 7 7", T::FourWith2Solo, 0, 7, "3 4 9 7>9 7>9 7>9"},
                                             {"3 3 9 7 7 7", T::FourWith2Solo, 0, 7, "3 3 9 7>9 7>9 7>9"},
                                             {"9 9 3 7 7 7", T::FourWith2Solo, 0, 7, "3 7>4 9 9 7>9 7>9"},
                                             {"9 9 9 7 7 7", T::FourWith2Solo, 0, 7, "7>3 7>3 9 9 9 7>9"},
                                             {"3 3 3 7 7 7", T::FourWith2Solo, 0, 1, "3 3 3 7>3 7>4 7>4"},
                                             {"9 9 3 4 7 7", T::FourWith2Solo, 0, 7, "3 4 9 9 7>9 7>9"},
                                             {"9 9 3 3 7 7", T::FourWith2Solo, 0, 7, "3 3 9 9 7>9 7>9"},
                                             {"9 9 9 3 7 7", T::FourWith2Solo, 0, 7, "3 7>4 9 9 9 7>9"},
                                             {"9 9 9 9 7 7", T::FourWith2Solo, 0, 7, "7>3 7>3 9 9 9 9"},
                                             {"9 9 9 3 4 7", T::FourWith2Solo, 0, 7, "3 4 9 9 9 7>9"},
                                             {"9 9 9 3 3 7", T::FourWith2Solo, 0, 7, "3 3 9 9 9 7>9"},
                                             {"9 9 9 9 3 7", T::FourWith2Solo, 0, 7, "3 7>4 9 9 9 9"},
                                             {"9 9 9 z Z 7", T::FourWith2Solo, 0, 7, "9 9 9 7>9 z Z"},
                                             {"9 9 3 3 4 7", T::None, 0, 0, ""},
                                         });
}

TEST_F(RascalChecks, FourWithTwoPairs) {
  // Here the wings must be pairs too, so wild cards are spent on both parts. In 9 9 9 3 7 7 7 7
  // one completes the 9s, one pairs the 3 and the last two form 4 4. If two pairs are already
  // there, as in 3 3 9 9 7 7 7 7, the four wild cards become 2s. But 3 3 2 2 builds on its own 2s,
  // and the remaining two make a pair of 4s. In 3 3 4 4 5 6 7 7 making a four uses both wild cards
  // and leaves 5 and 6 unpaired, so it is refused.
  expectCheck(checkFourWith2Pair_rascal,
              {
                  {"9 9 9 9 7 7 7 7", T::FourWith2Pair, 0, 7, "7>3 7>3 7>4 7>4 9 9 9 9"},
                  {"3 3 3 3 7 7 7 7", T::FourWith2Pair, 0, 1, "3 3 3 3 7>4 7>4 7>5 7>5"},
                  {"3 3 9 9 7 7 7 7", T::FourWith2Pair, 0, 13, "3 3 9 9 7>2 7>2 7>2 7>2"},
                  {"3 3 2 2 7 7 7 7", T::FourWith2Pair, 0, 13, "3 3 7>4 7>4 2 2 7>2 7>2"},
                  {"9 9 9 3 7 7 7 7", T::FourWith2Pair, 0, 7, "3 7>3 7>4 7>4 9 9 9 7>9"},
                  {"9 9 3 4 7 7 7 7", T::FourWith2Pair, 0, 7, "3 7>3 4 7>4 9 9 7>9 7>9"},
                  {"3 3 4 9 7 7 7 7", T::FourWith2Pair, 0, 7, "3 3 4 7>4 9 7>9 7>9 7>9"},
                  {"9 9 9 3 3 7 7 7", T::FourWith2Pair, 0, 7, "3 3 7>4 7>4 9 9 9 7>9"},
                  {"9 9 9 9 3 7 7 7", T::FourWith2Pair, 0, 7, "3 7>3 7>4 7>4 9 9 9 9"},
                  {"3 3 4 4 9 7 7 7", T::FourWith2Pair, 0, 7, "3 3 4 4 9 7>9 7>9 7>9"},
                  {"3 3 9 9 4 7 7 7", T::FourWith2Pair, 0, 7, "3 3 4 7>4 9 9 7>9 7>9"},
                  {"9 9 9 3 4 7 7 7", T::FourWith2Pair, 0, 7, "3 7>3 4 7>4 9 9 9 7>9"},
                  {"3 3 4 4 9 9 7 7", T::FourWith2Pair, 0, 7, "3 3 4 4 9 9 7>9 7>9"},
                  {"9 9 9 3 3 4 7 7", T::FourWith2Pair, 0, 7, "3 3 4 7>4 9 9 9 7>9"},
                  {"9 9 9 9 3 4 7 7", T::FourWith2Pair, 0, 7, "3 7>3 4 7>4 9 9 9 9"},
                  {"9 9 9 9 3 3 7 7", T::FourWith2Pair, 0, 7, "3 3 7>4 7>4 9 9 9 9"},
                  {"9 9 9 3 3 4 4 7", T::FourWith2Pair, 0, 7, "3 3 4 4 9 9 9 7>9"},
                  {"9 9 9 9 3 3 4 7", T::FourWith2Pair, 0, 7, "3 3 4 7>4 9 9 9 9"},
                  {"9 9 9 9 3 3 z 7", T::None, 0, 0, ""},
                  {"3 3 4 4 5 6 7 7", T::None, 0, 0, ""},
              });
}

TEST_F(RascalChecks, TrioChainsWithWings) {
  // Here the length counts trios, not cards. The wild card goes into the chain first, as in 3 3 3
  // 4 4 9 10 7, and spare ones become wings at the lowest level outside it, here 5. In 3 3 3 5 5 5
  // 9 7 a whole trio of 4s is missing, which one wild card cannot supply.
  expectCheck(checkTrioWithSoloChain_rascal,
              {
                  {"3 3 3 4 4 9 10 7", T::TrioWithSoloChain, 2, 2, "3 3 3 4 4 7>4 9 10"},
                  {"3 3 3 4 4 4 7 7", T::TrioWithSoloChain, 2, 2, "3 3 3 4 4 4 7>5 7>5"},
                  {"3 3 3 5 5 5 9 7", T::None, 0, 0, ""},
              });
  // Single wings are paired one by one: with 9 J 7 7 each 7 joins one of them. In 3 3 3 4 4 9 9 9
  // J 7 the chain needs the 7 as a 4, and the remaining 9 9 9 J does not split into two pairs.
  expectCheck(checkTrioWithPairChain_rascal,
              {
                  {"3 3 3 4 4 9 9 J J 7", T::TrioWithPairChain, 2, 2, "3 3 3 4 4 7>4 9 9 J J"},
                  {"3 3 3 4 4 4 9 J 7 7", T::TrioWithPairChain, 2, 2, "3 3 3 4 4 4 9 7>9 J 7>J"},
                  {"3 3 3 4 4 4 9 9 7 7", T::TrioWithPairChain, 2, 2, "3 3 3 4 4 4 7>5 7>5 9 9"},
                  // The higher chain 4 4 4 5 5 7 leaves 3 3 3 as wings: the next top down is taken.
                  {"3 3 3 4 4 4 5 5 9 7", T::TrioWithPairChain, 2, 2, "3 3 3 4 4 4 5 5 9 7>9"},
                  {"3 3 3 4 4 4 9 9 z 7", T::None, 0, 0, ""},
                  {"3 3 3 4 4 9 9 9 J 7", T::None, 0, 0, ""},
              });
}

TEST_F(RascalChecks, ReadingsComeInTableOrderAndOnlyWithWildAndNaturalCards) {
  std::vector<DdzCard> out;
  ASSERT_TRUE(DdzCard::listRascalCardType(hand("7 3 3 3"), kSevens, out));
  // The order follows the list of checks for four cards, trio with a single before soft bomb. It
  // does not depend on which reading is stronger.
  EXPECT_EQ(readings(out), "64/1:3 3 3 7>4; 12288/1:3 3 3 7>3; ");

  DdzCard last = hand("4");
  DdzCard sel = hand("7 3 3 3");
  ASSERT_TRUE(DdzCard::ComplexOper(last, sel, kSevens, out));
  ASSERT_EQ(out.size(), 1u);  // the trio with a single does not beat a single
  EXPECT_EQ(out[0].type, T::BombMix);

  last = hand("3 3 3 5");
  sel = hand("7 3 3 3");
  ASSERT_TRUE(DdzCard::ComplexOper(last, sel, kSevens, out));
  // As a trio of 3s with a 4 the selection only equals the last play at level 1, so just the soft
  // bomb beats it.
  EXPECT_EQ(readings(out), "12288/1:3 3 3 7>3; ");

  // The first hand has no natural card, the second no wild one, and z 7 has both but a joker
  // cannot be paired. The list gets an old entry before each call, so a failure must also be seen
  // to empty it.
  for (const char* only : {"7 7 7 7", "3 3 3 3", "z 7"}) {
    out.push_back(DdzCard());
    EXPECT_FALSE(DdzCard::listRascalCardType(hand(only), kSevens, out)) << only;
    EXPECT_TRUE(out.empty()) << only;
  }
  // With wild level 0 the 7 is an ordinary card, and a hand without wild cards has no readings,
  // even if it is a valid play.
  EXPECT_FALSE(DdzCard::listRascalCardType(hand("7 3 3 3"), 0, out));
}

TEST_F(RascalChecks, SixCardsGiveOneReadingPerAcceptingCheckInTableOrder) {
  std::vector<DdzCard> out;
  // Four checks run for six cards. The solo chain refuses the repeated levels, and the other three
  // each give one reading: 5 5 as a third pair, one 7 for each of two trios, or both 7s as 4s to
  // make four of them.
  ASSERT_TRUE(DdzCard::listRascalCardType(hand("3 3 4 4 7 7"), kSevens, out));
  EXPECT_EQ(readings(out), "8/3:3 3 4 4 7>5 7>5; 32/2:3 3 7>3 4 4 7>4; 4096/2:3 3 4 4 7>4 7>4; ");
}

// The list's old plays lend their room to the readings: nothing of them
// may show through, however many and however long they were.
TEST_F(RascalChecks, ReadingsOverwriteWhateverTheListHeld) {
  // Five old plays, more than the readings of a selection below, and one of them has twelve cards.
  // Both surplus entries and surplus cards would show if they were left behind.
  std::vector<DdzCard> reused{hand("3 4 5 6 7 8 9 10 J Q K A"), hand("z"), hand("2 2"), hand("5 5 5 5"),
                              hand("9 9 9 8")};
  // Marks the first card as wild with a replace level and gives the play a type, so that stale
  // fields, too, would change the printed reading.
  reused[0].cards[0].isRascal = true;
  reused[0].cards[0].replaceLevel = 9;
  reused[0].setTypeLenLevel(T::SoloChain, 12, kLevelAce);
  for (const char* sel : {"3 3 4 4 7 7", "7 3 3 3", "3 3 3 4 4 4 7 9", "7 8", "3 3 4 4 7 7", "7 7 3 3 3 5",
                          "3 3 3 3", "7 3 3 3"}) {
    std::vector<DdzCard> fresh;
    const bool any = DdzCard::listRascalCardType(hand(sel), kSevens, fresh);
    // The reused list carries over from one selection to the next, so each call also has to
    // overwrite the previous readings. The order mixes long, short and refused selections and
    // repeats some of them. A fresh list serves as the reference.
    EXPECT_EQ(DdzCard::listRascalCardType(hand(sel), kSevens, reused), any) << sel;
    ASSERT_EQ(reused.size(), fresh.size()) << sel;
    EXPECT_EQ(readings(reused), readings(fresh)) << sel;
    // Compared separately because readings() does not print the length.
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(reused[i].length, fresh[i].length) << sel;
  }
}

TEST_F(RascalChecks, ReadingsBeatTheLastPlayByTypeLengthAndBombOrder) {
  struct Row {
    const char* last;
    std::vector<int> lastReplace;  // levels the last play's wild cards stood for
    const char* selection;
    const char* beating;
  } rows[] = {
      // Four wild cards are a hard bomb of the wild level.
      {"6 6 6 6", {}, "7 7 7 7", "16384/5:7 7 7 7; "},
      {"8 8 8 8", {}, "7 7 7 7", ""},
      {"K K K 7", {11}, "7 7 7 7", "16384/5:7 7 7 7; "},
      // Against a soft bomb only the higher soft-bomb reading counts.
      {"K K K 7", {11}, "A A A 7", "12288/12:A A A 7>A; "},
      {"K K K 7", {11}, "Q Q Q 7", ""},
      {"K K K 7", {11}, "z Z", "32768/0:z Z; "},
      {"z Z", {}, "7 7 7 7", ""},
      // A soft bomb beats any ordinary play, so both readings of 9 9 9 7 do.
      {"3 3 3 4", {}, "9 9 9 7", "64/7:7>3 9 9 9; 12288/7:9 9 9 7>9; "},
      {"3 3 3 4", {}, "9 9 5 7", "64/7:5 9 9 7>9; "},
      // Chains need the same length.
      {"8 9 10 J Q", {}, "9 10 J Q 7", "2/11:9 10 J Q 7>K; "},
      {"8 9 10 J Q", {}, "8 9 10 J Q 7", ""},
  };
  // replaceCard gives the last play's wild cards the levels they stood for. K K K 7 with 11 is
  // thus a soft bomb of kings, which even four 7s at level 5 beat, since a hard bomb outranks a
  // soft one at any level. Between hard bombs the level counts: four 7s beat four 6s at level 4
  // but not four 8s at level 6.
  for (const Row& r : rows) {
    DdzCard last = hand(r.last);
    DdzCard::replaceCard(last, kSevens, r.lastReplace);
    DdzCard sel = hand(r.selection);
    std::vector<DdzCard> out;
    // The expected return value comes from the expected text: with no beating reading the call
    // must return false.
    EXPECT_EQ(DdzCard::ComplexOper(last, sel, kSevens, out), *r.beating != '\0') << r.last << " / " << r.selection;
    EXPECT_EQ(readings(out), r.beating) << r.last << " / " << r.selection;
  }
}

TEST_F(RascalChecks, AReadingWhoseCardsHoldAnotherTrioIsDropped) {
  DdzCard sel = hand("3 3 3 Q Q Q K K K 7 7 7");
  DdzCard direct = sel;
  // The three 7s must form a third trio beside Q and K, which leaves 3 3 3 as the wings. The check
  // itself accepts this, but classification does not, so both calls below drop the reading.
  ASSERT_TRUE(checkTrioWithSoloChain_rascal(direct, kSevens));  // wings 3 3 3: no play
  std::vector<DdzCard> out;
  EXPECT_FALSE(DdzCard::listRascalCardType(sel, kSevens, out));
  DdzCard last = hand("4 4 4 5 5 5 6 6 6 8 9 10");
  EXPECT_FALSE(DdzCard::ComplexOper(last, sel, kSevens, out));
}

TEST_F(RascalChecks, ClassificationReadsReplaceLevels) {
  DdzCard allWild = hand("7 7 7 7");
  // Classification does not search for a reading but uses the replace levels already stored. Four
  // wild cards need none and form a hard bomb of their own level.
  EXPECT_EQ(DdzCard::calcCardTypeRascal(allWild, kSevens), T::Bomb);
  EXPECT_EQ(allWild.level, kSevens);

  DdzCard soft = hand("9 9 9 7");
  DdzCard::replaceCard(soft, kSevens, {7});
  EXPECT_EQ(DdzCard::calcCardTypeRascal(soft, kSevens), T::BombMix);
  EXPECT_EQ(soft.level, 7);
  // The same cards, still with their replace level, count as ordinary ones when no wild level is
  // given, so the 7 is a plain wing.
  EXPECT_EQ(DdzCard::calcCardTypeRascal(soft, 0), T::TrioWithSolo);  // no wild level

  DdzCard unread = hand("9 9 9 7");  // the 7 not read as anything
  EXPECT_EQ(DdzCard::calcCardTypeRascal(unread, kSevens), T::TrioWithSolo);

  DdzCard last = hand("8 8 8 8");
  std::vector<DdzCard> out;
  // The soft bomb's level is 7 against 6 for the 8s, yet the kind of bomb decides before the level
  // does.
  EXPECT_FALSE(DdzCard::ComplexOper(last, soft, kSevens, out));  // a soft bomb never beats a bomb
  DdzCard natural = hand("9 9 9 9");
  // A selection without wild cards has no wild readings, but ComplexOper still accepts it as the
  // natural play it is.
  ASSERT_TRUE(DdzCard::ComplexOper(last, natural, kSevens, out));
  EXPECT_EQ(out[0].type, T::Bomb);
}

TEST(RascalCheckTables, EmptyTablesGiveNoReadingsAndNoTypes) {
  ClearCheckFunc();
  std::vector<DdzCard> out;
  EXPECT_FALSE(DdzCard::listRascalCardType(hand("7 3 3 3"), kSevens, out));
  DdzCard last = hand("4"), sel = hand("7 3 3 3");
  EXPECT_FALSE(DdzCard::ComplexOper(last, sel, kSevens, out));
  initcheckDDZLZFunc();
  // Filling twice must not add the checks a second time, so length 4 still has two entries below.
  initcheckDDZLZFunc();
  // The table has an entry for each length from 1 to 20, even where no check applies. The size is
  // read first because indexing a map adds missing keys.
  EXPECT_EQ(g_len2checkDDZ_LZFunc.size(), 20u);
  EXPECT_TRUE(g_len2checkDDZ_LZFunc[1].empty());
  EXPECT_EQ(g_len2checkDDZ_LZFunc[4].size(), 2u);
  // Readings need the classic table to be re-classified.
  EXPECT_FALSE(DdzCard::listRascalCardType(hand("7 3 3 3"), kSevens, out));
  // The tables are global, so they are emptied again to leave no state for tests that run later.
  ClearCheckFunc();
  EXPECT_TRUE(g_len2checkDDZ_LZFunc.empty());
}

TEST(RascalCheckTables, EachLengthRunsItsChecksInOrder) {
  using L = std::vector<DdzRascalCheckFunc>;
  // The lengths follow from the group sizes: solo chains have 5 to 12 cards, as there are twelve
  // levels from 3 to the ace; pair chains have even counts from 6, trio chains multiples of 3 from
  // 6, and trio chains with wings multiples of 4 from 8 or of 5 from 10. The order within a list
  // matters, since it becomes the order of the readings.
  const std::map<int, L> expected = {
      {1, {}},
      {2, {checkPair_rascal}},
      {3, {checkTrio_rascal}},
      {4, {checkTrioWithSolo_rascal, checkBomb_rascal}},
      {5, {checkSoloChain_rascal, checkTrioWithPair_rascal}},
      {6, {checkSoloChain_rascal, checkPairChain_rascal, checkTrioChain_rascal, checkFourWith2Solo_rascal}},
      {7, {checkSoloChain_rascal}},
      {8,
       {checkSoloChain_rascal, checkPairChain_rascal, checkTrioWithSoloChain_rascal, checkFourWith2Pair_rascal}},
      {9, {checkSoloChain_rascal, checkTrioChain_rascal}},
      {10, {checkSoloChain_rascal, checkPairChain_rascal, checkTrioWithPairChain_rascal}},
      {11, {checkSoloChain_rascal}},
      {12, {checkSoloChain_rascal, checkPairChain_rascal, checkTrioChain_rascal, checkTrioWithSoloChain_rascal}},
      {13, {}},
      {14, {checkPairChain_rascal}},
      {15, {checkTrioChain_rascal, checkTrioWithPairChain_rascal}},
      {16, {checkPairChain_rascal, checkTrioWithSoloChain_rascal}},
      {17, {}},
      {18, {checkPairChain_rascal, checkTrioChain_rascal}},
      {19, {}},
      {20, {checkPairChain_rascal, checkTrioWithSoloChain_rascal, checkTrioWithPairChain_rascal}},
  };
  initcheckDDZLZFunc();
  // Comparing the whole map also catches extra or missing lengths. The loop after it repeats the
  // test by length so that a failure names the length concerned.
  EXPECT_TRUE(g_len2checkDDZ_LZFunc == expected);
  for (const auto& [len, list] : expected) EXPECT_TRUE(g_len2checkDDZ_LZFunc[len] == list) << "length " << len;
  ClearCheckFunc();
}

// Looks up the highest and lowest levels among the natural cards. Levels start at 1, so 0 means
// that no card qualified: 7 7 gives 0 for all three, and Z 7 gives 0 just for the lookup that
// leaves out jokers.
TEST(RascalLevelLookups, SkipTheWildLevelAndSortInPlace) {
  struct Row {
    const char* faces;
    int maxNoJoker, maxAny, min;
  } rows[] = {
      {"7 3 K z", 11, 14, 1},
      {"7 7", 0, 0, 0},
      {"Z 7", 0, 15, 15},
      {"2 7 A", 13, 13, 12},
  };
  for (const Row& r : rows) {
    DdzCard d = hand(r.faces);
    EXPECT_EQ(getMaxLevelCardNoRascalNoZz(d.cards, kSevens), r.maxNoJoker) << r.faces;
    EXPECT_EQ(getMaxLevelCardNoRascal(d.cards, kSevens), r.maxAny) << r.faces;
    EXPECT_EQ(getMinLevelCardNoRascal(d.cards, kSevens), r.min) << r.faces;
    // After the lookups the cards are in rising level order, so code that calls them must not rely
    // on earlier positions in the vector. Wild cards are sorted in at their own level.
    EXPECT_TRUE(std::is_sorted(d.cards.begin(), d.cards.end(),
                               [](const Card& a, const Card& b) { return a.level < b.level; }))
        << r.faces;
  }
}
