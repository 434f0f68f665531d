/*
 * Tests how a button reacts to touches: the order of its events, its pressed look, what makes it
 * ignore or lose a touch, hit testing under transforms, and swallowing. The fixture puts one
 * button in a parent node and appends its events to a list, and each test sends world coordinates
 * through the touch helpers and compares the list. Nearly all points refer to the box from (400,
 * 300) to (500, 350), which holds as long as the parent is neither moved nor scaled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Texture.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTouch.h"

namespace eng::ui {
namespace {

using Events = std::vector<TouchEventType>;
constexpr auto B = TouchEventType::BEGAN;
constexpr auto M = TouchEventType::MOVED;
constexpr auto E = TouchEventType::ENDED;
constexpr auto C = TouchEventType::CANCELED;

class WidgetTouchTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Each state gets its own picture name, so getShownPicture tells which state is on display.
    TextureCache::getInstance().addPicture("t/btn.png", Size(100, 50));
    TextureCache::getInstance().addPicture("t/btn_1.png", Size(100, 50));
    TextureCache::getInstance().addPicture("t/btn_2.png", Size(100, 50));
    rebuild();
  }

  // A fresh parent at (400, 300) holding the button, in place of the old ones.
  void rebuild() {
    // parent is still null when SetUp calls this. Later calls take the old button out of the scene
    // first, or it would lie under the new one and catch the same taps.
    if (parent) parent->removeFromParent();
    events.clear();
    parent = Node::create();
    parent->setPosition(400, 300);
    scene()->addChild(parent);
    button = record(Button::create("t/btn.png", "t/btn_1.png", "t/btn_2.png"), events);
    button->setPosition(50, 25);  // box (400..500, 300..350) in the world
    parent->addChild(button);
  }

  // The list is captured by reference, so it must live as long as the button can be touched. The
  // button is returned so that creating and recording fit in one expression.
  Button* record(Button* b, Events& into) {
    b->addTouchEventListener([&into](Ref*, TouchEventType t) { into.push_back(t); });
    return b;
  }

  // Both pointers are replaced by rebuild, so a copy taken before that call no longer names the
  // node under test.
  Node* parent = nullptr;
  Button* button = nullptr;
  Events events;
};

TEST_F(WidgetTouchTest, TapReportsBeganThenEnded) {
  test::tapAt(Vec2(450, 325));
  EXPECT_EQ(events, (Events{B, E}));
  // The numeric values are pinned as well as the order, so renumbering the events fails here.
  EXPECT_EQ(static_cast<int>(B), 0);
  EXPECT_EQ(static_cast<int>(E), 2);
}

TEST_F(WidgetTouchTest, DragOffReportsCancelled) {
  test::drag({Vec2(450, 325), Vec2(470, 330), Vec2(650, 330)});
  // Moves are reported outside the box too. The place where the finger lifts decides the last
  // event, and x 650 is beyond the right edge at 500.
  EXPECT_EQ(events, (Events{B, M, M, C}));
  EXPECT_EQ(static_cast<int>(M), 1);
  EXPECT_EQ(static_cast<int>(C), 3);
  events.clear();
  // Back inside before lifting counts as a tap again.
  test::drag({Vec2(450, 325), Vec2(650, 330), Vec2(460, 330)});
  EXPECT_EQ(events, (Events{B, M, M, E}));
  events.clear();
  test::pressThenCancel(Vec2(450, 325));
  // A touch cancelled by the system ends in CANCELED even though it never left the button.
  EXPECT_EQ(events, (Events{B, C}));
}

TEST_F(WidgetTouchTest, ShowsPressedPictureWhileHeld) {
  EXPECT_EQ(button->getShownPicture(), "t/btn.png");
  test::touchBegin(Vec2(450, 325));
  EXPECT_EQ(button->getShownPicture(), "t/btn_1.png");
  test::touchMove(Vec2(700, 325));
  // The normal picture comes back as soon as the finger is off the button, before it lifts.
  EXPECT_EQ(button->getShownPicture(), "t/btn.png");
  test::touchEnd(Vec2(700, 325));
  button->setEnabled(false);
  EXPECT_EQ(button->getShownPicture(), "t/btn_2.png");
}

TEST_F(WidgetTouchTest, HiddenAncestorOrDisabledButtonTakesNoTouch) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers, and each gets the
    // current nodes as arguments.
    void (*apply)(Node* parent, Button* button);
  } cases[] = {
      {"hidden parent", [](Node* p, Button*) { p->setVisible(false); }},
      {"hidden button", [](Node*, Button* b) { b->setVisible(false); }},
      {"disabled", [](Node*, Button* b) { b->setEnabled(false); }},
      {"touch off", [](Node*, Button* b) { b->setTouchEnabled(false); }},
      {"removed", [](Node*, Button* b) { b->removeFromParent(); }},
  };
  for (const Case& c : cases) {
    // Every case starts from fresh nodes, since the changes would otherwise add up and the removed
    // button could not be used again.
    rebuild();
    c.apply(parent, button);
    test::tapAt(Vec2(450, 325));
    EXPECT_TRUE(events.empty()) << c.what;
  }
  // The same tap on an untouched button does report, which shows that the silence above came from
  // the cases and not from a missed point.
  rebuild();
  test::tapAt(Vec2(450, 325));
  EXPECT_EQ(events, (Events{B, E}));
}

TEST_F(WidgetTouchTest, ButtonHiddenWhileHeldIsCancelledAndWorksWhenShownAgain) {
  test::touchBegin(Vec2(450, 325));
  parent->setVisible(false);
  // The finger lifts inside the box, yet the hidden parent turns the end into a cancel.
  test::touchEnd(Vec2(450, 325));
  EXPECT_EQ(events, (Events{B, C}));
  // A highlight left behind would show the button pressed when its parent comes back.
  EXPECT_FALSE(button->isHighlighted());
  parent->setVisible(true);
  events.clear();
  test::tapAt(Vec2(450, 325));
  EXPECT_EQ(events, (Events{B, E}));
}

TEST_F(WidgetTouchTest, ButtonWhoseTouchIsSwitchedOffWhileHeldWorksWhenSwitchedOn) {
  test::touchBegin(Vec2(450, 325));
  button->setTouchEnabled(false);
  EXPECT_FALSE(button->isHighlighted());
  test::touchEnd(Vec2(450, 325));
  button->setTouchEnabled(true);
  // Whatever the interrupted touch reported is dropped; this test cares about the next tap.
  events.clear();
  test::tapAt(Vec2(450, 325));
  EXPECT_EQ(events, (Events{B, E}));
}

TEST_F(WidgetTouchTest, HitTestFollowsWorldTransforms) {
  // Scaling works from the parent's origin, so the 100 x 50 box becomes 200 x 100. The tap at
  // (290, 300) misses its left edge by 10, and (490, 340) is the button's local point (95, 45).
  parent->setScale(2.f);  // button box now (300..500, 250..350)
  parent->setPosition(300, 250);
  test::tapAt(Vec2(290, 300));
  EXPECT_TRUE(events.empty());
  test::tapAt(Vec2(490, 340));
  EXPECT_EQ(events, (Events{B, E}));
  events.clear();
  parent->setScale(1.f);
  parent->setRotation(90.f);  // clockwise: local (x, y) goes to (y, -x)
  // The button's centre (50, 25) turns into (25, -50), which lands at (325, 200) in the world.
  test::tapAt(Vec2(300 + 25, 250 - 50));
  EXPECT_EQ(events, (Events{B, E}));
}

TEST_F(WidgetTouchTest, SwallowingDecidesWhetherTheWidgetBehindSeesTheTouch) {
  Events behind;
  Button* back = record(Button::create("t/btn.png"), behind);
  back->setPosition(50, 25);
  parent->addChild(back, -1);  // drawn first, so touched after
  // Both buttons cover the same box, so the front one's swallow setting alone decides what the
  // back one hears.
  test::tapAt(Vec2(450, 325));
  EXPECT_EQ(events, (Events{B, E}));
  EXPECT_TRUE(behind.empty());
  button->setSwallowTouches(false);
  test::tapAt(Vec2(450, 325));
  EXPECT_EQ(behind, (Events{B, E}));
}

TEST_F(WidgetTouchTest, ButtonRemovedInItsOwnCallbackIsSafe) {
  // Removal drops the parent's hold on the button. This extra reference keeps the pointer valid
  // for the checks after the tap and is given back at the end.
  button->retain();
  button->addTouchEventListener([](Ref* sender, TouchEventType t) {
    if (t == TouchEventType::ENDED) static_cast<Node*>(sender)->removeFromParent();
  });
  test::tapAt(Vec2(450, 325));
  EXPECT_EQ(button->getParent(), nullptr);
  test::tapAt(Vec2(450, 325));  // nothing there any more
  button->release();
}

TEST_F(WidgetTouchTest, ClippingPanelHidesTouchesOutsideIt) {
  Layout* panel = Layout::create();
  panel->setContentSize(Size(60, 60));
  panel->setPosition(400, 300);
  scene()->addChild(panel);
  Events inPanel;
  Button* b = record(Button::create("t/btn.png"), inPanel);
  b->setPosition(50, 25);  // box (400..500, 300..350), panel (400..460, 300..360)
  panel->addChild(b, 1);
  // The point is on the button but 20 beyond the panel's right edge. It works while clipping is
  // off, so the silence after clipping is switched on comes from the clipping.
  test::tapAt(Vec2(480, 325));
  EXPECT_EQ(inPanel, (Events{B, E}));
  inPanel.clear();
  panel->setClippingEnabled(true);
  test::tapAt(Vec2(480, 325));
  EXPECT_TRUE(inPanel.empty());
  test::tapAt(Vec2(420, 325));
  EXPECT_EQ(inPanel, (Events{B, E}));
}

TEST_F(WidgetTouchTest, TapWidgetHelperFollowsANamePath) {
  button->setName("okBtn");
  parent->setName("panel");
  EXPECT_TRUE(test::tapWidget(scene(), "panel/okBtn"));
  EXPECT_EQ(events, (Events{B, E}));
  // A path with no match gives false, so a misspelt name cannot pass for a tap.
  EXPECT_FALSE(test::tapWidget(scene(), "panel/nope"));
}

}  // namespace
}  // namespace eng::ui
