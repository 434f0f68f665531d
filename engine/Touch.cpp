/*
 * Tracks a touch's points; all three start equal, so the delta begins at zero.
 */
#include "engine/Touch.h"

namespace eng {

void Touch::begin(int id, const Vec2& location) {
  id_ = id;
  location_ = start_ = previous_ = location;
}

void Touch::moveTo(const Vec2& location) {
  previous_ = location_;
  location_ = location;
}

}  // namespace eng
