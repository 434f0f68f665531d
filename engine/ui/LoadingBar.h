#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
namespace ui {

// A bar filled to a percentage (0 to 100) from its left or right side.
class LoadingBar : public Widget {
 public:
  LoadingBar() = default;
  enum class Direction { LEFT, RIGHT };
  static LoadingBar* create();
  static LoadingBar* create(const std::string& file, float percent = 0.f);
  bool init() override;

  bool loadTexture(const std::string& file);
  const std::string& getPicture() const { return picture_; }
  // Clamped to 0..100; a value that is not a number counts as 0.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  // The filled part of the bar's box, in its own space: percent of the width,
  // against the side of its direction.
  Rect getFilledRect() const;

 private:
  std::string picture_;
  float percent_ = 0.f;
  Direction direction_ = Direction::LEFT;
};

}  // namespace ui
}  // namespace eng
