// Cost of one frame over a screen-sized tree: every node visited, a share of
// them moving or ticking, and one touch dispatched by draw order.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace {

using namespace eng;

// Resets the director first, so nothing of an earlier run's tree is measured, and returns after
// one full frame, which keeps the scene's start out of the timing.
Scene* buildScreen(int nodes) {
  Director* d = Director::getInstance();
  d->reset();
  GLView* view = GLView::create("bench");
  view->setFrameSize(1500, 750);
  view->setDesignResolutionSize(1500, 750, ResolutionPolicy::FIXED_HEIGHT);
  d->setOpenGLView(view);
  Scene* scene = Scene::create();
  Node* parent = scene;
  for (int i = 0; i < nodes; ++i) {
    Node* n = Node::create();
    n->setContentSize(Size(50, 50));
    // A grid of 30 columns and 15 rows, 50 apart: node 449 lands at (1450, 700) and node 450 is
    // back at (0, 0).
    n->setPosition(static_cast<float>(i % 30) * 50, static_cast<float>(i / 30 % 15) * 50);
    parent->addChild(n, i % 3 - 1);
    if (i % 10 == 0) n->runAction(RepeatForever::create(RotateBy::create(1.f, 360)));
    if (i % 25 == 0) n->schedule([](float) {}, 0.1f, "tick");
    if (i % 20 == 0) {
      auto* l = EventListenerTouchOneByOne::create();
      l->onTouchBegan = [n](Touch* t, Event*) { return n->hitTest(t->getLocation()); };
      d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    }
    // Later nodes hang under this one and add its position to theirs; 1000 nodes make 20 levels of
    // 50.
    if (i % 50 == 49) parent = n;  // some depth
  }
  d->runWithScene(scene);
  d->mainLoop();
  return scene;
}

void BM_Frame(benchmark::State& state) {
  buildScreen(static_cast<int>(state.range(0)));
  Director* d = Director::getInstance();
  for (auto _ : state) {
    // Both events wait in the queue until mainLoop, so one timed frame carries a whole tap.
    d->getEventDispatcher()->queueTouch(EventTouch::EventCode::BEGAN, 0, Vec2(725, 375));
    d->getEventDispatcher()->queueTouch(EventTouch::EventCode::ENDED, 0, Vec2(725, 375));
    d->mainLoop();
  }
  d->reset();
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000);

}  // namespace
