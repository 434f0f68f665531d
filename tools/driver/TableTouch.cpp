/*
 * Turns a row of a table view into a point on the screen and sends touches there through the Touch
 * helpers. A row is reachable only while cellAtIndex returns a cell for it, and tapTableCell also
 * needs part of it inside the view. These checks come before the first touch is queued.
 */
#include "tools/driver/TableTouch.h"

#include <algorithm>

#include "engine/ui/TableView.h"
#include "tools/driver/Touch.h"

namespace drv {

bool cellCentre(const eng::TableView* table, ssize_t idx, eng::Vec2& out) {
  eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
  if (!cell) return false;
  // The row's span along the axis, clipped to the view, in the table's space.
  const eng::Node* container = table->getContainer();
  // The cell's position is in the container's space; going through world space brings in the
  // container's offset and scale.
  eng::Vec2 origin = table->convertToNodeSpace(container->convertToWorldSpace(cell->getPosition()));
  float scale = container->getScale();
  const eng::Size& view = table->getViewSize();
  eng::Size cellSize = table->getDataSource()->tableCellSizeForIndex(const_cast<eng::TableView*>(table), idx);
  float x0 = std::max(0.f, origin.x), x1 = std::min(view.width, origin.x + cellSize.width * scale);
  float y0 = std::max(0.f, origin.y), y1 = std::min(view.height, origin.y + cellSize.height * scale);
  // Across the scroll axis the whole view counts. In a vertical view 300 high, a row from y 250 to
  // 350 is clipped to 250..300, which gives y 275 at half the view's width.
  if (table->getDirection() == eng::TableView::Direction::VERTICAL) {
    x0 = 0.f;
    x1 = view.width;
  } else {
    y0 = 0.f;
    y1 = view.height;
  }
  if (x1 <= x0 || y1 <= y0) return false;
  out = table->convertToWorldSpace(eng::Vec2((x0 + x1) / 2, (y0 + y1) / 2));
  return true;
}

bool tapTableCell(eng::TableView* table, ssize_t idx, int touchId) {
  eng::Vec2 p;
  if (!cellCentre(table, idx, p)) return false;
  tapAt(p, touchId);
  return true;
}

bool tapInTableCell(eng::TableView* table, ssize_t idx, const std::string& path, int touchId) {
  eng::TableViewCell* cell = table ? table->cellAtIndex(idx) : nullptr;
  if (!cell) return false;
  return tapPath(cell, path, touchId);
}

bool dragTable(eng::TableView* table, const eng::Vec2& by, int steps, int touchId) {
  if (!table || steps < 1) return false;
  const eng::Size& view = table->getViewSize();
  eng::Vec2 start = table->convertToWorldSpace(eng::Vec2(view.width / 2, view.height / 2));
  touchBegin(start, touchId);
  // Each move is measured from start, so rounding does not add up and the last move lands on start
  // + by.
  for (int i = 1; i <= steps; ++i) touchMove(start + by * (static_cast<float>(i) / steps), touchId);
  touchEnd(start + by, touchId);
  return true;
}

}  // namespace drv
