/*
 * Keeps a text widget's content size matched to its text. setString and setFontSize store their
 * value and call measure, which sets the size only while isIgnoreContentAdaptWithSize() holds.
 */
#include "engine/ui/Text.h"

#include "engine/ui/TextMetrics.h"

namespace eng {
namespace ui {

Text* Text::create() { return createWithInit<Text>(); }

Text* Text::create(const std::string& text, const std::string& font, float fontSize) {
  Text* t = create();
  if (!t) return nullptr;
  t->setFontName(font);
  t->setFontSize(fontSize);
  t->setString(text);
  return t;
}

bool Text::init() { return Widget::init(); }

void Text::setString(const std::string& text) {
  text_ = text;
  measure();
}

void Text::setFontSize(float size) {
  fontSize_ = size;
  measure();
}

void Text::measure() {
  if (isIgnoreContentAdaptWithSize()) setContentSize(text::measureSystemText(text_, fontSize_));
}

}  // namespace ui
}  // namespace eng
