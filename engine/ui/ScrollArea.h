#pragma once
#include "engine/Geometry.h"

namespace eng {

// A container that scrolls its content under a finger (table views, scroll
// views). Widgets inside one ask it whether a touch they share became a drag
// (they then report it cancelled) and whether a point lies in its visible area.
class ScrollArea {
 public:
  // A finger that moves further than this from where it went down drags.
  static constexpr float kDragThreshold = 8.f;

  virtual ~ScrollArea() = default;
  virtual bool isDraggingContent() const = 0;
  virtual bool isWorldPointInView(const Vec2& worldPoint) const = 0;
};

}  // namespace eng
