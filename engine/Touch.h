#pragma once
#include "engine/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

// One finger, in design units, from began to ended or cancelled.
class Touch : public Ref {
 public:
  Touch() = default;
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getDelta() const { return location_ - previous_; }

  // Starts the touch at a point.
  void begin(int id, const Vec2& location);
  // Moves it; the old point becomes the previous one.
  void moveTo(const Vec2& location);

 private:
  int id_ = 0;
  Vec2 location_;
  Vec2 start_;
  Vec2 previous_;
};

}  // namespace eng
