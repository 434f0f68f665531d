/*
 * Tests TableView against a small data source and delegate that counts cells and records touches,
 * scrolls and button events. A fixture helper puts a table at a fixed place in the scene and loads
 * it; the test then sets offsets or sends simulated touches and compares the shown rows, the
 * offset and the records. In the vertical grids the offset is negative at the top and rises
 * towards 0 as the list scrolls down, so each expected offset is the view height minus the content
 * height plus the distance scrolled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Texture.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/UiTest.h"
#include "tests/support/UiTouch.h"

namespace eng {
namespace {

using Indices = std::vector<ssize_t>;

// Rows of one size; every cell holds a non-swallowing button "bg" covering it.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  Rows(ssize_t count, Size size) : count(count), size(size) {}

  Size tableCellSizeForIndex(TableView*, ssize_t) override { return size; }
  ssize_t numberOfCellsInTableView(TableView*) override { return count; }
  // A waiting cell is taken before a new one is made, so created counts distinct cells and reused
  // counts how often one came back. Tests read the two counters to prove recycling.
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (cell) {
      ++reused;
      // The old button's listener captured the row it was built for. Left in place, it would
      // report its events under that former index and lie beneath the new button.
      cell->removeAllChildren();
    } else {
      cell = TableViewCell::create();
      ++created;
    }
    auto* bg = ui::Button::create("t/cell.png");
    bg->setName("bg");
    bg->setContentSize(size);
    bg->setPosition(Vec2(size.width / 2, size.height / 2));
    bg->setSwallowTouches(swallowButtons);
    // The listener keeps a plain pointer to this Rows, so no touch may reach the button once the
    // Rows is gone. idx is copied, which ties each event to the row the button was built for.
    bg->addTouchEventListener([this, idx](Ref*, ui::TouchEventType t) {
      buttonEvents.emplace_back(idx, t);
    });
    cell->addChild(bg);
    return cell;
  }
  void tableCellTouched(TableView*, TableViewCell* cell) override {
    touched.push_back(cell->getIdx());
  }
  void scrollViewDidScroll(TableView* table) override {
    // The offset is recorded before the hook runs, so a hook that counts its own calls can be
    // compared with scrolls afterwards.
    scrolls.push_back(table->getContentOffset());
    if (onScroll) onScroll(table);
  }

  ssize_t count;
  Size size;
  // Read when a cell is built, so a test has to set it before the table is loaded; cells already
  // shown keep the old setting.
  bool swallowButtons = false;
  int created = 0;
  int reused = 0;
  Indices touched;
  std::vector<Vec2> scrolls;
  std::vector<std::pair<ssize_t, ui::TouchEventType>> buttonEvents;
  std::function<void(TableView*)> onScroll;
};

class TableViewTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    TextureCache::getInstance().addPicture("t/cell.png", Size(10, 10));
  }

  // The bag grid: a 930 x 440 view of rows 260 high, top down, at (97, 103).
  TableView* makeVertical(Rows& rows, Size view = Size(930, 440)) {
    // The direction, fill order and delegate are set before reloadData, which lays out the rows.
    // With 9 rows the content is 9 * 260 = 2340 high, so the top is at 440 - 2340 = -1900.
    TableView* table = TableView::create(&rows, view);
    table->setDirection(TableView::Direction::VERTICAL);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(&rows);
    table->setPosition(97, 103);
    scene()->addChild(table);
    table->reloadData();
    return table;
  }

  // The VIP strip: a 1036 x 360 horizontal view of cards 530 wide.
  TableView* makeHorizontal(Rows& rows) {
    TableView* table = TableView::create(&rows, Size(1036, 360));
    table->setDirection(TableView::Direction::HORIZONTAL);
    table->setDelegate(&rows);
    table->setPosition(231, 93.5f);
    scene()->addChild(table);
    table->reloadData();
    return table;
  }

  // Asks for each index in turn and keeps those with a live cell, so the result is in ascending
  // order and does not rely on the table's own list of displayed indices.
  static Indices shownCells(TableView* table) {
    Indices out;
    for (ssize_t i = 0; i < table->getNumberOfCells(); ++i) {
      if (table->cellAtIndex(i)) out.push_back(i);
    }
    return out;
  }
};

TEST_F(TableViewTest, DisplaysExactlyTheRowsTheViewAndOffsetShow) {
  Rows rows(9, Size(220, 260));
  TableView* table = makeVertical(rows);
  EXPECT_EQ(table->getContentSize(), Size(930, 2340));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1900));  // the top
  struct Case {
    float down;  // scrolled down from the top
    float viewHeight;
    Indices shown;
  } cases[] = {
      {0, 440, {0, 1}},
      {80, 440, {0, 1}},       // row 1 ends right at the bottom edge
      {100, 440, {0, 1, 2}},   // row 2 peeks in
      {260, 440, {1, 2}},      // row 0 just left at the top edge
      {1900, 440, {7, 8}},     // the bottom
      {0, 200, {0}},
      {0, 600, {0, 1, 2}},
      {-1100, 440, {}},        // pulled far past the top: nothing in view
  };
  for (const Case& c : cases) {
    table->setViewSize(Size(930, c.viewHeight));
    // For a view 440 high scrolled down 100 this gives 440 - 2340 + 100 = -1800. The view then
    // covers 100 to 540 from the top, and row 2, which starts at 520, comes in.
    table->setContentOffset(Vec2(0, c.viewHeight - 2340 + c.down));
    EXPECT_EQ(shownCells(table), c.shown) << c.down << " " << c.viewHeight;
    // The table's own list has to agree with what cellAtIndex hands out, order included.
    EXPECT_EQ(table->getDisplayedIndices(), c.shown);
  }
}

TEST_F(TableViewTest, HorizontalStripShowsTheCardsInView) {
  Rows rows(20, Size(530, 360));
  TableView* table = makeHorizontal(rows);
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
  struct Case {
    float offsetX;
    Indices shown;
  } cases[] = {
      {0, {0, 1}}, {-530, {1, 2}}, {-1000, {1, 2, 3}}, {-1060, {2, 3}}, {-9564, {18, 19}},
  };
  // At -1000 the view covers x 1000 to 2036, which touches card 1 (530 to 1060), card 2 and card 3
  // (1590 to 2120). At -1060 card 1 ends exactly at the left edge and no longer counts.
  for (const Case& c : cases) {
    table->setContentOffset(Vec2(c.offsetX, 0));
    EXPECT_EQ(shownCells(table), c.shown) << c.offsetX;
  }
  // The far end is 1036 - 10600 = -9564, the last offset tried in the cases above.
  EXPECT_EQ(table->minContainerOffset(), Vec2(1036 - 20 * 530, 0));
}

TEST_F(TableViewTest, CellOffScreenIsNullAndCellsAreReused) {
  Rows rows(9, Size(220, 260));
  TableView* table = makeVertical(rows);
  TableViewCell* first = table->cellAtIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(table->cellAtIndex(2), nullptr);
  // Indices on either side of the valid range 0 to 8 give null, just as a row that is merely out
  // of view does.
  EXPECT_EQ(table->cellAtIndex(-1), nullptr);
  EXPECT_EQ(table->cellAtIndex(9), nullptr);
  EXPECT_EQ(rows.created, 2);

  // This is 260 down from the top: row 0 leaves exactly as row 2 enters, so one cell can serve
  // both.
  table->setContentOffset(Vec2(0, -1640));  // rows 1 and 2
  EXPECT_EQ(table->cellAtIndex(0), nullptr);
  EXPECT_EQ(table->cellAtIndex(2), first);  // row 0's cell came back as row 2
  EXPECT_EQ(first->getIdx(), 2);
  EXPECT_EQ(rows.created, 2);
  EXPECT_EQ(rows.reused, 1);

  // Scrolling the whole list through never needs more than three cells.
  for (float y = -1900; y <= 0; y += 50) table->setContentOffset(Vec2(0, y));
  // Rows are 260 high and the view 440, so at most three can touch it at once; a fourth would need
  // more than 520.
  EXPECT_EQ(rows.created, 3);
  test::runFrames(1);  // the pool drains; the waiting cells must survive it
  table->setContentOffset(Vec2(0, -1900));
  EXPECT_EQ(shownCells(table), (Indices{0, 1}));
  EXPECT_EQ(rows.created, 3);
}

TEST_F(TableViewTest, TellsATapFromADrag) {
  Rows rows(9, Size(220, 260));
  TableView* table = makeVertical(rows);
  EXPECT_TRUE(test::tapTableCell(table, 1));  // partly shown row
  EXPECT_EQ(rows.touched, (Indices{1}));

  // Drops the offsets recorded while loading, so the checks below see those of the drag alone.
  rows.scrolls.clear();
  test::dragTable(table, Vec2(0, 100));
  EXPECT_EQ(rows.touched, (Indices{1}));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1800));
  EXPECT_FALSE(rows.scrolls.empty());
  EXPECT_EQ(rows.scrolls.back(), Vec2(0, -1800));

  // A small wobble is still a tap; a drag is clamped to the ends.
  Vec2 p;
  // The centre is looked up again because the drag moved row 1, which is now fully in view.
  ASSERT_TRUE(test::cellCentre(table, 1, p));
  test::drag({p, p + Vec2(3, 3), p});
  EXPECT_EQ(rows.touched, (Indices{1, 1}));
  // Unclamped this would end at -1800 - 1000 = -2800; the table stops at its top, -1900.
  test::dragTable(table, Vec2(0, -1000));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1900));
  EXPECT_EQ(rows.touched.size(), 2u);
  EXPECT_FALSE(test::tapTableCell(table, 5));  // not displayed
}

TEST_F(TableViewTest, AnimatedOffsetCallsTheScrollCallbackOnTheWay) {
  Rows rows(20, Size(530, 360));
  TableView* table = makeHorizontal(rows);
  rows.scrolls.clear();
  Indices shownDuring;
  // The hook captures locals by reference, so it must not run after this test returns.
  rows.onScroll = [&](TableView* t) {
    // Cells are already laid out for the offset the callback sees.
    ssize_t first = static_cast<ssize_t>(-t->getContentOffset().x / 530);
    if (t->cellAtIndex(first)) shownDuring.push_back(first);
  };
  table->setContentOffset(Vec2(-1060, 0), true);
  EXPECT_TRUE(table->isAnimatingOffset());
  // Starting the animation moves nothing by itself; the offset changes as frames run.
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
  test::advance(TableView::kAnimatedScrollDuration + 0.05f);
  EXPECT_FALSE(table->isAnimatingOffset());
  EXPECT_EQ(table->getContentOffset(), Vec2(-1060, 0));
  ASSERT_GE(rows.scrolls.size(), 3u);
  // The first reported offset lies strictly between start and target, which rules out a jump to
  // the end.
  EXPECT_GT(rows.scrolls.front().x, -1060.f);
  EXPECT_LT(rows.scrolls.front().x, 0.f);
  EXPECT_EQ(rows.scrolls.back(), Vec2(-1060, 0));
  // The sizes match only if the leftmost card had a cell in every callback. At offset -795, for
  // example, 795 / 530 is cut to card 1.
  EXPECT_EQ(shownDuring.size(), rows.scrolls.size());
  EXPECT_EQ(shownCells(table), (Indices{2, 3}));

  // Setting an offset without animation stops a running one.
  table->setContentOffset(Vec2(0, 0), true);
  // One frame gets the animation going before it is interrupted.
  test::runFrames(1);
  table->setContentOffset(Vec2(-530, 0));
  // Gives an animation that had not been stopped time to move the offset away from -530.
  test::advance(0.5f);
  EXPECT_EQ(table->getContentOffset(), Vec2(-530, 0));
}

TEST_F(TableViewTest, NonSwallowingWidgetsInCellsLetTheTableScroll) {
  using T = ui::TouchEventType;
  Rows rows(9, Size(220, 260));
  TableView* table = makeVertical(rows);

  ASSERT_TRUE(test::tapInTableCell(table, 0, "bg"));
  EXPECT_EQ(rows.buttonEvents, (std::vector<std::pair<ssize_t, T>>{{0, T::BEGAN}, {0, T::ENDED}}));
  // One tap reaches both the button and the table, because the button lets the touch through.
  EXPECT_EQ(rows.touched, (Indices{0}));

  // A drag that starts on the button scrolls the table; the button hears a cancel.
  rows.buttonEvents.clear();
  Vec2 p = test::centreOf(table->cellAtIndex(0)->getChildByName("bg"));
  test::drag({p, p + Vec2(0, 40), p + Vec2(0, 80), p + Vec2(0, 120)});
  // The finger moved up 120 in all, so the offset goes from -1900 to -1780.
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1780));
  ASSERT_FALSE(rows.buttonEvents.empty());
  EXPECT_EQ(rows.buttonEvents.front().second, T::BEGAN);
  EXPECT_EQ(rows.buttonEvents.back().second, T::CANCELED);
  // An ENDED would mean the button took the drag for a click as well.
  for (auto& e : rows.buttonEvents) EXPECT_NE(e.second, T::ENDED);
  EXPECT_EQ(rows.touched, (Indices{0}));
}

TEST_F(TableViewTest, SwallowingWidgetsInCellsKeepTheTableStill) {
  Rows rows(9, Size(220, 260));
  // Has to come before makeVertical, which builds the buttons.
  rows.swallowButtons = true;
  TableView* table = makeVertical(rows);
  Vec2 p = test::centreOf(table->cellAtIndex(0)->getChildByName("bg"));
  test::drag({p, p + Vec2(0, 40), p + Vec2(0, 80), p + Vec2(0, 120)});
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1900));
}

TEST_F(TableViewTest, ButtonScrolledOutOfTheViewTakesNoTouch) {
  Rows rows(9, Size(220, 260));
  makeVertical(rows);
  // Row 1's button reaches 80 below the view's bottom edge (103 in the world).
  test::tapAt(Vec2(300, 103 - 40));
  EXPECT_TRUE(rows.buttonEvents.empty());
  EXPECT_TRUE(rows.touched.empty());
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetUnlessTheContentChanged) {
  Rows rows(9, Size(220, 260));
  TableView* table = makeVertical(rows);
  table->setContentOffset(Vec2(0, -1000));
  table->reloadData();
  // The content size is the same after this reload, so the scrolled position survives.
  EXPECT_EQ(table->getContentOffset(), Vec2(0, -1000));
  rows.count = 3;
  table->reloadData();
  // The content shrank to 3 * 260 = 780, so the table goes back to its new top, -340.
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 440 - 780));
  EXPECT_EQ(shownCells(table), (Indices{0, 1}));
  rows.count = 1;  // shorter than the view: stays at the top
  table->reloadData();
  // The offset turns positive here: 440 - 260 = 180 lifts the single row to the top edge.
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 180));
  EXPECT_EQ(shownCells(table), (Indices{0}));
  // The row stays at the container's origin, so the gap under it comes from the offset alone.
  EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));
  rows.count = 0;
  table->reloadData();
  EXPECT_EQ(shownCells(table), Indices{});
  EXPECT_FALSE(test::tapTableCell(table, 0));
}

}  // namespace
}  // namespace eng
