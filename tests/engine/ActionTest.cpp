/*
 * Runs actions on a node through whole engine frames and checks where they end, on which frame,
 * and what stops them. The fixture puts an empty scene on stage with one node in it; tests start
 * actions on that node, step the clock with runFrames or advance, then read the node's state. A
 * table of cases, each with a maker, an end check and a duration, covers the end states, and
 * single tests cover callbacks, easing, tags, clean-up and bad input. The frame numbers rest on 60
 * frames a second, so 0.5 s is 30 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/CaseNames.h"
#include "tests/support/EngineTest.h"

namespace eng::test {
namespace {

class ActionTest : public EngineTest {
 protected:
  Scene* scene = nullptr;
  Node* node = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    scene = runEmptyScene();
    node = Node::create();
    scene->addChild(node);
  }
  // Frames until the node has no running action (at most limit).
  int framesUntilIdle(int limit = 600) {
    int n = 0;
    // The limit keeps an endless action from hanging the test; the count then comes back as the
    // limit and fails the caller's frame check.
    while (node->getNumberOfRunningActions() > 0 && n < limit) {
      runFrames(1);
      ++n;
    }
    return n;
  }
};

// A node with a percentage, as a progress timer has.
class Gauge : public Node, public Progressable {
 public:
  void setPercentage(float p) override { percentage = p; }
  float getPercentage() const override { return percentage; }
  float percentage = 0.f;
};

// The action comes from a function because the table is evaluated before any SetUp has run; it
// must be built on the engine of the test that uses it.
struct EndCase {
  const char* what;
  std::function<Action*()> make;
  std::function<void(Node*)> check;
  float duration;
};

class EndStateTest : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

// All cases start from position (10, 10), rotation 350, opacity 200 and percentage 20, so relative
// actions have known ends: a move by (5, 7) must stop at (15, 17).
TEST_P(EndStateTest, EndsExactlyOnTimeWithinAFrame) {
  const EndCase& c = GetParam();
  auto* gauge = new Gauge();
  gauge->autorelease();
  gauge->setPosition(10, 10);
  gauge->setRotation(350);
  gauge->setOpacity(200);
  gauge->setPercentage(20);
  node->removeFromParent();
  // framesUntilIdle watches this member, so it has to point to the gauge before the action starts.
  node = gauge;
  scene->addChild(node);
  node->runAction(c.make());
  const int frames = framesUntilIdle();
  // One frame either way is allowed for rounding in the summed frame times. The floor of 1 is
  // there because even an action without length needs one update to finish.
  EXPECT_NEAR(frames, std::max(1, framesFor(c.duration)), 1) << c.what;
  c.check(node);
}

// Targets are compared exactly, since a finished action must leave the target itself and not a
// value close to it. Relative cases add to the start: rotating by 320 from 350 gives 670, not
// wrapped at 360, and three moves of 1 from x = 10 give 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndStateTest,
    ::testing::Values(
        EndCase{"move to", [] { return MoveTo::create(0.5f, Vec2(100, -40)); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, -40)); }, 0.5f},
        EndCase{"move by", [] { return MoveBy::create(0.3f, Vec2(5, 7)); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(15, 17)); }, 0.3f},
        EndCase{"scale to", [] { return ScaleTo::create(0.2f, 0.5f); },
                [](Node* n) {
                  EXPECT_EQ(n->getScaleX(), 0.5f);
                  EXPECT_EQ(n->getScaleY(), 0.5f);
                }, 0.2f},
        EndCase{"scale to x/y mirrored", [] { return ScaleTo::create(0.2f, -1.f, 2.f); },
                [](Node* n) {
                  EXPECT_EQ(n->getScaleX(), -1.f);
                  EXPECT_EQ(n->getScaleY(), 2.f);
                }, 0.2f},
        EndCase{"rotate to the short way", [] { return RotateTo::create(1.f, 10.f); },
                [](Node* n) { EXPECT_EQ(n->getRotation(), 10.f); }, 1.f},
        EndCase{"rotate by", [] { return RotateBy::create(0.6f, 320.f); },
                [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 670.f); }, 0.6f},
        EndCase{"fade out", [] { return FadeOut::create(0.3f); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }, 0.3f},
        EndCase{"fade in", [] { return FadeIn::create(0.3f); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }, 0.3f},
        EndCase{"fade to", [] { return FadeTo::create(0.3f, 77); },
                [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }, 0.3f},
        EndCase{"bezier", [] { return BezierTo::create(0.6f, BezierConfig{{0, 300}, {300, 300}, {750, 375}}); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(750, 375)); }, 0.6f},
        EndCase{"progress to", [] { return ProgressTo::create(0.4f, 100.f); },
                [](Node* n) { EXPECT_EQ(dynamic_cast<Gauge*>(n)->percentage, 100.f); }, 0.4f},
        EndCase{"orbit camera turns the view", [] { return OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0); },
                [](Node* n) {
                  EXPECT_EQ(n->getCameraOrbit().radius, 1.f);
                  // 270 at the start plus a turn of 90, kept as 360 and not folded to 0.
                  EXPECT_EQ(n->getCameraOrbit().angleZ, 360.f);
                  EXPECT_EQ(n->getCameraOrbit().angleX, 0.f);
                }, 0.2f},
        EndCase{"orbit camera reversed turns back to the start",
                [] { return OrbitCamera::create(0.1f, 1, 0.5f, 0, 90, 10, -20)->reverse(); },
                [](Node* n) {
                  // Forward, the orbit would go from radius 1 to 1.5, angle Z from 0 to 90 and
                  // angle X from 10 to -10. Reversed, it begins at those ends and comes back to 1,
                  // 0 and 10.
                  EXPECT_EQ(n->getCameraOrbit().radius, 1.f);
                  EXPECT_EQ(n->getCameraOrbit().angleZ, 0.f);
                  EXPECT_EQ(n->getCameraOrbit().angleX, 10.f);
                }, 0.1f},
        EndCase{"bounce-out move", [] { return EaseBounceOut::create(MoveTo::create(1.5f, Vec2(3, 20))); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3, 20)); }, 1.5f},
        EndCase{"sine-out move", [] { return EaseSineOut::create(MoveTo::create(2.5f, Vec2(0, 480))); },
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 480)); }, 2.5f},
        EndCase{"sequence of place, hide, show", [] {
                  // Place, hide and show take no time, so the whole sequence lasts just the 0.1 s
                  // of the delay.
                  return Sequence::create(Place::create(Vec2(1, 2)), Hide::create(), DelayTime::create(0.1f),
                                          Show::create(), nullptr);
                },
                [](Node* n) {
                  EXPECT_EQ(n->getPosition(), Vec2(1, 2));
                  EXPECT_TRUE(n->isVisible());
                }, 0.1f},
        EndCase{"spawn lasts as long as the longest",
                [] { return Spawn::create(MoveTo::create(0.2f, Vec2(0, 0)), ScaleTo::create(0.5f, 3.f)); },
                [](Node* n) {
                  // The move is done after 0.2 s and must hold its end while the scaling runs on
                  // to 0.5 s.
                  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
                  EXPECT_EQ(n->getScale(), 3.f);
                }, 0.5f},
        EndCase{"repeat three moves", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 0)), 3); },
                [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 13.f); }, 0.3f}),
    NameByWhat());

// A delay of zero costs no frame of its own: the callback behind it and the bare callback both
// fire in the same first update.
TEST_F(ActionTest, InstantAndZeroDelayActionsFireOnTheNextUpdate) {
  int calls = 0;
  node->runAction(Sequence::create(DelayTime::create(0.f), CallFunc::create([&] { ++calls; })));
  node->runAction(CallFunc::create([&] { ++calls; }));
  EXPECT_EQ(calls, 0);  // not at run time
  runFrames(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbacksInASequenceFireOnTheFrameTheirTimeComes) {
  std::vector<unsigned> at;
  Director* d = Director::getInstance();
  // Restarting the counter makes the marks below plain frame numbers counted from the start of the
  // actions.
  d->setTotalFrames(0);
  // The frame counter goes up only after the actions have run, so during a callback it still holds
  // the number of finished frames.
  auto mark = [&] { at.push_back(d->getTotalFrames() + 1); };
  node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(mark), DelayTime::create(0.25f),
                                   CallFunc::create(mark)));
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create(mark)), 2));
  runFrames(60);
  std::sort(at.begin(), at.end());
  // The repeated 0.1 s delay is 6 frames, giving 6 and 12. The other sequence marks 0.5 s as frame
  // 30 and, 0.25 s later, frame 45.
  EXPECT_EQ(at, (std::vector<unsigned>{6, 12, 30, 45}));
}

// A float action hands each step its value, rising or falling, and ends on
// the last value exactly; without a callback there is no action.
TEST_F(ActionTest, FloatActionWalksItsValuesAndEndsOnTheLast) {
  struct Case { float from, to; };
  for (const Case& c : {Case{0.f, 2.35f}, Case{255.f, 0.f}}) {
    std::vector<float> seen;
    node->runAction(ActionFloat::create(0.5f, c.from, c.to, [&](float v) { seen.push_back(v); }));
    const int frames = framesUntilIdle();
    EXPECT_NEAR(frames, framesFor(0.5f), 1) << c.from;
    ASSERT_FALSE(seen.empty());
    // No tolerance here: the last call must receive the end value itself, even one like 2.35 that
    // has no exact float form.
    EXPECT_EQ(seen.back(), c.to);
    // Compares each value with the one before it: they must rise from 0 to 2.35 and must not rise
    // on the way from 255 to 0.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i] > seen[i - 1], c.to > c.from) << i;
  }
  EXPECT_EQ(ActionFloat::create(1.f, 0.f, 1.f, nullptr), nullptr);
}

TEST_F(ActionTest, RepeatForeverKeepsItsCadenceUntilStopped) {
  int calls = 0;
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; }))));
  advance(2.f);
  // 2 s hold eight rounds of 0.25 s, or 15 frames each. A round that lost a frame at its restart
  // would take 16 and leave only 7 calls.
  EXPECT_EQ(calls, 8);
  node->stopAllActions();
  advance(1.f);
  EXPECT_EQ(calls, 8);
}

// With t = 0.5 the sine curves give about 70.7 and 29.3, ease-in with rate 2 gives 0.5 squared, or
// 25, and in-out is symmetric, so 50. Bounce-out is in its second arc: 7.5625 * (0.5 - 1.5 /
// 2.75)^2 + 0.75 = 0.765625.
TEST_F(ActionTest, EasingShapesTheMiddleAndKeepsTheEnds) {
  // Half way through a 1 s move from 0 to 100.
  struct Ease {
    const char* what;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float half;
  };
  const std::vector<Ease> eases = {
      {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 100 * std::sin(3.14159265f / 4)},
      {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 100 * (1 - std::cos(3.14159265f / 4))},
      {"in-out rate 2", [](ActionInterval* a) { return EaseInOut::create(a, 2.f); }, 50.f},
      {"in rate 2", [](ActionInterval* a) { return EaseIn::create(a, 2.f); }, 25.f},
      {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 76.5625f},
  };
  for (const Ease& e : eases) {
    // The rows share one node, so each must begin without leftover actions and at x = 0.
    node->stopAllActions();
    node->setPosition(0, 0);
    node->runAction(e.wrap(MoveTo::create(1.f, Vec2(100, 0))));
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), e.half, 0.5f) << e.what;
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 100.f) << e.what;
  }
}

// A lookup that took 0 for "no tag" would miss the move. Stopping by tag must take only that
// action and leave the rotation and the untagged fade running.
TEST_F(ActionTest, TagsFindAndStopActionsAndZeroIsARealTag) {
  Action* zero = node->runAction(MoveBy::create(1.f, Vec2(10, 0)));
  zero->setTag(0);
  Action* seven = node->runAction(RotateBy::create(1.f, 90));
  seven->setTag(7);
  node->runAction(FadeOut::create(1.f));
  EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
  EXPECT_EQ(node->getActionByTag(0), zero);
  EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG + 100), nullptr);
  node->stopActionByTag(0);
  EXPECT_EQ(node->getActionByTag(0), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // A move still alive would show itself in these frames; a stopped one neither goes on nor jumps
  // to its end.
  runFrames(5);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, RemoveSelfAndCleanupStopTheRestOfTheSequence) {
  bool after = false;
  // RemoveSelf makes the scene drop its reference, and the node is still read afterwards.
  node->retain();
  node->runAction(Sequence::create(RemoveSelf::create(), CallFunc::create([&] { after = true; })));
  Node* other = Node::create();
  scene->addChild(other);
  bool otherAfter = false;
  // Passing false keeps the node's actions, so the sequence goes on to its next callback although
  // the node has left the scene.
  other->runAction(Sequence::create(CallFunc::create([&] { other->removeFromParentAndCleanup(false); }),
                                    CallFunc::create([&] { otherAfter = true; })));
  runFrames(2);
  EXPECT_EQ(node->getParent(), nullptr);
  EXPECT_FALSE(after);        // clean-up stopped it
  EXPECT_TRUE(otherAfter);    // no clean-up: it ran on
  node->release();
}

TEST_F(ActionTest, ActionsWaitOffStage) {
  Node* n = Node::create();
  // No parent holds the node during the ten frames below, so the test keeps it alive itself.
  n->retain();
  n->runAction(MoveTo::create(0.1f, Vec2(10, 10)));
  // Ten frames are about 0.17 s, longer than the 0.1 s move, so a move that ran off stage would
  // have ended by now.
  runFrames(10);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  scene->addChild(n);
  // The move still needs its full 0.1 s, counted from when the node joins the scene.
  advance(0.1f);
  EXPECT_EQ(n->getPosition(), Vec2(10, 10));
  n->release();
}

TEST_F(ActionTest, BadInputsGiveNullOrNothing) {
  EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
  EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
  EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
  EXPECT_EQ(node->runAction(nullptr), nullptr);
  // Progress on a node without a percentage: logged, harmless.
  node->runAction(ProgressTo::create(0.1f, 50.f));
  advance(0.2f);
  EXPECT_TRUE(logs->contains("no percentage"));
  // One action runs once at a time.
  node->stopAllActions();
  Action* move = MoveBy::create(1.f, Vec2(1, 0));
  node->runAction(move);
  // The second start is refused and logged while the first run goes on, which leaves a count of 1.
  node->runAction(move);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(logs->contains("already running"));
  node->stopAllActions();
  // Null entries of a sequence are skipped.
  int calls = 0;
  // The leading null must not be taken as the end of the list, or the callback after it would
  // never run.
  node->runAction(Sequence::create(nullptr, CallFunc::create([&] { ++calls; }), nullptr));
  runFrames(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace eng::test
