/*
 * Checks a limiter that tells a sender, per command name, whether a repeated request is to be
 * dropped. The table test gives each case a new, enabled filter, moves a manual clock to each
 * send's offset and compares the answers. The second test covers the switch: while off, requests
 * pass and leave no time behind.
 */
#include "net/NetFilter.h"

#include <gtest/gtest.h>

#include "tests/net/Loopback.h"

namespace {

struct Send {
  const char* name;
  int64_t at;  // ms after the start
  bool dropped;
};

TEST(NetFilterTest, DropsRepeatsWithinTheIntervalOfTheLastPass) {
  struct Case {
    const char* title;
    std::vector<Send> sends;
  } cases[] = {
      {"enter room", {{"EnterRoomReq", 0, false}, {"EnterRoomReq", 400, true}, {"EnterRoomReq", 1000, false}}},
      {"animation", {{"SendAnimationReq", 0, false}, {"SendAnimationReq", 499, true}, {"SendAnimationReq", 500, false}}},
      {"a drop does not extend the interval",
       {{"EnterRoomReq", 0, false}, {"EnterRoomReq", 900, true}, {"EnterRoomReq", 1000, false}}},
      {"commands are timed apart", {{"EnterRoomReq", 0, false}, {"SendAnimationReq", 10, false}}},
      {"unconfigured never", {{"c72", 0, false}, {"c72", 0, false}, {"c72", 1, false}}},
      {"a clock set back does not block", {{"GetGameWealReq", 0, false}, {"GetGameWealReq", -5000, false},
                                           {"GetGameWealReq", -4000, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    nettest::ManualClock clock;
    NetFilter filter;
    filter.setEnable(true);
    int64_t start = clock.now;
    for (const Send& s : c.sends) {
      // An offset may be negative. At -5000 the send passes and becomes the new reference, so
      // -4000, just 1000 ms later, is dropped.
      clock.now = start + s.at;
      EXPECT_EQ(filter.isNeedFilter(s.name), s.dropped) << s.name << " at " << s.at;
    }
  }
}

TEST(NetFilterTest, OffPassesEverythingAndRecordsNothing) {
  nettest::ManualClock clock;
  NetFilter filter;
  EXPECT_FALSE(filter.isNeedFilter("EnterRoomReq"));
  EXPECT_FALSE(filter.isNeedFilter("EnterRoomReq"));
  filter.setEnable(true);
  EXPECT_FALSE(filter.isNeedFilter("EnterRoomReq"));  // nothing was recorded while off
  EXPECT_TRUE(filter.isNeedFilter("EnterRoomReq"));
  // Times survive switching off and on.
  filter.setEnable(false);
  filter.setEnable(true);
  // 999 ms after the recorded pass is still within this command's 1000 ms interval, so a drop
  // proves that the time was kept.
  clock.now += 999;
  EXPECT_TRUE(filter.isNeedFilter("EnterRoomReq"));
}

}  // namespace
