#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
namespace ui {

// A picture widget. A missing picture logs a warning and leaves the view as it was.
class ImageView : public Widget {
 public:
  ImageView() = default;
  static ImageView* create();
  static ImageView* create(const std::string& file);
  bool init() override;

  bool loadTexture(const std::string& file);
  const std::string& getPicture() const { return picture_; }
  // The part of the picture shown, in its points (the whole picture by default).
  void setTextureRect(const Rect& rect) { rect_ = rect; }
  const Rect& getTextureRect() const { return rect_; }

 private:
  std::string picture_;
  Rect rect_;
};

}  // namespace ui
}  // namespace eng
