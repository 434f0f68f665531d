/*
 * Checks when node timers and per-frame updates fire, using a simulated clock. The fixture puts
 * one node in a running scene and resets the frame counter, and recorder notes the frame of each
 * call so that a schedule can be compared as a list of frame numbers. runFrames advances in steps
 * of a sixtieth of a second, while mainLoop is called directly where one long frame is wanted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "tests/support/CaseNames.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

class SchedulerTest : public EngineTest {
 protected:
  Scene* scene = nullptr;
  Node* node = nullptr;
  std::vector<unsigned> fired;  // frame numbers of the calls

  void SetUp() override {
    EngineTest::SetUp();
    scene = runEmptyScene();
    // Frames run before this point would otherwise shift the recorded numbers.
    Director::getInstance()->setTotalFrames(0);
    node = Node::create();
    scene->addChild(node);
  }
  // The counter still holds the number of finished frames while timers run, so one is added: a
  // call in the first frame is recorded as 1, not 0.
  Node::TimerCallback recorder() {
    return [this](float) { fired.push_back(Director::getInstance()->getTotalFrames() + 1); };
  }
};

// repeat counts the calls after the first, so 2 means three calls and 0 means one.
struct TimerCase {
  const char* what;
  float interval;
  unsigned repeat;
  float delay;
  std::vector<unsigned> frames;  // within 120 frames
};

class TimerTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, FiresOnTheExpectedFrames) {
  const TimerCase& c = GetParam();
  node->schedule(recorder(), c.interval, c.repeat, c.delay, "t");
  runFrames(120);
  EXPECT_EQ(fired, c.frames) << c.what;
}

// Half a second is 30 frames. With a delay the first call comes when the delay ends, not one
// interval later: a delay of 1 and an interval of 0.5 give 60, 90, 120.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTest,
    ::testing::Values(TimerCase{"every frame, twice more", 0.f, 2, 0.f, {1, 2, 3}},
                      TimerCase{"half second, forever", 0.5f, REPEAT_FOREVER, 0.f, {30, 60, 90, 120}},
                      TimerCase{"after a second, then every half, twice more", 0.5f, 2, 1.f, {60, 90, 120}},
                      TimerCase{"once after a quarter", 0.f, 0, 0.25f, {15}},
                      TimerCase{"once with no delay", 0.f, 0, 0.f, {1}}),
    NameByWhat());

// A frame of 0.35 covers 0.1 three times and leaves 0.05 over. Each call is passed the interval,
// not the length of the frame.
TEST_F(SchedulerTest, ALongFrameCatchesUpEveryIntervalItCovers) {
  int calls = 0;
  node->schedule([&](float dt) {
    ++calls;
    EXPECT_FLOAT_EQ(dt, 0.1f);
  }, 0.1f, "t");
  Director::getInstance()->mainLoop(0.35f);
  EXPECT_EQ(calls, 3);
}

// The second timer takes over the key, so 'a' must not fire even at its own time of one second,
// which lies within the 120 frames.
TEST_F(SchedulerTest, SchedulingAPendingKeyReplacesIt) {
  std::vector<char> calls;
  node->scheduleOnce([&](float) { calls.push_back('a'); }, 1.f, "k");
  node->scheduleOnce([&](float) { calls.push_back('b'); }, 0.25f, "k");
  runFrames(120);
  EXPECT_EQ(calls, std::vector<char>{'b'});
  EXPECT_FALSE(node->isScheduled("k"));
}

// Both callbacks change the timer that is calling them. The first starts itself again on calls 1
// and 2 and stops at 3; the second drops its key on call 2 and must not be called again.
TEST_F(SchedulerTest, ACallbackMayRescheduleOrUnscheduleItsOwnKey) {
  int restarts = 0;
  std::function<void(float)> again = [&](float) {
    if (++restarts < 3) node->scheduleOnce(again, 0.1f, "again");
  };
  node->scheduleOnce(again, 0.1f, "again");
  int ticks = 0;
  node->schedule([&](float) {
    if (++ticks == 2) node->unschedule("tick");
  }, "tick");
  runFrames(60);
  EXPECT_EQ(restarts, 3);
  EXPECT_EQ(ticks, 2);
}

TEST_F(SchedulerTest, TimersWaitOffStageAndGoOnCleanup) {
  Node* offstage = Node::create();
  // Keeps the node alive while it has no parent; the release at the end balances it.
  offstage->retain();
  int calls = 0;
  offstage->schedule([&](float) { ++calls; }, "t");
  runFrames(3);
  EXPECT_EQ(calls, 0);
  scene->addChild(offstage);
  runFrames(3);
  EXPECT_EQ(calls, 3);
  // Without cleanup the timer is only paused and resumes on the next add. The plain
  // removeFromParent further down drops it, so adding the node again brings no calls.
  offstage->removeFromParentAndCleanup(false);
  runFrames(3);
  EXPECT_EQ(calls, 3);
  scene->addChild(offstage);
  runFrames(1);
  EXPECT_EQ(calls, 4);
  offstage->removeFromParent();
  EXPECT_FALSE(offstage->isScheduled("t"));
  scene->addChild(offstage);
  runFrames(3);
  EXPECT_EQ(calls, 4);
  offstage->release();
}

TEST_F(SchedulerTest, UpdateRunsEveryFrameWithDtBeforeTimers) {
  struct Updating : Node {
    std::vector<std::string>* order = nullptr;
    float total = 0;
    void update(float dt) override {
      total += dt;
      order->push_back("update");
    }
  };
  std::vector<std::string> order;
  auto* u = new Updating();
  u->order = &order;
  u->autorelease();
  // Scheduled before the update on purpose: the order checked below comes from the scheduler, not
  // from who registered first.
  u->schedule([&](float) { order.push_back("timer"); }, "t");
  u->scheduleUpdate();
  scene->addChild(u);
  runFrames(60);
  EXPECT_NEAR(u->total, 1.f, 1e-4);
  EXPECT_EQ(order[0], "update");
  EXPECT_EQ(order[1], "timer");
  u->unscheduleUpdate();
  runFrames(1);
  EXPECT_NEAR(u->total, 1.f, 1e-4);
}

}  // namespace
}  // namespace eng::test
