/*
 * Checks how BidOrder passes the turn, ends the bidding and picks the landlord. A table of cases
 * feeds scripted yes/no answers to three seats and compares speakers, outcome and robs; a separate
 * test walks four seats through a round without a call.
 */
#include "tools/fakeserver/BidOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fake::BidOrder;

struct BidCase {
  const char* name;
  int first;
  std::vector<bool> answers;
  std::vector<int> speakers;  // who spoke each answer
  BidOrder::Outcome outcome;
  int landlord;
  int robs;
};

class BidOrderTest : public ::testing::TestWithParam<BidCase> {};

TEST_P(BidOrderTest, SpeakersAndLandlord) {
  const BidCase& c = GetParam();
  BidOrder bids;
  bids.start(c.first, 3);
  BidOrder::Outcome last = BidOrder::Outcome::Next;
  std::vector<int> spoke;
  for (bool yes : c.answers) {
    // A script with more answers than the bidding takes stops here, at the first surplus answer.
    ASSERT_EQ(last, BidOrder::Outcome::Next);
    spoke.push_back(bids.speaker());
    last = bids.answer(yes);
  }
  EXPECT_EQ(spoke, c.speakers);
  EXPECT_EQ(last, c.outcome);
  // The -1 in AllPass is not compared, since that round ends without a landlord.
  if (c.outcome == BidOrder::Outcome::Landlord) {
    EXPECT_EQ(bids.landlord(), c.landlord);
  }
  EXPECT_EQ(bids.robs(), c.robs);
}

void PrintTo(const BidCase& c, std::ostream* os) { *os << c.name; }

// In RobAndCallerLets seat 2 calls, 0 declines, 1 robs and 2, asked again, lets it go: seat 1 is
// landlord with one rob.
INSTANTIATE_TEST_SUITE_P(
    Cases, BidOrderTest,
    ::testing::Values(
        BidCase{"AllPass", 1, {false, false, false}, {1, 2, 0}, BidOrder::Outcome::NoCall, -1, 0},
        BidCase{"CallNobodyRobs", 0, {true, false, false}, {0, 1, 2}, BidOrder::Outcome::Landlord, 0, 0},
        // The caller has the last word after a rob, and robs back.
        BidCase{"RobAndRobBack", 0, {true, true, false, true}, {0, 1, 2, 0}, BidOrder::Outcome::Landlord, 0, 2},
        BidCase{"RobAndCallerLets", 2, {true, false, true, false}, {2, 0, 1, 2}, BidOrder::Outcome::Landlord, 1, 1},
        // Those who passed the call do not rob.
        BidCase{"LateCall", 0, {false, true, true, false}, {0, 1, 2, 1}, BidOrder::Outcome::Landlord, 2, 1},
        BidCase{"LastCalls", 0, {false, false, true}, {0, 1, 2}, BidOrder::Outcome::Landlord, 2, 0}),
    [](const ::testing::TestParamInfo<BidCase>& i) { return std::string(i.param.name); });

// From seat 3 of 4 the turn wraps 3, 0, 1, 2, so after three passes seat 2 is the last to call;
// its pass leaves no speaker (-1).
TEST(BidOrderFour, FourSpeakersAndTheLastToCall) {
  BidOrder bids;
  bids.start(3, 4);
  EXPECT_FALSE(bids.lastToCall());
  EXPECT_EQ(bids.answer(false), BidOrder::Outcome::Next);
  EXPECT_EQ(bids.answer(false), BidOrder::Outcome::Next);
  EXPECT_EQ(bids.answer(false), BidOrder::Outcome::Next);
  EXPECT_TRUE(bids.lastToCall());
  EXPECT_EQ(bids.speaker(), 2);
  EXPECT_EQ(bids.answer(false), BidOrder::Outcome::NoCall);
  EXPECT_EQ(bids.speaker(), -1);
}

}  // namespace
