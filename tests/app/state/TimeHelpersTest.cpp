/*
 * Checks the date and time helpers against a fixed clock and a fixed time zone. The fixture
 * switches the process to UTC and restores the former zone afterwards, and each clock test sets
 * the wall clock before reading it.
 */
#include "app/state/TimeHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Clock.h"

namespace {

class TimeHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // An unset TZ differs from an empty one, so hadTz_ remembers which it was.
    if (tz) savedTz_ = tz;
    hadTz_ = tz != nullptr;
    setenv("TZ", "UTC", 1);
    // The C library picks up a changed TZ for certain only after tzset.
    tzset();
  }
  void TearDown() override {
    // Removes the test's clock function, which would otherwise stay installed for later tests.
    eng::clock::setWallMs(nullptr);
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static void setNow(int64_t ms) {
    eng::clock::setWallMs([ms] { return ms; });
  }

  std::string savedTz_;
  bool hadTz_ = false;
};

// 2024-03-05 00:00:00 UTC
constexpr int64_t kMarch5 = 1709596800LL;

TEST_F(TimeHelpersTest, ClockReadingsFollowTheSeam) {
  setNow(kMarch5 * 1000 + 987);
  EXPECT_EQ(GetCurrTime_Ms(), kMarch5 * 1000 + 987);
  // The result is still in milliseconds but cut to the whole second, so the 987 is gone.
  EXPECT_EQ(getTime(), kMarch5 * 1000);
  EXPECT_EQ(getTheDay(), 5);
  EXPECT_EQ(getTheDate(), 20240305);
  // The same day of the next month is another date.
  setNow((kMarch5 + 31LL * 24 * 3600) * 1000);
  EXPECT_EQ(getTheDay(), 5);
  EXPECT_EQ(getTheDate(), 20240405);
}

TEST_F(TimeHelpersTest, HoursLeftInTheDay) {
  // The hour under way counts as left: at 23:30 the answer is 24 - 23 = 1, padded to two digits,
  // and at 00:10 it is 24.
  setNow((kMarch5 + 23 * 3600 + 30 * 60) * 1000);
  EXPECT_EQ(getHourByTime(), "01");
  setNow((kMarch5 + 10 * 60) * 1000);
  EXPECT_EQ(getHourByTime(), "24");
}

TEST_F(TimeHelpersTest, TimestampText) {
  EXPECT_EQ(getTimeByTimestamp(0), "1970-01-01 00:00:00");
  EXPECT_EQ(getTimeByTimestamp(kMarch5 + 9 * 3600 + 7 * 60), "2024-03-05 09:07:00");
}

}  // namespace
