#include <gtest/gtest.h>

#include <vector>

#include "engine/Layer.h"
#include "engine/core/BoundedRecord.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/ScissorState.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiTest.h"

namespace eng {
namespace {

// A clipping layer as the program builds one: scissor on before its children
// draw, off after them, through two custom render commands.
class ClipLayer : public Layer {
 public:
  static ClipLayer* create() { return createWithInit<ClipLayer>(); }
  void visit() override {
    before_.init(0);
    before_.func = [this] { ScissorState::getInstance().enable(area); };
    Renderer::getInstance()->addCommand(&before_);
    Layer::visit();
    after_.init(0);
    after_.func = [] { ScissorState::getInstance().disable(); };
    Renderer::getInstance()->addCommand(&after_);
  }
  Rect area;

 private:
  CustomCommand before_;
  CustomCommand after_;
};

// Notes what of its world box would show when it is drawn.
class Probe : public Node {
 public:
  static Probe* create(const Rect& box) {
    Probe* p = createWithInit<Probe>();
    p->box = box;
    return p;
  }
  void draw() override { seen.push_back(ScissorState::getInstance().clip(box)); }
  Rect box;
  std::vector<Rect> seen;
};

class ScissorTest : public test::UiTest {};

TEST_F(ScissorTest, ChildrenDrawInsideTheBoxAndTheTestIsOffAfterThem) {
  ClipLayer* clip = ClipLayer::create();
  clip->area = Rect(100, 100, 50, 80);
  clip->setPosition(400, 400);  // the layer's place does not move the box
  Probe* inside = Probe::create(Rect(90, 120, 40, 10));
  Probe* after = Probe::create(Rect(90, 120, 40, 10));
  scene()->addChild(clip);
  clip->addChild(inside);
  scene()->addChild(after);
  ScissorState::getInstance().clearEvents();
  test::runFrames(1);

  ASSERT_EQ(inside->seen.size(), 1u);
  EXPECT_EQ(inside->seen[0], Rect(100, 120, 30, 10));  // cut at the box's left edge
  EXPECT_EQ(after->seen[0], Rect(90, 120, 40, 10));
  const auto& ev = ScissorState::getInstance().events();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_TRUE(ev[0].enabled);
  EXPECT_EQ(ev[0].box, Rect(100, 100, 50, 80));
  EXPECT_FALSE(ev[1].enabled);
  EXPECT_FALSE(ScissorState::getInstance().isEnabled());
}

TEST_F(ScissorTest, UnsetAreaShowsNothingAndBoxesDoNotNest) {
  ClipLayer* outer = ClipLayer::create();
  outer->area = Rect(0, 0, 500, 500);
  ClipLayer* inner = ClipLayer::create();  // area never set: all zero
  Probe* hidden = Probe::create(Rect(10, 10, 20, 20));
  Probe* later = Probe::create(Rect(10, 10, 20, 20));
  scene()->addChild(outer);
  outer->addChild(inner);
  inner->addChild(hidden);
  outer->addChild(later, 1);  // drawn after the inner layer closed
  test::runFrames(1);
  EXPECT_EQ(hidden->seen[0], Rect::ZERO);
  EXPECT_EQ(later->seen[0], Rect(10, 10, 20, 20));  // the inner layer switched clipping off
}

TEST(ScissorState, PointInsideTheActiveBox) {
  ScissorState& s = ScissorState::getInstance();
  s.reset();
  EXPECT_FALSE(s.isInsideActiveBox(Vec2(1, 1)));  // no active box
  s.enable(Rect(10, 20, 30, 40));
  struct Case {
    Vec2 p;
    bool inside;
  } cases[] = {{{10, 20}, true},  {{39.9f, 59.9f}, true}, {{40, 30}, false},
               {{20, 60}, false}, {{9.9f, 30}, false},    {{25, 19}, false}};
  for (const Case& c : cases) EXPECT_EQ(s.isInsideActiveBox(c.p), c.inside) << c.p.x << "," << c.p.y;
  s.enable(Rect::ZERO);
  EXPECT_FALSE(s.isInsideActiveBox(Vec2(0, 0)));
  s.disable();
  EXPECT_FALSE(s.isInsideActiveBox(Vec2(15, 25)));
  EXPECT_EQ(s.events().size(), 3u);
  s.reset();
}

// Every frame a clipping layer is drawn adds two switches: a session of hours
// keeps only the newest.
TEST(ScissorState, EventsStayBoundedAndKeepTheNewest) {
  ScissorState& s = ScissorState::getInstance();
  s.reset();
  const int frames = static_cast<int>(kMaxRecord) * 3 + 1;
  for (int i = 0; i < frames; ++i) {
    s.enable(Rect(0, 0, static_cast<float>(i), 1));
    s.disable();
  }
  EXPECT_LE(s.events().size(), kMaxRecord);
  EXPECT_GE(s.events().size(), kMaxRecord / 2);
  EXPECT_FALSE(s.events().back().enabled);
  const auto& last = s.events()[s.events().size() - 2];
  EXPECT_TRUE(last.enabled);
  EXPECT_EQ(last.box, Rect(0, 0, static_cast<float>(frames - 1), 1));
  s.reset();
}

}  // namespace
}  // namespace eng
