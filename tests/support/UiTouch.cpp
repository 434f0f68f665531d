/*
 * Taps widgets and table cells by working out a world-space point and handing it to the touch
 * helpers. The tap functions return false without touching anything when the target is missing or
 * out of view, so callers should check the result.
 */
#include "tests/support/UiTouch.h"

#include <algorithm>

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TableView.h"
#include "tests/support/TouchHelpers.h"

namespace eng::test {

bool tapWidget(Node* root, const std::string& path, int touchId) {
  Node* node = ui::findChild(root, path);
  if (!node || !node->isVisibleInTree()) return false;
  tap(node, touchId);
  return true;
}

bool cellCentre(const TableView* table, ssize_t idx, Vec2& out) {
  TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
  if (!cell) return false;
  // The row's span along the axis, clipped to the view, in the table's space.
  const Node* container = table->getContainer();
  // The cell's position is in the container's space. Going through world space brings it into the
  // table's, with the scroll offset and zoom taken in.
  Vec2 origin = table->convertToNodeSpace(container->convertToWorldSpace(cell->getPosition()));
  float scale = container->getScale();
  const Size& view = table->getViewSize();
  Size cellSize = table->getDataSource()->tableCellSizeForIndex(const_cast<TableView*>(table), idx);
  // Clipping keeps the point on the part of the row that shows. In a view 100 high, an unscaled
  // row 60 high at y 70 spans 70 to 100, so its centre is taken at y 85.
  float x0 = std::max(0.f, origin.x), x1 = std::min(view.width, origin.x + cellSize.width * scale);
  float y0 = std::max(0.f, origin.y), y1 = std::min(view.height, origin.y + cellSize.height * scale);
  // Across the scroll direction the whole view counts, so the point lies on the table's middle
  // line whatever the cell's own width or height there.
  if (table->getDirection() == TableView::Direction::VERTICAL) {
    x0 = 0.f;
    x1 = view.width;
  } else {
    y0 = 0.f;
    y1 = view.height;
  }
  // An empty span means the row is scrolled wholly out of view; out is then left untouched.
  if (x1 <= x0 || y1 <= y0) return false;
  out = table->convertToWorldSpace(Vec2((x0 + x1) / 2, (y0 + y1) / 2));
  return true;
}

bool tapTableCell(TableView* table, ssize_t idx, int touchId) {
  Vec2 p;
  if (!cellCentre(table, idx, p)) return false;
  tapAt(p, touchId);
  return true;
}

bool tapInTableCell(TableView* table, ssize_t idx, const std::string& path, int touchId) {
  TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
  if (!cell) return false;
  return tapWidget(cell, path, touchId);
}

// The drag starts at the middle of the view, and by is the whole movement: with 4 steps the moves
// land at 25, 50, 75 and 100 percent of it. The release repeats the last point. A null table or
// fewer than one step does nothing.
void dragTable(TableView* table, const Vec2& by, int steps, int touchId) {
  if (!table || steps < 1) return;
  const Size& view = table->getViewSize();
  Vec2 start = table->convertToWorldSpace(Vec2(view.width / 2, view.height / 2));
  touchBegin(start, touchId);
  for (int i = 1; i <= steps; ++i) touchMove(start + by * (static_cast<float>(i) / steps), touchId);
  touchEnd(start + by, touchId);
}

}  // namespace eng::test
