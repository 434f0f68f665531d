/*
 * Tests the smaller UI classes one by one: texts, progress displays, text fields, scroll views,
 * particles and sprites. Most tests build a widget, set a value and read it back, while those
 * about time or touch first put the widget in the scene and then advance frames or send drags.
 * Scroll view positions follow one rule: the inner container is at the view height minus the
 * content height at the top and at 0 at the bottom. Missing or malformed files are expected to
 * leave a usable object and a log line.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/FileUtils.h"
#include "engine/ProgressActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Texture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/NodeLookup.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/UiTest.h"

namespace eng {
namespace {

class WidgetsTest : public test::UiTest {};

TEST_F(WidgetsTest, AtlasTextsMeasureOneCellPerCharacter) {
  auto* t = ui::TextAtlas::create();
  t->setProperty("1.2:;", "hallScene/storeNode/number_3.png", 22, 34, ".");
  EXPECT_EQ(t->getString(), "1.2:;");
  EXPECT_EQ(t->getCharMap(), "hallScene/storeNode/number_3.png");
  EXPECT_EQ(t->getStartChar(), '.');
  // The width is characters times cell width, 5 * 22 = 110, whatever the glyphs look like; the two
  // digits of the counter below give 2 * 18 = 36 the same way.
  EXPECT_EQ(t->getContentSize(), Size(110, 34));
  Label* counter = Label::createWithCharMap("gameScene/pokeNode/number_3.png", 18, 30, '0');
  counter->setString("17");
  EXPECT_EQ(counter->getKind(), Label::Kind::CHAR_MAP);
  EXPECT_EQ(counter->getContentSize(), Size(36, 30));
  Label* sys = Label::createWithSystemFont("ab", "", 26);
  EXPECT_EQ(sys->getKind(), Label::Kind::SYSTEM_FONT);
  EXPECT_GT(sys->getContentSize().width, 0.f);
  // The returned label is not needed: the point is that a missing picture is logged by name.
  Label::createWithCharMap("elsewhere/font.png", 10, 10, '0');
  EXPECT_TRUE(logs->contains("picture \"elsewhere/font.png\" is missing"));
}

TEST_F(WidgetsTest, PercentagesAreClamped) {
  auto* bar = ui::LoadingBar::create("hallScene/bar.png");
  ProgressTimer* ring = ProgressTimer::create(Sprite::create("gameScene/ring.png"));
  // NAN needs its own case because it compares false with everything, so a clamp made of two
  // comparisons could let it through.
  struct Case {
    float in, out;
  } cases[] = {{42.5f, 42.5f}, {-3, 0}, {250, 100}, {NAN, 0}};
  for (const Case& c : cases) {
    bar->setPercent(c.in);
    ring->setPercentage(c.in);
    EXPECT_EQ(bar->getPercent(), c.out);
    EXPECT_EQ(ring->getPercentage(), c.out);
  }
}

TEST_F(WidgetsTest, ProgressTimerFollowsAProgressAction) {
  ProgressTimer* ring = ProgressTimer::create(Sprite::create("gameScene/ring.png"));
  ring->setType(ProgressTimer::Type::BAR);
  // Actions advance with the running scene, so the ring has to be in it before time passes.
  scene()->addChild(ring);
  ring->runAction(ProgressTo::create(1.f, 80.f));
  test::advance(0.5f);
  // Half of one second towards 80 is 40; the tolerance allows for where the frame steps fall.
  EXPECT_NEAR(ring->getPercentage(), 40.f, 2.f);
  // This makes 1.1 seconds in all, past the action's end, where the value must be exact and not
  // merely near.
  test::advance(0.6f);
  EXPECT_EQ(ring->getPercentage(), 80.f);
  EXPECT_EQ(ring->getContentSize(), Size(100, 100));
}

TEST_F(WidgetsTest, TextFieldCutsToItsMaximumInCharacters) {
  auto* f = ui::TextField::create("名字", "", 20);
  // The limit counts characters. Each of these takes three bytes in UTF-8, so a limit in bytes
  // would keep just the first one.
  f->setMaxLength(3);
  f->setMaxLengthEnabled(true);
  f->setString("斗地主玩家");
  EXPECT_EQ(f->getString(), "斗地主");
  // Lifting the limit does not bring back the characters already cut, and new text is appended to
  // what is left.
  f->setMaxLengthEnabled(false);
  f->insertText("ab");
  EXPECT_EQ(f->getString(), "斗地主ab");
}

TEST_F(WidgetsTest, ScrollViewDragsAndScrollsInsideItsBounds) {
  auto* view = ui::ScrollView::create();
  view->setContentSize(Size(300, 200));
  view->setInnerContainerSize(Size(300, 900));
  view->setPosition(100, 100);
  scene()->addChild(view);
  // The content starts at its top, 200 - 900 = -700.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));  // the top
  test::drag({Vec2(200, 150), Vec2(200, 170), Vec2(200, 250)});
  // The whole travel from 150 to 250 counts, so the container moves by 100.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));
  test::drag({Vec2(200, 150), Vec2(200, 130), Vec2(200, 0)});  // past the top: clamped
  // Unclamped the result would be -600 - 150 = -750.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
  view->scrollToBottom(0.5f, true);
  // The wait is a little longer than the half second of the scroll, so the position is final when
  // it is read.
  test::advance(0.6f);
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
  view->jumpToPercentVertical(50);
  // Halfway along the 700 of travel.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -350));
}

// Lookups through a plain Node pointer reach the inner container's children,
// as name paths do; removal by name takes the child out of the container.
TEST_F(WidgetsTest, ScrollViewChildrenAreFoundThroughANodePointer) {
  auto* view = ui::ScrollView::create();
  Node* row = Node::create();
  Node* ok = Node::create();
  view->addChild(row, 0, "row");
  row->addChild(ok, 0, "ok");
  row->setTag(7);
  Node* own = Node::create();
  // The qualified call skips the view's own addChild, which puts children in the inner container.
  view->ui::Layout::addChild(own, 0, "bar");  // the view's own child, beside the container
  scene()->addChild(view, 0, "list");

  // The static type is Node from here on, so the lookups must reach the container through the base
  // class interface.
  const Node* asNode = view;
  EXPECT_EQ(asNode->getChildByName("row"), row);
  EXPECT_EQ(asNode->getChildByTag(7), row);
  EXPECT_EQ(asNode->getChildByName("bar"), own);
  EXPECT_EQ(asNode->getChildByName<Node*>("row"), row);
  EXPECT_EQ(test::findInScene("list/row/ok"), ok);
  EXPECT_EQ(ui::findChild(scene(), "list/row/ok"), ok);

  // The count is compared with its earlier value, so the test does not depend on what else the
  // container may hold.
  const size_t inner = view->getInnerContainer()->getChildrenCount();
  static_cast<Node*>(view)->removeChildByName("row");
  // The row must lose its parent as well as become impossible to find; the count then shows that
  // the container let go of one child.
  EXPECT_EQ(row->getParent(), nullptr);
  EXPECT_EQ(asNode->getChildByName("row"), nullptr);
  EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), inner - 1);
}

TEST_F(WidgetsTest, DragStartingOnAButtonInAScrollViewScrollsIt) {
  using T = ui::TouchEventType;
  auto* view = ui::ScrollView::create();
  view->setContentSize(Size(300, 200));
  view->setInnerContainerSize(Size(300, 900));
  view->setPosition(100, 100);
  scene()->addChild(view);
  auto* item = ui::Button::create("hallScene/item.png");  // swallows, 100 x 100
  item->setPosition(150, 850);  // world (200, 250) at the start
  view->addChild(item);
  std::vector<T> seen;
  item->addTouchEventListener([&seen](Ref*, T t) { seen.push_back(t); });

  test::tapAt(Vec2(200, 250));
  EXPECT_EQ(seen, (std::vector<T>{T::BEGAN, T::ENDED}));
  // A plain tap goes to the button and leaves the content where it is.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));

  seen.clear();
  test::drag({Vec2(200, 250), Vec2(200, 230), Vec2(200, 200)});
  // The view takes the touch over once it becomes a drag, so the button gets a cancel and no
  // MOVED.
  EXPECT_EQ(seen, (std::vector<T>{T::BEGAN, T::CANCELED}));
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));  // at the top already
  test::drag({Vec2(200, 250), Vec2(200, 270), Vec2(200, 300)});
  // The finger rises from 250 to 300, so the content moves from -700 to -650.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -650));

  // The view still takes drags of its own afterwards.
  test::drag({Vec2(380, 120), Vec2(380, 140), Vec2(380, 160)});
  // The touch starts away from the item and adds 40. It would have no effect if the view still
  // held the earlier touch.
  EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -610));
}

TEST_F(WidgetsTest, ScrollViewLetsGoOfATouchWhoseWidgetIsRemovedMidDrag) {
  auto* view = ui::ScrollView::create();
  view->setContentSize(Size(300, 200));
  view->setInnerContainerSize(Size(300, 900));
  view->setPosition(100, 100);
  scene()->addChild(view);
  auto* item = ui::Button::create("hallScene/item.png");
  item->setPosition(150, 850);  // world (200, 250) at the start
  view->addChild(item);

  // The list is rebuilt while the finger drags it from the item.
  test::touchBegin(Vec2(200, 250));
  test::touchMove(Vec2(200, 270));
  test::touchMove(Vec2(200, 290));
  // The touched button goes away while the finger is down, so the view cannot count on that button
  // to tell it how the touch ended.
  view->removeAllChildren();
  test::touchEnd(Vec2(200, 290));
  EXPECT_FALSE(view->isDraggingContent());
  // Read here because this test does not fix how far the interrupted drag got; what matters is
  // that the next drag adds its full 40.
  const Vec2 before = view->getInnerContainerPosition();
  test::drag({Vec2(380, 120), Vec2(380, 140), Vec2(380, 160)});
  EXPECT_EQ(view->getInnerContainerPosition(), before + Vec2(0, 40));
}

TEST_F(WidgetsTest, ParticleSystemWithoutItsFileIsInactive) {
  ParticleSystem* p = ParticleSystem::create("fx/none.plist");
  // A missing file still gives an object, so callers can add it to a scene without a null check;
  // it just emits nothing.
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->isActive());
  EXPECT_TRUE(logs->contains("particle definition \"fx/none.plist\" is missing"));
}

// The emitter runs for its file's duration (negative or absent: forever) and
// can remove itself when done.
TEST_F(WidgetsTest, ParticleSystemRunsForItsFilesDuration) {
  struct Case {
    const char* title;
    const char* text;
    float duration;
    bool warned;
  } cases[] = {
      {"seconds", "<plist><dict><key>duration</key><real>0.5</real></dict></plist>", 0.5f, false},
      {"integer", "<dict><key>duration</key>\n  <integer>2</integer></dict>", 2.f, false},
      {"forever", "<dict><key>duration</key><real>-1.000000</real></dict>", ParticleSystem::kDurationForever, false},
      {"absent", "<plist/>", ParticleSystem::kDurationForever, false},
      {"not a number", "<dict><key>duration</key><real>soon</real></dict>", ParticleSystem::kDurationForever, true},
      {"cut short", "<dict><key>duration</key>", ParticleSystem::kDurationForever, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The log is emptied for each case, or a warning from an earlier one would satisfy this one's
    // check.
    logs->clear();
    // Every case reuses the same path, so the definition has to be read again on each create.
    FileUtils::getInstance()->addVirtualFile("fx/sparks.plist", c.text);
    ParticleSystem* sparks = ParticleSystem::create("fx/sparks.plist");
    ASSERT_NE(sparks, nullptr);
    EXPECT_TRUE(sparks->isActive());
    // A duration that cannot be read falls back to running forever. An absent one does the same
    // without a warning, so the fallback and the warning are checked separately.
    EXPECT_FLOAT_EQ(sparks->getDuration(), c.duration);
    EXPECT_EQ(logs->contains("duration is not a number"), c.warned);
  }

  FileUtils::getInstance()->addVirtualFile("fx/sparks.plist", "<key>duration</key><real>0.5</real>");
  ParticleSystem* sparks = ParticleSystem::create("fx/sparks.plist");
  // When the emitter removes itself the scene drops its hold on it, and this reference keeps it
  // alive for the checks that follow.
  sparks->retain();
  sparks->setAutoRemoveOnFinish(true);
  scene()->addChild(sparks);
  // Time runs to 0.4 seconds and then to 0.6, so the checks fall on either side of the 0.5 second
  // end.
  test::advance(0.4f);
  EXPECT_TRUE(sparks->isActive());
  test::advance(0.2f);
  EXPECT_FALSE(sparks->isActive());
  EXPECT_EQ(sparks->getParent(), nullptr);
  sparks->release();

  // The hall's sparkle ships with the resources and never stops.
  ParticleSystem* hall = ParticleSystem::create("hallScene/animation/particle_texture.plist");
  EXPECT_TRUE(hall->isLoaded());
  EXPECT_EQ(hall->getDuration(), ParticleSystem::kDurationForever);
  scene()->addChild(hall);
  test::advance(5.f);
  EXPECT_TRUE(hall->isActive());
}

// The loading bar fills from the side of its direction.
TEST_F(WidgetsTest, LoadingBarFillsFromItsDirectionsSide) {
  auto* bar = ui::LoadingBar::create();
  bar->setContentSize(Size(200, 20));
  struct Case {
    ui::LoadingBar::Direction direction;
    float percent;
    Rect filled;
  } cases[] = {
      {ui::LoadingBar::Direction::LEFT, 25, Rect(0, 0, 50, 20)},
      {ui::LoadingBar::Direction::RIGHT, 25, Rect(150, 0, 50, 20)},
      {ui::LoadingBar::Direction::RIGHT, 100, Rect(0, 0, 200, 20)},
      {ui::LoadingBar::Direction::LEFT, 0, Rect(0, 0, 0, 20)},
      {ui::LoadingBar::Direction::RIGHT, 0, Rect(200, 0, 0, 20)},
  };
  for (const Case& c : cases) {
    bar->setDirection(c.direction);
    bar->setPercent(c.percent);
    // At 25 percent of 200 the filled part is 50 wide, so from the right it starts at 150. An
    // empty bar keeps its height and sits at the side it would fill from, x 0 or x 200.
    EXPECT_EQ(bar->getFilledRect(), c.filled) << c.percent;
  }
}

// A 9-slice sprite keeps the size it was stretched to when its picture
// changes; before that it takes the picture's size, as any sprite.
TEST_F(WidgetsTest, NineSliceSpriteKeepsItsStretchedSize) {
  TextureCache::getInstance().addPicture("common/frame.png", Size(60, 40));
  TextureCache::getInstance().addPicture("common/frameWide.png", Size(90, 40));
  Scale9Sprite* frame = Scale9Sprite::create("common/frame.png", Rect(0, 0, 60, 40), Rect(20, 15, 20, 10));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getContentSize(), Size(60, 40));
  EXPECT_EQ(frame->getCapInsets(), Rect(20, 15, 20, 10));
  frame->setTexture("common/frameWide.png");
  EXPECT_EQ(frame->getContentSize(), Size(90, 40));  // not stretched yet: follows the picture
  // From here on the size belongs to the caller, and a new picture or texture rectangle no longer
  // changes it.
  frame->setPreferredSize(Size(400, 120));
  frame->setTexture("common/frame.png");
  frame->setTextureRect(Rect(0, 0, 30, 20));
  EXPECT_EQ(frame->getPreferredSize(), Size(400, 120));
  EXPECT_EQ(frame->getContentSize(), Size(400, 120));
  EXPECT_EQ(frame->getPicture(), "common/frame.png");
  // The 30 x 20 rectangle is stored although the size on screen stays 400 x 120.
  EXPECT_EQ(frame->getTextureRect(), Rect(0, 0, 30, 20));
}

// Every picture or cell set counts, equal or not, so a view that redraws only
// on a change can be seen doing so.
TEST_F(WidgetsTest, SpriteCountsEveryTextureChange) {
  Sprite* card = Sprite::create();
  EXPECT_EQ(card->getTextureChangeCount(), 0u);
  card->initWithFile("gameScene/pokeNode/cardBg_1.png");
  card->setTexture("gameScene/pokeNode/cardBg_1.png");
  card->setTextureRect(Rect(0, 0, 10, 10));
  // One each for the first picture, the same picture again and the new rectangle.
  EXPECT_EQ(card->getTextureChangeCount(), 3u);
  EXPECT_FALSE(card->setTexture("elsewhere/none.png"));  // missing: nothing shown changes
  EXPECT_EQ(card->getTextureChangeCount(), 3u);
  Sprite* cell = Sprite::create("gameScene/pokeNode/number_1.png", Rect(0, 0, 64, 85));
  // A picture and a cell given together to create count as one change.
  EXPECT_EQ(cell->getTextureChangeCount(), 1u);
}

}  // namespace
}  // namespace eng
