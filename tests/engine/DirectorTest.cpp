/*
 * Checks the order of work within a frame and the moment at which scene changes take hold.
 * Recorder scenes and small nodes write into one journal as they enter, exit, are cleaned up or
 * drawn, and tests compare it whole, so a missing, extra or misplaced step fails. A push, pop or
 * replace is a request, applied after the frame's input, timers and actions but before its
 * drawing; tests therefore ask, run a frame and then look. Popping the last scene is the exception
 * and ends the director at once. A separate suite derives the window size from the frame's shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestNodes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecorderScene.h"

namespace eng::test {
namespace {

using Journal = std::vector<std::string>;

class DirectorTest : public EngineTest {
 protected:
  Director* director = Director::getInstance();
  Journal journal;

  // Runs one frame to bring the scene on stage, then empties the journal, so that a test sees only
  // what happens after the start.
  RecorderScene* start(const std::string& name) {
    RecorderScene* s = RecorderScene::create(name, &journal);
    director->runWithScene(s);
    runFrames(1);
    journal.clear();
    return s;
  }
  // Returns an index into counters. Each count has its own heap int because the timer keeps its
  // address, which must stay valid when the vector grows.
  int counter(Node* node, const std::string& key) {
    int* n = new int(0);
    counters.emplace_back(n);
    node->schedule([n](float) { ++*n; }, key);
    return static_cast<int>(counters.size()) - 1;
  }
  std::vector<std::unique_ptr<int>> counters;
};

// One visited node that records when it is drawn.
class NotifyNode : public Node {
 public:
  explicit NotifyNode(Journal* j) : journal(j) {}
  void visit() override { journal->push_back("notify"); }
  Journal* journal;
};

TEST_F(DirectorTest, FrameRunsInputTimersActionsSwitchDrawNotificationThenPool) {
  RecorderScene* a = start("A");
  Node* button = Node::create();
  button->setContentSize(Size(100, 100));
  a->addChild(button);
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](Touch*, Event*) {
    journal.push_back("touch");
    return true;
  };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
  a->scheduleOnce([this](float) { journal.push_back("timer"); }, 0.f, "t");
  a->runAction(CallFunc::create([this] { journal.push_back("action"); }));
  auto* notify = new NotifyNode(&journal);
  director->setNotificationNode(notify);
  // The director holds its own reference by now, so the one that came with new is given back.
  notify->release();
  RecorderScene* b = RecorderScene::create("B", &journal);
  b->recordDraws = true;
  // Asked for before the frame begins, yet A still gets this frame's touch, timer and action; only
  // then does B take over and get drawn.
  director->pushScene(b);
  (new ProbeRef(&journal, "pooled"))->autorelease();
  // The point lies inside the 100 by 100 button.
  director->getEventDispatcher()->queueTouch(EventTouch::EventCode::BEGAN, 0, Vec2(50, 50));

  const unsigned before = director->getTotalFrames();
  runFrames(1);
  director->setNotificationNode(nullptr);

  // The pooled object goes last: the pool is emptied only after drawing and the notification node,
  // so objects made during a frame last through it.
  EXPECT_EQ(journal, (Journal{"touch", "timer", "action", "A:exit", "B:enter", "B:draw", "notify",
                              "pooled:destroyed"}));
  EXPECT_EQ(director->getTotalFrames(), before + 1);
}

TEST_F(DirectorTest, PushPausesCoveredSceneAndPopResumesIt) {
  RecorderScene* a = start("A");
  int ia = counter(a, "tick");
  Node* mover = Node::create();
  a->addChild(mover);
  mover->runAction(MoveBy::create(1.f, Vec2(60, 0)));

  director->pushScene(RecorderScene::create("B", &journal));
  runFrames(1);
  EXPECT_EQ(director->getRunningScene()->getName(), "B");
  EXPECT_FALSE(a->isRunning());
  EXPECT_FALSE(mover->isRunning());
  // The frame that applied the push still ran A's timers and actions first, so the values to hold
  // are read after it.
  const int ticks = *counters[ia];
  const float x = mover->getPositionX();
  runFrames(10);
  EXPECT_EQ(*counters[ia], ticks);
  EXPECT_EQ(mover->getPositionX(), x);

  director->popScene();
  runFrames(10);
  EXPECT_EQ(director->getRunningScene(), a);
  EXPECT_TRUE(mover->isRunning());
  EXPECT_EQ(*counters[ia], ticks + 9);  // the pop applies after the first frame's timers
  EXPECT_GT(mover->getPositionX(), x);
  // A is only covered, so it exits without clean-up and keeps its timers and actions for its
  // return. B leaves the stack and gets both steps before A enters again.
  EXPECT_EQ(journal, (Journal{"A:exit", "B:enter", "B:exit", "B:cleanup", "A:enter"}));
}

TEST_F(DirectorTest, ReplaceExitsAndCleansUpTheOldSceneBeforeTheNewEnters) {
  RecorderScene* a = start("A");
  counter(a, "tick");
  // Keeps A readable after the director has let go of it, and makes the reference count below
  // meaningful.
  a->retain();
  director->replaceScene(RecorderScene::create("B", &journal));
  runFrames(1);
  EXPECT_EQ(journal, (Journal{"A:exit", "A:cleanup", "B:enter"}));
  EXPECT_FALSE(a->isScheduled("tick"));
  EXPECT_EQ(director->getSceneStackSize(), 1u);
  EXPECT_EQ(a->getReferenceCount(), 1u);  // only ours: the director let go
  a->release();
}

// Scenes unwound off the stack are cleaned up at the switch, covered ones too,
// before the scene that shows next enters; a scene back on the stack by then
// is left alone.
TEST_F(DirectorTest, EveryUnwoundSceneIsCleanedUpCoveredOnesToo) {
  // Each row starts with A, B and C stacked and C showing. The third argument of unwind is C, and
  // bScheduled tells whether B should keep its timer, its action and its place on the stack.
  struct Case {
    const char* title;
    std::function<void(Director*, Scene* b, Scene* c)> unwind;
    Journal expected;
    bool bScheduled;
  } cases[] = {
      {"pop to root", [](Director* d, Scene*, Scene*) { d->popToRootScene(); },
       {"C:exit", "C:cleanup", "B:cleanup", "A:enter"}, false},
      {"pop, then replace the scene it uncovers",
       [](Director* d, Scene*, Scene*) {
         // The pop uncovers B and the replace then takes B off, so B is cleaned up without an
         // exit, as it was not running. D gets no journal, so its entry is not listed.
         d->popScene();
         d->replaceScene(RecorderScene::create("D"));
       },
       {"C:exit", "C:cleanup", "B:cleanup"}, false},
      {"pop, then pushed again",
       [](Director* d, Scene* b, Scene* c) {
         // Two pops leave A alone and two pushes rebuild the old stack, so the switch finds
         // nothing to do. The test has no reference to C of its own: popped scenes have to live
         // until the switch.
         d->popScene();
         d->popScene();
         d->pushScene(b);
         d->pushScene(c);
       },
       {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    resetEngine();
    RecorderScene* a = start("A");
    RecorderScene* b = RecorderScene::create("B", &journal);
    director->pushScene(b);
    runFrames(1);
    counter(b, "tick");
    // Ten seconds is far longer than the test runs, so a count of 0 can only come from clean-up.
    b->runAction(MoveBy::create(10.f, Vec2(10, 0)));
    RecorderScene* top = RecorderScene::create("C", &journal);
    director->pushScene(top);
    runFrames(1);
    // B is examined after the switch, when the director may have dropped it.
    b->retain();
    journal.clear();
    c.unwind(director, b, top);
    runFrames(1);
    EXPECT_EQ(journal, c.expected);
    EXPECT_EQ(b->isScheduled("tick"), c.bScheduled);
    EXPECT_EQ(b->getNumberOfRunningActions(), c.bScheduled ? 1u : 0u);
    EXPECT_EQ(director->isSceneInStack(b), c.bScheduled);
    (void)a;
    b->release();
  }
}

// A scene pushed and replaced within one frame never shows, but its timers go.
TEST_F(DirectorTest, ASceneReplacedBeforeItShowsIsCleanedUp) {
  start("A");
  RecorderScene* b = RecorderScene::create("B", &journal);
  b->retain();
  counter(b, "tick");
  director->pushScene(b);
  // Takes the place of B, not of A, because B is already on top of the stack although it never
  // showed.
  director->replaceScene(RecorderScene::create("C", &journal));
  runFrames(1);
  // B has neither enter nor exit, only its clean-up. A is covered by C and so exits without one,
  // which leaves two scenes on the stack.
  EXPECT_EQ(journal, (Journal{"A:exit", "B:cleanup", "C:enter"}));
  EXPECT_FALSE(b->isScheduled("tick"));
  EXPECT_EQ(director->getSceneStackSize(), 2u);
  EXPECT_EQ(b->getReferenceCount(), 1u);
  b->release();
}

TEST_F(DirectorTest, SwitchAskedByATimerAppliesBeforeThatFramesDraw) {
  RecorderScene* a = start("A");
  a->recordDraws = true;
  RecorderScene* b = RecorderScene::create("B", &journal);
  b->recordDraws = true;
  a->scheduleOnce([&](float) { director->replaceScene(b); }, 0.f, "go");
  runFrames(1);
  // There is no A:draw, although A began the frame as the running scene and records its draws.
  EXPECT_EQ(journal, (Journal{"A:exit", "A:cleanup", "B:enter", "B:draw"}));
}

// The scene-message pump relies on this: what a screen posted just before it
// switched from a touch, a timer or an action meets the new scene at that
// frame's notification node, not the old one.
TEST_F(DirectorTest, SwitchAskedByInputTimerOrActionIsSeenByThatFramesNotificationNode) {
  struct Case {
    const char* from;
    std::function<void(Scene* from, std::function<void()> go)> ask;
  };
  const std::vector<Case> cases{
      {"touch",
       [](Scene* from, std::function<void()> go) {
         auto* l = EventListenerTouchOneByOne::create();
         // The callback is called only when the frame runs, after ask has returned, so it holds
         // its own copy of go.
         l->onTouchBegan = [go](Touch*, Event*) {
           go();
           return true;
         };
         Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, from);
         Director::getInstance()->getEventDispatcher()->queueTouch(EventTouch::EventCode::BEGAN, 0,
                                                                    Vec2(10, 10));
       }},
      {"timer", [](Scene* from, std::function<void()> go) { from->scheduleOnce([go](float) { go(); }, 0.f, "go"); }},
      {"action", [](Scene* from, std::function<void()> go) { from->runAction(CallFunc::create(go)); }},
  };
  struct Watcher : Node {
    Journal* journal = nullptr;
    // Writes the name of the scene running at the time of the visit, which shows whether the
    // switch came before it.
    void visit() override { journal->push_back("notify:" + Director::getInstance()->getRunningScene()->getName()); }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    // Each row begins with an empty stack, so A is again the only scene when the request is made.
    director->reset();
    RecorderScene* a = start("A");
    RecorderScene* b = RecorderScene::create("B", &journal);
    auto* watcher = new Watcher();
    watcher->journal = &journal;
    director->setNotificationNode(watcher);
    watcher->release();
    c.ask(a, [this, b] { director->pushScene(b); });
    runFrames(1);
    director->setNotificationNode(nullptr);
    EXPECT_EQ(journal, (Journal{"A:exit", "B:enter", "notify:B"}));
  }
}

// The notification node is visited after the frame's switch point, so a push from there has to
// wait for the next one: A is still running after the first frame and B after the second.
TEST_F(DirectorTest, SwitchAskedWhileDrawingAppliesInTheNextFrame) {
  RecorderScene* a = start("A");
  RecorderScene* b = RecorderScene::create("B", &journal);
  struct Pusher : Node {
    Scene* next = nullptr;
    void visit() override {
      if (next) Director::getInstance()->pushScene(next);
      // The node is visited in the second frame too and must not push the same scene again.
      next = nullptr;
    }
  };
  auto* pusher = new Pusher();
  pusher->next = b;
  director->setNotificationNode(pusher);
  pusher->release();
  runFrames(1);
  EXPECT_EQ(director->getRunningScene(), a);
  runFrames(1);
  EXPECT_EQ(director->getRunningScene(), b);
  director->setNotificationNode(nullptr);
}

TEST_F(DirectorTest, FadeTransitionIsTheRunningSceneUntilItEnds) {
  start("A");
  RecorderScene* b = RecorderScene::create("B", &journal);
  // The fade goes on the stack with B inside it, and B takes its place when it ends.
  director->pushScene(TransitionFade::create(TransitionFade::DEFAULT_DURATION, b));
  runFrames(1);
  ASSERT_NE(dynamic_cast<TransitionFade*>(director->getRunningScene()), nullptr);
  // A has left at the start of the fade, but B enters only at its end.
  EXPECT_EQ(journal, (Journal{"A:exit"}));

  const int fadeFrames = framesFor(TransitionFade::DEFAULT_DURATION);
  int frames = 0;
  // The five extra frames end the loop if the fade never does; the frame check then fails.
  while (director->getRunningScene() != b && frames < fadeFrames + 5) {
    runFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, fadeFrames, 1);
  EXPECT_EQ(journal, (Journal{"A:exit", "B:enter"}));
  EXPECT_EQ(director->getSceneStackSize(), 2u);  // A is under B, the transition is gone

  director->popScene();
  runFrames(1);
  EXPECT_EQ(director->getRunningScene()->getName(), "A");
}

TEST_F(DirectorTest, ReplaceWithFadeCleansUpTheOldScene) {
  start("A");
  RecorderScene* b = RecorderScene::create("B", &journal);
  director->replaceScene(TransitionFade::create(0.2f, b));
  advance(0.2f);
  // The fade is itself switched in during the first frame, after that frame's actions, so it needs
  // a little more than its 0.2 s.
  runFrames(1);
  EXPECT_EQ(director->getRunningScene(), b);
  EXPECT_EQ(journal, (Journal{"A:exit", "A:cleanup", "B:enter"}));
  EXPECT_EQ(director->getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PauseHoldsTimersAndActionsButFramesStillDraw) {
  RecorderScene* a = start("A");
  a->recordDraws = true;
  int i = counter(a, "tick");
  Node* n = Node::create();
  a->addChild(n);
  n->runAction(MoveBy::create(1.f, Vec2(100, 0)));
  director->pause();
  runFrames(5);
  EXPECT_EQ(*counters[i], 0);
  EXPECT_EQ(n->getPositionX(), 0.f);
  // One draw for each of the five paused frames: a pause stops time for timers and actions, not
  // the frame itself.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A:draw"), 5);
  director->resume();
  runFrames(5);
  EXPECT_EQ(*counters[i], 5);
  const float x = n->getPositionX();
  EXPECT_GT(x, 0.f);
  director->mainLoop(-1.f);  // a clock that went back
  // A negative step must not carry the move back.
  EXPECT_EQ(n->getPositionX(), x);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
  RecorderScene* a = start("A");
  int i = counter(a, "tick");
  const unsigned frames = director->getTotalFrames();
  // Stronger than a pause: no frame runs at all, so even the frame counter stands still until the
  // restart.
  director->stopAnimation();
  runFrames(10);
  EXPECT_EQ(director->getTotalFrames(), frames);
  EXPECT_EQ(*counters[i], 0);
  director->startAnimation();
  runFrames(2);
  EXPECT_EQ(director->getTotalFrames(), frames + 2);
  EXPECT_EQ(*counters[i], 2);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector) {
  start("A");
  director->popScene();
  // No frame has run since the pop: with nothing left to show, exit and clean-up happen inside the
  // call.
  EXPECT_TRUE(director->isEnded());
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_EQ(journal, (Journal{"A:exit", "A:cleanup"}));
  const unsigned frames = director->getTotalFrames();
  runFrames(3);
  EXPECT_EQ(director->getTotalFrames(), frames);
}

TEST_F(DirectorTest, ASceneEndingTheDirectorFromItsOwnTimerLivesUntilTheFrameEnds) {
  RecorderScene* a = start("A");
  std::string seen;
  a->scheduleOnce([&](float) {
    director->end();
    // The timer belongs to the scene that end() has just let go. If the scene were destroyed there
    // and then, this read and the return into its timer would use freed memory.
    seen = a->getName();  // still alive here
  }, 0.f, "quit");
  runFrames(1);
  EXPECT_EQ(seen, "A");
  EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, NullScenesAreRefusedWithALogLine) {
  director->runWithScene(nullptr);
  director->pushScene(nullptr);
  director->replaceScene(nullptr);
  runFrames(1);
  EXPECT_EQ(director->getRunningScene(), nullptr);
  // One line for each of the three calls; none of them leaves a scene to run.
  EXPECT_EQ(logs->count("null scene"), 3u);
}

struct WindowCase {
  float frameW, frameH;
  Size win;
};

class WindowSizeTest : public EngineTest, public ::testing::WithParamInterface<WindowCase> {};

// The height stays 750 and the width becomes 750 * frame width / frame height. For 2340 x 1080
// that is 1625; 2668 x 1500 is scaled by 2 and gives 1334.
TEST_P(WindowSizeTest, FixedHeightKeepsTheHeightAndFollowsTheAspect) {
  const WindowCase& c = GetParam();
  GLView* view = GLView::create("ddz");
  view->setFrameSize(c.frameW, c.frameH);
  // With this policy the 1500 is only a nominal width; the result follows the frame.
  view->setDesignResolutionSize(1500, 750, ResolutionPolicy::FIXED_HEIGHT);
  Director::getInstance()->setOpenGLView(view);
  EXPECT_EQ(Director::getInstance()->getWinSize(), c.win);
  EXPECT_EQ(Director::getInstance()->getVisibleSize(), c.win);
  EXPECT_EQ(Director::getInstance()->getVisibleOrigin(), Vec2::ZERO);
}

INSTANTIATE_TEST_SUITE_P(Frames, WindowSizeTest,
                         ::testing::Values(WindowCase{1500, 750, Size(1500, 750)},
                                           WindowCase{1334, 750, Size(1334, 750)},
                                           WindowCase{1624, 750, Size(1624, 750)},
                                           WindowCase{2668, 1500, Size(1334, 750)},
                                           WindowCase{2340, 1080, Size(1625, 750)}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           // Test names allow no dots, and a float turned into text directly would
                           // have one, hence the casts: 1334 and 750 give 1334x750.
                           return std::to_string(int(info.param.frameW)) + "x" + std::to_string(int(info.param.frameH));
                         });

}  // namespace
}  // namespace eng::test
