/*
 * Holds one on/off flag and one box that enable overwrites, and adds each switch to a bounded
 * event record. The point test and clip read that shared state without changing it.
 */
#include "engine/ui/ScissorState.h"

#include <algorithm>

#include "engine/core/BoundedRecord.h"

namespace eng {

ScissorState& ScissorState::getInstance() {
  static ScissorState state;
  return state;
}

void ScissorState::enable(const Rect& box) {
  enabled_ = true;
  box_ = box;
  appendBounded(events_, Event{true, box});
}

void ScissorState::disable() {
  enabled_ = false;
  appendBounded(events_, Event{false, Rect::ZERO});
}

bool ScissorState::isInsideActiveBox(const Vec2& p) const {
  return enabled_ && p.x >= box_.getMinX() && p.x < box_.getMaxX() && p.y >= box_.getMinY() &&
         p.y < box_.getMaxY();
}

Rect ScissorState::clip(const Rect& rect) const {
  if (!enabled_) return rect;
  float x0 = std::max(rect.getMinX(), box_.getMinX());
  float y0 = std::max(rect.getMinY(), box_.getMinY());
  float x1 = std::min(rect.getMaxX(), box_.getMaxX());
  float y1 = std::min(rect.getMaxY(), box_.getMaxY());
  // Rects that only touch have no overlap. A rect spanning x 0 to 10 against a box from 5 to 20
  // gives x0 5 and x1 10, so a width of 5.
  if (x1 <= x0 || y1 <= y0) return Rect::ZERO;
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ScissorState::reset() {
  enabled_ = false;
  box_ = Rect::ZERO;
  events_.clear();
}

}  // namespace eng
