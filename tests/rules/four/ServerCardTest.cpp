/*
 * Converts cards between CardSeq numbers and server ints in both directions, including codes that
 * must be dropped. A server int holds the suit code above a rank byte, and the suit is 4 minus the
 * block: seq 1 becomes 4 << 8 | 14, which is 1038.
 */
#include "rules/four/ServerCard.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvu_ddz {
namespace {

using Seqs = std::vector<CardSeq>;
using Wire = std::vector<ServerCard>;

TEST(FourServerCard, ConvertsEachBlockAndTheJokers) {
  const Seqs seqs = {1, 14, 27, 40, 2, 3, 13, 52, 53, 54};
  const Wire wire = {1038, 782, 526, 270, 1039, 1027, 1037, 269, 16, 17};
  EXPECT_EQ(convertCardsCS(seqs), wire);
  EXPECT_EQ(convertCardsSC(wire), seqs);
}

TEST(FourServerCard, EveryCardSurvivesTheRoundTrip) {
  Seqs all;
  for (int s = 1; s <= kCardSeqCount; ++s) all.push_back(static_cast<CardSeq>(s));
  const Wire wire = convertCardsCS(all);
  ASSERT_EQ(wire.size(), all.size());
  for (ServerCard c : wire) {
    // The round trip alone would pass if both directions shared the same error, so the rank byte
    // in between is checked as well.
    EXPECT_GE(c & 0xFF, kServerLowestRank);
    EXPECT_LE(c & 0xFF, kServerHighestRank);
  }
  EXPECT_EQ(convertCardsSC(wire), all);
}

TEST(FourServerCard, SkipsCodesThatAreNoCard) {
  // No code outside 1..54 may turn into a rank.
  EXPECT_EQ(convertCardsCS({0, -1, -11, -12, -128, 55, 66, 127}), Wire{});
  EXPECT_EQ(convertCardsCS({0, 1, -5, 55, 54}), (Wire{1038, 17}));

  // Impossible ranks and unknown suit codes from the server are dropped.
  const Wire bad = {0x50E, 0x00E, 0x402, 0x400, 0x412, 0x4FF, -1, 0};
  EXPECT_EQ(convertCardsSC(bad), Seqs{});
  // 0x10F is suit 1, rank 15, so it becomes 3 * 13 + 2 = 41. 0x310 still becomes joker 53 despite
  // its suit bits.
  EXPECT_EQ(convertCardsSC({0x50E, 0x10F, 0x402, 0x310, 17}), (Seqs{41, 53, 54}));
}

}  // namespace
}  // namespace tarvu_ddz
