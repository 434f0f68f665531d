#pragma once
#include <string>

#include "engine/ui/Sprite.h"

namespace eng {

// A 9-slice sprite: its picture stretches to any content size, the corners
// outside the cap insets keeping their size.
class Scale9Sprite : public Sprite {
 public:
  Scale9Sprite() = default;
  static Scale9Sprite* create();
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& cell, const Rect& capInsets);

  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  // The size it is stretched to; it stays when the picture changes.
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getPreferredSize() const { return getContentSize(); }
  void setContentSize(const Size& size) override;

 protected:
  void pictureChanged() override;

 private:
  Rect capInsets_;
  bool sized_ = false;
  Size preferred_;
};

}  // namespace eng
