/*
 * Checks that a Canvas clips its children to a rectangle given in screen points. A probe child
 * reads the shared scissor state during its own draw, because the canvas has switched clipping off
 * again by the time a frame ends. The tests run one frame and then compare what the probe stored.
 */
#include "app/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ScissorState.h"
#include "tests/support/EngineTest.h"

namespace {

// Records what of its box would show while it draws.
class Probe : public eng::Node {
 public:
  static Probe* create() { return eng::createWithInit<Probe>(); }
  void draw() override {
    const eng::Rect box = getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts its origin to world
    // space, where the scissor works.
    eng::Vec2 origin = getParent()->convertToWorldSpace(box.origin);
    shown = eng::ScissorState::getInstance().clip(eng::Rect(origin, box.size));
    clipping = eng::ScissorState::getInstance().isEnabled();
  }
  eng::Rect shown;
  bool clipping = false;
};

class CanvasTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scissor state is shared by the process, so events and rectangles from earlier tests are
    // dropped first.
    eng::ScissorState::getInstance().reset();
    scene = eng::Scene::create();
    canvas = Canvas::create();
    probe = Probe::create();
    probe->setContentSize(eng::Size(100, 100));
    canvas->addChild(probe);
    scene->addChild(canvas);
    eng::Director::getInstance()->runWithScene(scene);
  }
  eng::Scene* scene = nullptr;
  Canvas* canvas = nullptr;
  Probe* probe = nullptr;
};

TEST_F(CanvasTest, NothingShowsBeforeTheAreaIsSet) {
  eng::test::runFrames(1);
  EXPECT_TRUE(probe->clipping);
  // Clipping is on with an empty area, so an unset canvas hides its children and does not show
  // them uncut.
  EXPECT_EQ(probe->shown.size, eng::Size(0, 0));
  EXPECT_FALSE(eng::ScissorState::getInstance().isEnabled());
}

TEST_F(CanvasTest, ChildrenAreCutAtTheAreaWhereverTheLayerSits) {
  canvas->setRenderArea(eng::Rect(50, 50, 200, 200));
  canvas->setPosition(10, 0);  // the area is in screen points: it does not follow
  probe->setPosition(170, 30);
  eng::test::runFrames(1);
  // The probe covers x 180 to 280 (10 + 170) and y 30 to 130. The area spans 50 to 250 both ways,
  // which leaves x 180 to 250 and y 50 to 130, or 70 by 80.
  EXPECT_EQ(probe->shown, eng::Rect(180, 50, 70, 80));
  const auto& events = eng::ScissorState::getInstance().events();
  ASSERT_GE(events.size(), 2u);
  // The last two events are the canvas switching clipping on and then off, so nothing drawn later
  // is cut.
  EXPECT_TRUE(events[events.size() - 2].enabled);
  EXPECT_FALSE(events.back().enabled);
}

}  // namespace
