#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Director.h"
#include "engine/core/Clock.h"
#include "net/NetFilter.h"
#include "tests/support/EngineTest.h"
#include "tools/driver/Frames.h"

namespace {

constexpr int64_t kWallStart = 1700000000000;

class VirtualTimeTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    runEmptyScene();
  }
};

TEST_F(VirtualTimeTest, FramesMoveBothClocksByTheirDt) {
  drv::VirtualTime time(kWallStart);
  const int64_t mono = eng::clock::monotonicMs();
  EXPECT_EQ(eng::clock::wallMs(), kWallStart);
  EXPECT_EQ(eng::clock::wallSeconds(), kWallStart / 1000);

  drv::runFrames(60);  // sixty frames of 1/60 s: one second, not 999 ms
  EXPECT_EQ(eng::clock::wallMs(), kWallStart + 1000);
  EXPECT_EQ(eng::clock::monotonicMs(), mono + 1000);
  drv::runFrames(3, 0.25f);
  EXPECT_EQ(eng::clock::wallMs(), kWallStart + 1750);
  EXPECT_EQ(eng::clock::monotonicMs(), mono + 1750);
  // Between frames time stands still, and a frame that asks for a negative
  // dt moves nothing.
  EXPECT_EQ(eng::clock::monotonicMs(), mono + 1750);
  eng::Director::getInstance()->mainLoop(-1.f);
  EXPECT_EQ(eng::clock::monotonicMs(), mono + 1750);
  // No frames while the animation is stopped, so no time either.
  eng::Director::getInstance()->stopAnimation();
  drv::runFrames(10);
  EXPECT_EQ(eng::clock::monotonicMs(), mono + 1750);
}

TEST_F(VirtualTimeTest, RealTimeAgainWhenTheScopeEnds) {
  const int64_t before = eng::clock::wallMs();
  {
    drv::VirtualTime time(kWallStart);
    EXPECT_TRUE(eng::clock::isVirtualTime());
    drv::runFrames(2);
  }
  EXPECT_FALSE(eng::clock::isVirtualTime());
  EXPECT_GE(eng::clock::wallMs(), before);
  // Real time ignores the frames' advance.
  eng::clock::advance(3600.0);
  EXPECT_LT(eng::clock::wallMs(), before + 3600 * 1000);
}

TEST_F(VirtualTimeTest, AnOverrideWinsOverVirtualTime) {
  drv::VirtualTime time(kWallStart);
  eng::clock::setWallMs([] { return int64_t{5}; });
  drv::runFrames(6);
  EXPECT_EQ(eng::clock::wallMs(), 5);
  eng::clock::setWallMs(nullptr);
  EXPECT_EQ(eng::clock::wallMs(), kWallStart + 100);
}

// The request filter measures its repeat window on the monotonic clock: on
// virtual time the window is counted in frames, whatever the machine's speed.
TEST_F(VirtualTimeTest, RequestFilterWindowFollowsTheFrames) {
  drv::VirtualTime time(kWallStart);
  NetFilter filter;
  filter.setEnable(true);
  EXPECT_FALSE(filter.isNeedFilter("EnterRoomReq"));
  drv::runFrames(59);  // 983 ms: still inside the 1000 ms window
  EXPECT_TRUE(filter.isNeedFilter("EnterRoomReq"));
  drv::runFrames(1);  // 1000 ms
  EXPECT_FALSE(filter.isNeedFilter("EnterRoomReq"));
  // However long the machine takes between frames, no time passes.
  EXPECT_TRUE(filter.isNeedFilter("EnterRoomReq"));
  EXPECT_EQ(drv::advance(0.5f), 30);
  EXPECT_FALSE(filter.isNeedFilter("SendAnimationReq"));
  EXPECT_TRUE(filter.isNeedFilter("EnterRoomReq"));
  drv::advance(0.5f);
  EXPECT_FALSE(filter.isNeedFilter("EnterRoomReq"));
}

}  // namespace
