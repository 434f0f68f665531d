/*
 * Runs classification, comparison and hints on CardSeq numbers, where a card is block * 13 + face
 * and the jokers are 53 and 54. Hints come from a client::Tips built from a hand and the last
 * play; next() steps through the answers and reset() starts over.
 */
#include "rules/four/Client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rules/four/Cards.h"

namespace tarvu_ddz {
namespace {

using Seqs = std::vector<CardSeq>;

// Seqs of one face across the four blocks: face 1 A, 2..13.
CardSeq seq(int face, int block) { return static_cast<CardSeq>(block * 13 + face); }

TEST(FourClient, ClassifiesAndComparesCardSeqs) {
  const Seqs fourAces = {seq(1, 0), seq(1, 1), seq(1, 2), seq(1, 3)};
  const Seqs jokers = {53, 54, 53, 54};
  const Seqs pairOf5 = {seq(5, 0), seq(5, 2)};
  const Seqs trioOf9 = {seq(9, 0), seq(9, 1), seq(9, 3)};
  // These are 10, 24, 38, 52 and 1. The ace has the lowest face number but closes the straight
  // above the king.
  const Seqs straight = {seq(10, 0), seq(11, 1), seq(12, 2), seq(13, 3), seq(1, 0)};

  EXPECT_EQ(client::analyseType(fourAces), Bomb);
  EXPECT_EQ(client::analyseType(jokers), FourJokers);
  EXPECT_EQ(client::analyseType(straight), Straight);
  EXPECT_EQ(client::analyseType({53, 54}), Invalid);
  // No number here is a card, so nothing remains to classify.
  EXPECT_EQ(client::analyseType({0, -3, 60}), Invalid);

  EXPECT_EQ(client::compare(trioOf9, pairOf5), -2);
  for (const Seqs& other : {pairOf5, trioOf9, straight}) {
    EXPECT_EQ(client::compare(fourAces, other), 1);
  }
  EXPECT_EQ(client::compare(jokers, fourAces), 1);
  EXPECT_EQ(client::compare(straight, straight), 0);
  // Codes that are no card are dropped, not read as low ranks.
  EXPECT_EQ(client::compare({seq(6, 0), 0}, {seq(5, 1)}), 1);
}

TEST(FourClient, TipsOfferCardsOfTheHand) {
  const Seqs hand = {seq(3, 0), seq(6, 1), seq(8, 0), seq(8, 3), seq(9, 0), seq(9, 1), seq(9, 2)};
  client::Tips tips(hand, {seq(5, 2)});
  const Seqs expected[] = {{seq(6, 1)}, {seq(8, 0)}, {seq(9, 0)}, {seq(6, 1)}};
  for (const Seqs& e : expected) {
    const Seqs got = tips.next();
    ASSERT_EQ(got.size(), 1u);
    // Either 8 or 9 of the hand will do for a broken pair or trio.
    EXPECT_TRUE(std::find(hand.begin(), hand.end(), got[0]) != hand.end());
    // Only the face is compared: seq(8, 0) is 8 and seq(8, 3) is 47, and both give 7 here.
    EXPECT_EQ((got[0] - 1) % 13, (e[0] - 1) % 13);
  }
  // The fourth call had already wrapped round to the 6, so without the reset the next answer would
  // be an 8.
  tips.reset();
  EXPECT_EQ(tips.next(), Seqs{seq(6, 1)});
}

TEST(FourClient, TipsLeadAndNothingBigger) {
  // Lowest means by rank, not by number: the 3 is 29 here and the king is 26.
  client::Tips lead({seq(13, 1), seq(3, 2), 54}, {});
  EXPECT_EQ(lead.next(), Seqs{seq(3, 2)});
  EXPECT_EQ(lead.next(), Seqs{seq(3, 2)});

  client::Tips none({seq(3, 0), seq(4, 0), 0, 99}, {53, 53, 54, 54});
  EXPECT_TRUE(none.next().empty());
  EXPECT_TRUE(none.next().empty());
}

}  // namespace
}  // namespace tarvu_ddz
