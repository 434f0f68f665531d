#pragma once
#include <vector>

#include "engine/Geometry.h"

namespace eng {

// The GL view's scissor test, recorded. Clipping layers switch it on with a
// box (screen points) before their children draw and off after them. The box
// does not nest: a second enable replaces it, any disable switches it off.
class ScissorState {
 public:
  struct Event {
    bool enabled;
    Rect box;  // the box set by an enable; zero for a disable
  };

  static ScissorState& getInstance();

  void enable(const Rect& box);
  void disable();
  bool isEnabled() const { return enabled_; }
  // The box of the last enable (kept after a disable, as GL does).
  const Rect& getBox() const { return box_; }

  // True when the test is on and the point (screen points) lies in the box;
  // edges included except the top and right (a zero box holds nothing).
  bool isInsideActiveBox(const Vec2& point) const;
  // What of a rect (screen points) would show: all of it while the test is
  // off, its overlap with the box while on (zero when none).
  Rect clip(const Rect& rect) const;

  // The switches so far (the newest kMaxRecord).
  const std::vector<Event>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  // Off, zero box, no events (test isolation).
  void reset();

 private:
  ScissorState() = default;
  bool enabled_ = false;
  Rect box_;
  std::vector<Event> events_;
};

}  // namespace eng
