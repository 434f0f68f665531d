#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
namespace ui {

// A button with normal, pressed and disabled pictures (each may be none) and
// a title. Touch is on by default. It shows the disabled picture while
// disabled (the normal one when it has none), the pressed one while a finger
// holds it, else the normal one; the content size follows the normal picture.
class Button : public Widget {
 public:
  Button() = default;
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");
  bool init() override;

  // An empty name means none; a missing picture logs a warning and means none.
  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled = "");
  void loadTextureNormal(const std::string& file);
  void loadTexturePressed(const std::string& file);
  void loadTextureDisabled(const std::string& file);
  const std::string& getNormalPicture() const { return normal_; }
  const std::string& getPressedPicture() const { return pressed_; }
  const std::string& getDisabledPicture() const { return disabled_; }
  // The picture a player sees now.
  const std::string& getShownPicture() const;

  void setTitleText(const std::string& text) { title_ = text; }
  const std::string& getTitleText() const { return title_; }
  void setTitleFontSize(float size) { titleFontSize_ = size; }
  float getTitleFontSize() const { return titleFontSize_; }
  void setTitleFontName(const std::string& font) { titleFont_ = font; }
  const std::string& getTitleFontName() const { return titleFont_; }
  void setTitleColor(const Color3B& color) { titleColor_ = color; }
  const Color3B& getTitleColor() const { return titleColor_; }

 private:
  std::string checked(const std::string& file) const;
  std::string normal_;
  std::string pressed_;
  std::string disabled_;
  std::string title_;
  std::string titleFont_;
  float titleFontSize_ = 14.f;
  Color3B titleColor_;
};

}  // namespace ui
}  // namespace eng
