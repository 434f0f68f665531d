#include "rules/four/Tips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rules/four/FourCards.h"

namespace tarvu_ddz {
namespace {

using fourtest::cardsOf;
using fourtest::ranksOf;

std::vector<std::string> candidateRanks(const Tips& tips) {
  std::vector<std::string> out;
  for (const std::vector<int>& c : tips.getOutputCards()) out.push_back(ranksOf(c));
  return out;
}

struct TipsCase {
  const char* hand;
  const char* last;
  std::vector<std::string> candidates;  // each sorted by rank
};

const TipsCase kTipsCases[] = {
    {"9 5 3 9", "", {"3"}},
    {"", "", {}},
    {"3 7 7 10 10 10 J J J J", "9", {"10", "J J J J"}},
    {"3 6 8 8 9 9 9", "5", {"6", "8", "9"}},
    {"3 6 8 8 9 9 9 A", "5", {"6", "A"}},
    {"3 s B", "2", {"s", "B"}},
    {"6 6 9 9 9", "5 5", {"6 6", "9 9"}},
    {"4 4 9 9 9 K K", "8 8", {"K K"}},
    {"8 8 8 Q Q Q", "7 7 7", {"8 8 8", "Q Q Q"}},
    {"5 5 5 9 9 9", "4 4 4 3 3", {"5 5 5 9 9", "5 5 9 9 9"}},
    {"3 3 5 5 5 9 9 9", "4 4 4 3 3", {"3 3 5 5 5", "3 3 9 9 9"}},
    {"9 9 9", "4 4 4 3 3", {}},
    {"4 5 6 7 8 9", "3 4 5 6 7", {"4 5 6 7 8", "5 6 7 8 9"}},
    {"3 4 5 6 7 9 10 J Q K", "6 7 8 9 10", {"9 10 J Q K"}},
    {"3 4 4 5 6 7 8 9", "3 4 5 6 7", {"4 5 6 7 8", "5 6 7 8 9"}},
    {"3 3 4 4 4 5 5 6 6 7 7 Q Q", "3 3 4 4 5 5", {"4 4 5 5 6 6", "5 5 6 6 7 7"}},
    {"K K A A 2 2", "3 3 4 4 5 5", {}},
    {"3 3 3 4 4 4 5 5 5 6 6 6 K", "3 3 3 4 4 4", {"4 4 4 5 5 5", "5 5 5 6 6 6"}},
    {"5 5 5 6 6 6 7 7 7 9 9", "3 3 3 4 4 4 5 5 6 6",
     {"5 5 5 6 6 6 7 7 9 9", "5 5 6 6 6 7 7 7 9 9"}},
    {"4 4 4 5 5 5 8 8 9 9", "6 6 6 7 7 7 3 3 4 4", {}},
    {"3 3 3 7 7 7 8 8 8 J J", "4 4 4 5 5 5 9 9 10 10", {"3 3 7 7 7 8 8 8 J J"}},
    {"3 3 3 7 7 7 8 8 8", "4 4 4 5 5 5 9 9 10 10", {}},
    {"K K K K 8 8 8 8 8 3 3 3 3 3 3 s s B B", "7 7 7 7 7",
     {"8 8 8 8 8", "3 3 3 3 3 3", "s s B B"}},
    {"K K K K 6", "3 3 3 3 3 3 3 3", {}},
    {"s s B B 3 3 3 3 4", "4", {"3 3 3 3", "s s B B"}},
    {"s s B B 3 3 3 3", "s s B B", {}},
    {"3 4", "2", {}},
    {"3 4 5 6 7 8", "9 9 9 9 7", {}},
};

TEST(FourTips, OffersCandidatesInOrderEndingWithBombs) {
  for (const TipsCase& c : kTipsCases) {
    Tips tips(cardsOf(c.hand), cardsOf(c.last));
    EXPECT_EQ(candidateRanks(tips), c.candidates) << c.hand << " against " << c.last;
    for (const Cards& cand : tips.candidates()) {
      const int beats = tips.lastPlay().cards.empty() ? 1 : compare(cand, tips.lastPlay());
      EXPECT_EQ(beats, 1) << ranksOf(cand.cards) << " offered against " << c.last;
    }
  }
}

TEST(FourTips, NextCyclesThroughCandidatesAndStartsAgain) {
  Tips tips(cardsOf("3 6 8 8 9 9 9"), cardsOf("5"));
  std::vector<std::string> seen;
  for (int i = 0; i < 7; ++i) seen.push_back(ranksOf(tips.next()));
  EXPECT_EQ(seen, (std::vector<std::string>{"6", "8", "9", "6", "8", "9", "6"}));

  tips.reset();
  EXPECT_EQ(ranksOf(tips.next()), "6");
}

TEST(FourTips, LeadKeepsOfferingTheLowestCard) {
  Tips tips(cardsOf("K 3 9 s"), {});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ranksOf(tips.next()), "3");
}

TEST(FourTips, NothingToOfferGivesEmptyEveryTime) {
  Tips tips(cardsOf("3 4 5"), cardsOf("s s B B"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tips.next().empty());
}

}  // namespace
}  // namespace tarvu_ddz
