/*
 * Declares a text widget holding a string, font name, font size and colour. Only the string and
 * font size enter the measured size, so their setters remeasure while the inline ones just store.
 */
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
namespace ui {

// A system-font text widget; its content size follows the text.
class Text : public Widget {
 public:
  Text() = default;
  static constexpr float kDefaultFontSize = 20.f;
  static Text* create();
  static Text* create(const std::string& text, const std::string& font, float fontSize);
  bool init() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& getFontName() const { return font_; }
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }

 private:
  // Must run after each change of text_ or fontSize_, or the content size goes stale.
  void measure();
  std::string text_;
  std::string font_;
  float fontSize_ = kDefaultFontSize;
  Color4B textColor_;
};

}  // namespace ui
}  // namespace eng
