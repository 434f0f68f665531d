/*
 * Runs the countdown clock frame by frame and checks what it posts, shows and leaves behind. A
 * clock starts when it joins the layer; it posts a message with its type, seat and remaining
 * seconds once a second, shakes near the end and removes itself after posting zero. The tests
 * advance the frames by hand, read the messages that the scene has collected, and unpack them.
 * Further tests cover the skin chosen per seat, its refresh by notification, and the end of that
 * observation when the clock leaves.
 */
#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "app/state/SkeletonHelper.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "net/link/SceneMessages.h"
#include "table/views/ClockNode.h"
#include "table/views/ViewEvents.h"
#include "tests/support/FrameDriver.h"
#include "tests/table/views/TableViewTest.h"

namespace {

using eng::test::runFrames;

// Turns the clock's seconds into the frame numbers used below.
constexpr unsigned kFramesPerSecond = 60;

struct Tick {
  int type, seat, seconds;
};
// The reverse of tickData: type in the lowest byte, seat in the next, seconds in the third. The
// signed casts bring a byte of 0xff back as -1.
Tick unpack(long data) {
  return {static_cast<signed char>(data & 0xff), static_cast<signed char>((data >> 8) & 0xff),
          static_cast<signed char>((data >> 16) & 0xff)};
}

class ClockNodeTest : public eng::test::TableViewTest {
 protected:
  ClockNode* start(SeatType seat, signed char seconds, signed char type) {
    ClockNode* clock = ClockNode::create(seat, seconds, type);
    layer->addChild(clock);
    // Taken right after the clock joins the layer, so the tick times count from there and not from
    // the start of the test.
    started = frame();
    return clock;
  }
  // The frames after the start at which each tick arrived, and the seconds it carried.
  std::vector<std::pair<unsigned, int>> ticks() const {
    std::vector<std::pair<unsigned, int>> out;
    // Other messages are skipped, so the result holds ticks alone, in the order they arrived.
    for (const auto& g : scene->got)
      if (g.id == kSceneMsgClockTick) out.emplace_back(g.frame - started, unpack(g.data).seconds);
    return out;
  }
  unsigned started = 0;
};

TEST_F(ClockNodeTest, TickDataPacksTypeSeatAndSeconds) {
  // Type 3, seat 2 and 20 seconds give 20 * 65536 + 2 * 256 + 3 = 1310720 + 512 + 3 = 1311235.
  EXPECT_EQ(ClockNode::tickData(ClockType::OutCard, 2, 20), 1311235);
  EXPECT_EQ(ClockNode::tickData(ClockType::CallLord, 0, 0), 1);
}

// A clock of n seconds ticks n + 1 times. With n = 3 the ticks come at about frames 60, 120, 180
// and 240 and carry 3, 2, 1 and 0; the one carrying 0 also removes the clock.
TEST_F(ClockNodeTest, CountsDownOncePerSecondAndGoesAtTheTickThatFindsNoneLeft) {
  for (signed char n : {0, 1, 3, 5}) {
    scene->got.clear();
    ClockNode* clock = start(1, n, ClockType::CallLord);
    // The extra reference keeps the node alive after it leaves the layer, so that its parent can
    // still be asked for. It is given back once that is done.
    clock->retain();
    // Two frames more than the last tick needs, which covers the one-frame tolerance used below.
    runFrames(static_cast<int>((n + 1) * kFramesPerSecond) + 2);
    const auto got = ticks();
    // An assertion and not an expectation, because the loop after it indexes the list up to n.
    ASSERT_EQ(got.size(), static_cast<size_t>(n + 1)) << "clock of " << int(n);
    for (int k = 0; k <= n; ++k) {
      EXPECT_NEAR(got[k].first, (k + 1) * kFramesPerSecond, 1) << "tick " << k << " of " << int(n);
      EXPECT_EQ(got[k].second, n - k);
    }
    EXPECT_EQ(clock->getParent(), nullptr) << "clock of " << int(n) << " still shown";
    clock->release();
    runFrames(kFramesPerSecond * 2);
    EXPECT_EQ(ticks().size(), static_cast<size_t>(n + 1)) << "a removed clock ticked on";
  }
}

TEST_F(ClockNodeTest, EveryTickCarriesTheTypeAndSeat) {
  start(2, 2, ClockType::RobLord);
  runFrames(3 * kFramesPerSecond + 1);
  // Counts everything the scene received: the ticks for 2, 1 and 0, and no other message.
  ASSERT_EQ(scene->got.size(), 3u);
  for (const auto& g : scene->got) {
    EXPECT_EQ(unpack(g.data).type, ClockType::RobLord);
    EXPECT_EQ(unpack(g.data).seat, 2);
  }
}

// The label is set to the number a tick posts. The first tick posts 20 and changes nothing to be
// seen, so 19 appears only with the second.
TEST_F(ClockNodeTest, LabelShowsTheSecondsBeforeEachTick) {
  ClockNode* clock = start(0, 20, ClockType::OutCard);
  EXPECT_EQ(clock->getLabel()->getString(), "20");
  EXPECT_EQ(clock->getLabel()->getCharMap(), "gameScene/number_6.png");
  runFrames(kFramesPerSecond + 1);
  EXPECT_EQ(clock->getLabel()->getString(), "20");
  runFrames(kFramesPerSecond);
  EXPECT_EQ(clock->getLabel()->getString(), "19");
}

// The shake begins with the posted number: the tick carrying 4 starts no action, the one carrying
// 3 starts one.
TEST_F(ClockNodeTest, ShakesFromTheTickThatPostsThree) {
  ClockNode* clock = start(1, 4, ClockType::OutCard);
  clock->setPosition(400, 500);
  runFrames(kFramesPerSecond + 1);  // posts 4
  EXPECT_EQ(clock->getNumberOfRunningActions(), 0u);
  runFrames(kFramesPerSecond);  // posts 3
  EXPECT_EQ(clock->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(ticks().back().second, 3);
  runFrames(6);  // 0.1 s into the shake
  // The shake moves the clock sideways: x has left 400 while y stays at 500.
  EXPECT_NE(clock->getPositionX(), 400.f);
  EXPECT_NEAR(clock->getPositionY(), 500.f, 0.01);
}

// The first tick carries 1 and starts no action, so a number below three does not set off the
// shake by itself.
TEST_F(ClockNodeTest, OneSecondClockNeverShakes) {
  ClockNode* clock = start(1, 1, ClockType::OutCard);
  clock->retain();
  runFrames(kFramesPerSecond + 1);
  EXPECT_EQ(clock->getNumberOfRunningActions(), 0u);
  clock->release();
}

TEST_F(ClockNodeTest, ClearClockStopsTheTicks) {
  ClockNode* clock = start(0, 10, ClockType::OutCard);
  runFrames(kFramesPerSecond + 1);
  clock->clearClock();
  runFrames(3 * kFramesPerSecond);
  // The one tick is from before the clock was cleared; three more seconds add none.
  EXPECT_EQ(ticks().size(), 1u);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(ClockNodeTest, SeatClockSkinComesFromTheDressUpAndFollowsRefreshes) {
  // Set before the clock is made, since its skin is chosen from the seat's entry then. The
  // skeleton replaces the plain picture, which is hidden.
  g_selectClock[1] = 5601;  // an animated clock
  ClockNode* skinned = start(1, 10, ClockType::OutCard);
  EXPECT_FALSE(skinned->getPicture()->isVisible());
  EXPECT_NE(skinned->getChildByName(kSkeletonNodeName), nullptr);

  ClockNode* plain = start(0, 10, ClockType::OutCard);
  EXPECT_EQ(plain->getPicture()->getPicture(), "gameScene/clock.png");
  EXPECT_TRUE(plain->getPicture()->isVisible());

  g_selectClock[0] = 5600 + 1;
  // The clock already on the table picks up the changed entry through this notification, with no
  // new clock needed.
  eng::NotificationCenter::getInstance().postNotification(kEventFreshSkin);
  EXPECT_NE(plain->getChildByName(kSkeletonNodeName), nullptr);

  // Back to the default: the shown skin stays until the next clock.
  g_selectClock[1] = kDefaultClock;
  eng::NotificationCenter::getInstance().postNotification(kEventFreshSkin);
  EXPECT_NE(skinned->getChildByName(kSkeletonNodeName), nullptr);
}

// These seats have no dress-up entry to follow, at creation or on a refresh, so the plain picture
// stands in. With 0 seconds the clock ticks once and goes, which leaves a clean start for the next
// seat.
TEST_F(ClockNodeTest, SeatOutsideTheTableKeepsTheDefaultFaceAndStillTicks) {
  for (SeatType seat : {-1, 4, 200}) {
    scene->got.clear();
    ClockNode* clock = start(seat, 0, ClockType::OutCard);
    EXPECT_EQ(clock->getPicture()->getPicture(), "gameScene/clock.png");
    eng::NotificationCenter::getInstance().postNotification(kEventFreshSkin);
    runFrames(kFramesPerSecond + 1);
    EXPECT_EQ(ticks().size(), 1u);
  }
}

// The clock observes skin changes while it is on the layer. A registration left behind would send
// later refreshes to a clock that has gone.
TEST_F(ClockNodeTest, StopsObservingSkinChangesWhenItLeaves) {
  ClockNode* clock = start(0, 10, ClockType::OutCard);
  EXPECT_TRUE(eng::NotificationCenter::getInstance().hasObserver(clock, kEventFreshSkin));
  clock->clearClock();
  EXPECT_FALSE(eng::NotificationCenter::getInstance().hasObserver(clock, kEventFreshSkin));
}

}  // namespace
