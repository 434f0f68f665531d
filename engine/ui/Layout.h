#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
namespace ui {

// A panel: a widget box with an optional background colour or picture; with
// clipping on, its children show (and take touches) only inside its box.
class Layout : public Widget {
 public:
  Layout() = default;
  enum class BackGroundColorType { NONE, SOLID };
  enum class ClippingType { STENCIL = 0, SCISSOR = 1 };

  static Layout* create();
  bool init() override;

  void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
  BackGroundColorType getBackGroundColorType() const { return colorType_; }
  void setBackGroundColor(const Color3B& color) { bgColor_ = color; }
  const Color3B& getBackGroundColor() const { return bgColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
  // A missing picture logs a warning and leaves none.
  void setBackGroundImage(const std::string& file);
  const std::string& getBackGroundImage() const { return bgImage_; }

  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  void setClippingType(ClippingType type) { clippingType_ = type; }
  ClippingType getClippingType() const { return clippingType_; }

 private:
  BackGroundColorType colorType_ = BackGroundColorType::NONE;
  Color3B bgColor_;
  uint8_t bgOpacity_ = 255;
  std::string bgImage_;
  bool clipping_ = false;
  ClippingType clippingType_ = ClippingType::STENCIL;
};

}  // namespace ui
}  // namespace eng
