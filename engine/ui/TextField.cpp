/*
 * Holds the value of an editable text and keeps it within an optional length limit. A new text and
 * a changed limit both go through setString, so the cut is made in one place.
 */
#include "engine/ui/TextField.h"

#include "engine/ui/TextMetrics.h"

namespace eng {
namespace ui {

TextField* TextField::create() { return createWithInit<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& font,
                             float fontSize) {
  TextField* field = create();
  if (!field) return nullptr;
  field->setPlaceHolder(placeholder);
  field->setFontName(font);
  field->setFontSize(fontSize);
  return field;
}

bool TextField::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void TextField::setString(const std::string& text) {
  if (maxLengthEnabled_ && text::utf8Length(text) > static_cast<size_t>(maxLength_)) {
    text_ = text::utf8Prefix(text, static_cast<size_t>(maxLength_));
  } else {
    text_ = text;
  }
}

void TextField::setMaxLengthEnabled(bool enabled) {
  maxLengthEnabled_ = enabled;
  // Cuts the stored text at once when the limit comes on; characters cut earlier do not return
  // when it goes off.
  setString(text_);
}

void TextField::setMaxLength(int length) {
  maxLength_ = length < 0 ? 0 : length;
  setString(text_);
}

}  // namespace ui
}  // namespace eng
