/*
 * Exercises the driver helpers that look at and touch a running scene: finding the uncovered part
 * of a node, tapping it, resizing the window and reading the screen as text. Each test builds a
 * small node tree or sets a window, calls the helper and compares the result with positions worked
 * out by hand. The strip and tap tests share fan(), whose overlapping boxes give known visible
 * parts. The window test changes global layout values, so it ends by setting the design width
 * again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame/ParentScene.h"
#include "app/state/AppGlobals.h"
#include "app/ui/Toast.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tools/driver/Frames.h"
#include "tools/driver/ScreenReader.h"
#include "tools/driver/Touch.h"
#include "tools/driver/Window.h"

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class DriverTest : public eng::test::EngineTest {};

// A fan of 100 x 100 boxes 30 apart, each drawn over the one before, as a hand's cards.
std::vector<eng::Node*> fan(eng::Node* parent, int count) {
  std::vector<eng::Node*> boxes;
  for (int i = 0; i < count; ++i) {
    eng::Node* box = eng::Node::create();
    box->setContentSize(eng::Size(100, 100));
    // The position is the box's lower left corner, so the left edges fall at 200, 230, 260 and so
    // on, and each box spans 100 to 200 in height.
    box->setPosition(eng::Vec2(200 + 30.f * i, 100));
    // The index doubles as the drawing order, which puts each box above the one before.
    parent->addChild(box, i);
    boxes.push_back(box);
  }
  return boxes;
}

TEST_F(DriverTest, VisibleStripIsWhatTheLaterSiblingsLeaveOpen) {
  eng::Scene* scene = runEmptyScene();
  eng::Node* hand = eng::Node::create();
  scene->addChild(hand);
  std::vector<eng::Node*> cards = fan(hand, 4);
  cards[2]->setPositionY(130);  // a raised card still covers its neighbour's middle

  // A covered card shows only the 30 units up to its right neighbour's left edge, so card 0 is
  // open from 200 to 230. The last card has nothing over it and keeps its full width, 290 to 390.
  struct Case {
    int card;
    float left, right;
  } cases[] = {{0, 200, 230}, {1, 230, 260}, {2, 260, 290}, {3, 290, 390}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    eng::Rect strip;
    ASSERT_TRUE(drv::visibleStrip(cards[c.card], strip));
    EXPECT_FLOAT_EQ(strip.getMinX(), c.left);
    EXPECT_FLOAT_EQ(strip.getMaxX(), c.right);
  }

  // A box wholly under a later one has no strip; a hidden cover hides nothing.
  eng::Node* over = eng::Node::create();
  // Left at the origin, this box reaches 400 both ways and so covers card 3, which ends at 390
  // across and 200 up. Its order of 10 puts it above the cards' 0 to 3.
  over->setContentSize(eng::Size(400, 400));
  hand->addChild(over, 10);
  eng::Rect strip;
  EXPECT_FALSE(drv::visibleStrip(cards[3], strip));
  EXPECT_FALSE(drv::tapVisible(cards[3]));
  over->setVisible(false);
  EXPECT_TRUE(drv::visibleStrip(cards[3], strip));
  EXPECT_FALSE(drv::visibleStrip(nullptr, strip));
}

TEST_F(DriverTest, TapVisibleLandsOnTheStrip) {
  eng::Scene* scene = runEmptyScene();
  std::vector<eng::Node*> cards = fan(scene, 3);
  std::vector<eng::Vec2> touched;
  auto* listener = eng::EventListenerTouchOneByOne::create();
  // Returning true claims the touch. The vector is captured by reference, so each tap can be
  // counted and located afterwards.
  listener->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
    touched.push_back(t->getLocation());
    return true;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

  ASSERT_TRUE(drv::tapVisible(cards[1]));
  ASSERT_EQ(touched.size(), 1u);
  // The tap goes to the middle of the open strip, not of the box: card 1 is open from 230 to 260,
  // which gives 245, while the box's own middle at 280 lies under card 2.
  EXPECT_FLOAT_EQ(touched[0].x, 245);
  EXPECT_FLOAT_EQ(touched[0].y, 150);
  cards[1]->setVisible(false);
  EXPECT_FALSE(drv::tapVisible(cards[1]));
  // The count is unchanged, so a refused tap sends no touch at all.
  EXPECT_EQ(touched.size(), 1u);
}

TEST_F(DriverTest, WindowHelperPlacesTheScreenForEachWidth) {
  for (float width : {drv::kWidthDesign, drv::kWidthNarrow, drv::kWidthWide}) {
    SCOPED_TRACE(width);
    drv::setWindow(width);
    // Half of the width beyond 1500, negative for a narrower window: 1334 would give -83. The head
    // position checked below shifts by the same amount.
    const float offset = (width - 1500.f) / 2;
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getWinSize().width, width);
    EXPECT_FLOAT_EQ(g_offsetWinSizeX, offset);
    EXPECT_EQ(g_winSize, eng::Size(width, 750));
    EXPECT_EQ(g_posHead3P[0], eng::Vec2(offset + 180, 240));
  }
  // These globals outlive the test, so the design width is put back for whatever runs next.
  drv::setWindow(drv::kWidthDesign);
}

class NamedScene : public ParentScene {
 public:
  static NamedScene* create() {
    // The scene is handed to the autorelease pool, so the caller gets a pointer it must not
    // release.
    auto* s = new NamedScene();
    s->init();
    s->setSceneName("HallScene");
    s->autorelease();
    return s;
  }
};

TEST_F(DriverTest, ScreenReaderTellsSceneToastAndVisibleTexts) {
  EXPECT_EQ(drv::readScreen().scene, "(none)");
  NamedScene* scene = NamedScene::create();
  eng::Director::getInstance()->runWithScene(scene);
  drv::runFrames(1);
  eng::Node* panel = eng::Node::create();
  scene->addChild(panel);
  panel->addChild(eng::ui::Text::create("gold 300", "", 20));
  eng::ui::Button* ok = eng::ui::Button::create();
  ok->setTitleText("OK");
  panel->addChild(ok);
  eng::Node* hidden = eng::Node::create();
  // Only the parent is hidden; the text inside keeps its own visible flag, so the reader has to
  // leave out the whole branch.
  hidden->setVisible(false);
  hidden->addChild(eng::ui::Text::create("secret", "", 20));
  scene->addChild(hidden);
  showToast("saved", 2.f);

  drv::ScreenState state = drv::readScreen();
  EXPECT_EQ(state.scene, "HallScene");
  EXPECT_EQ(state.toast, "saved");
  // Texts come in tree order with a button's title in brackets, and the toast is reported apart
  // from them.
  EXPECT_EQ(state.texts, (std::vector<std::string>{"gold 300", "[OK]"}));
  EXPECT_EQ(drv::describeScreen(),
            "scene HallScene\n  dialogs: none\n  toast: \"saved\"\n  texts: gold 300 | [OK]");
}

}  // namespace
