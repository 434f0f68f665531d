/*
 * Drives takeAdViews and adPoolViews, which keep several ad view counts in the decimal digits of
 * two ints. Each table row gives a kind with both words before and after, so it shows which digits
 * the kind takes from and that a refused take changes neither word. The last test uses the
 * overload that works on the shared user profile.
 */
#include "app/state/AdAllowance.h"

#include <gtest/gtest.h>

#include <string>

#include "app/state/UserData.h"

namespace {

struct TakeCase {
  int kind;
  int a, b;        // before
  AdTake result;
  int aAfter, bAfter;
};

// GoogleTest finds this operator through the type's namespace and uses it to print a failing
// parameter; without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& out, const TakeCase& c) {
  return out << "kind " << c.kind << " on " << c.a << "/" << c.b;
}

class AdTakeTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(AdTakeTest, TakesTheViewsOfItsPoolsOrNothing) {
  const TakeCase& c = GetParam();
  // The calls change the words in place and the parameter is const, so they work on copies.
  int a = c.a;
  int b = c.b;
  EXPECT_EQ(takeAdViews(c.kind, a, b), c.result);
  EXPECT_EQ(a, c.aAfter);
  EXPECT_EQ(b, c.bAfter);
}

constexpr AdTake T = AdTake::kTaken;
constexpr AdTake U = AdTake::kUsedUp;
constexpr AdTake F = AdTake::kFree;

// Some kinds take from two pools at once: 64 subtracts 1001, so 1112 becomes 111, and on 111 it is
// refused because the thousands are empty although the last digit is not. Kind 63 takes two from
// the last digit, so 1112 becomes 1110 but 1111 stays. The thousands count may have two digits:
// kind 11 turns 12000 into 11000.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AdTakeTest,
    ::testing::Values(
        // the first word
        TakeCase{61, 1112, 0, T, 112, 0}, TakeCase{64, 1112, 0, T, 111, 0}, TakeCase{66, 1112, 0, T, 102, 0},
        TakeCase{63, 1112, 0, T, 1110, 0}, TakeCase{65, 1112, 0, T, 1101, 0}, TakeCase{63, 1111, 0, U, 1111, 0},
        TakeCase{5, 112, 0, U, 112, 0}, TakeCase{51, 112, 0, T, 102, 0}, TakeCase{44, 1112, 0, T, 1111, 0},
        TakeCase{2, 1112, 0, T, 1012, 0}, TakeCase{2, 1012, 0, U, 1012, 0}, TakeCase{3, 1102, 0, U, 1102, 0},
        TakeCase{52, 500, 0, U, 500, 0}, TakeCase{53, 12, 0, T, 2, 0}, TakeCase{11, 12000, 0, T, 11000, 0},
        TakeCase{6, 1110, 0, U, 1110, 0}, TakeCase{64, 111, 0, U, 111, 0},
        // the second word
        TakeCase{8, 0, 11425, T, 0, 1425}, TakeCase{18, 0, 1425, U, 0, 1425}, TakeCase{9, 0, 11425, T, 0, 10425},
        TakeCase{19, 0, 1425, T, 0, 425}, TakeCase{41, 0, 11425, T, 0, 11325}, TakeCase{41, 0, 11025, U, 0, 11025},
        TakeCase{31, 0, 11425, T, 0, 11424}, TakeCase{32, 0, 11421, T, 0, 11420},
        // the game-over pool never borrows from the packet digit above it
        TakeCase{31, 0, 11420, U, 0, 11420}, TakeCase{32, 0, 100, U, 0, 100},
        // a word that is not positive holds nothing
        TakeCase{44, -9, 0, U, -9, 0}, TakeCase{31, 0, -1, U, 0, -1},
        // kinds without a pool
        TakeCase{80, 0, 0, F, 0, 0}, TakeCase{7, 1112, 11425, F, 1112, 11425}),
    [](const ::testing::TestParamInfo<TakeCase>& info) {
      const TakeCase& c = info.param;
      // Test names may hold only letters, digits and underscores, so -9 is written as "minus9".
      auto word = [](int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
      return "Kind" + std::to_string(c.kind) + "On" + word(c.a) + "And" + word(c.b);
    });

TEST(AdPoolTest, ViewsPerPool) {
  const struct {
    AdPool pool;
    int views;
  } cases[] = {{AdPool::kCoin, 12},         {AdPool::kSignDouble, 3},     {AdPool::kTask, 4},
               {AdPool::kSubsidy, 5},       {AdPool::kCardCounter, 9},    {AdPool::kSeeBottomCards, 8},
               {AdPool::kPacket, 7},        {AdPool::kGameOver, 6}};
  // 12345 reads as 12, 3, 4 and 5 views. 98706 gives 9, 8, 7 and, from its last digit, 6.
  for (const auto& c : cases) EXPECT_EQ(adPoolViews(12345, 98706, c.pool), c.views);
  EXPECT_EQ(adPoolViews(0, -5, AdPool::kGameOver), 0);
}

TEST(AdPoolTest, TakesFromTheProfile) {
  UserData* user = UserData::getInstance();
  // The profile is shared with other tests, so it is copied whole and put back at the end. The
  // checks are EXPECTs, which carry on after a failure, so the restore is still reached.
  const UserData saved = *user;
  user->adAllowances = 1112;
  user->adAllowances2 = 11425;
  EXPECT_EQ(takeAdViews(44), AdTake::kTaken);
  EXPECT_EQ(takeAdViews(18), AdTake::kTaken);
  EXPECT_EQ(user->adAllowances, 1111);
  EXPECT_EQ(user->adAllowances2, 1425);
  *user = saved;
}

}  // namespace
