#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
namespace ui {

// An editable one-line text. Touch is on by default; tests type with insertText.
class TextField : public Widget {
 public:
  TextField() = default;
  static TextField* create();
  static TextField* create(const std::string& placeholder, const std::string& font, float fontSize);
  bool init() override;

  // With a maximum length set, longer texts are cut to it (in characters).
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void insertText(const std::string& text) { setString(text_ + text); }
  void setPlaceHolder(const std::string& text) { placeholder_ = text; }
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setMaxLengthEnabled(bool enabled);
  bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
  void setMaxLength(int length);
  int getMaxLength() const { return maxLength_; }
  void setFontSize(float size) { fontSize_ = size; }
  float getFontSize() const { return fontSize_; }
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& getFontName() const { return font_; }

 private:
  std::string text_;
  std::string placeholder_;
  std::string font_;
  float fontSize_ = 20.f;
  bool maxLengthEnabled_ = false;
  int maxLength_ = 10;
};

}  // namespace ui
}  // namespace eng
