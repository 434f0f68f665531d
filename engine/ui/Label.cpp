/*
 * Keeps a label's text with its font or glyph-cell settings and sets the content size from them.
 * Sizing goes through measure(), which kind_ steers to one of two measuring functions, so code
 * that changes the text, the font size or the cells must call it afterwards.
 */
#include "engine/ui/Label.h"

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Texture.h"

namespace eng {

Label* Label::create() { return createWithInit<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font,
                                   float fontSize) {
  Label* label = create();
  if (!label) return nullptr;
  label->font_ = font;
  label->fontSize_ = fontSize;
  // The font size is already in place, so the one measure() inside setString() uses it.
  label->setString(text);
  return label;
}

Label* Label::createWithCharMap(const std::string& charMap, int cellWidth, int cellHeight,
                                int startChar) {
  Label* label = create();
  if (!label) return nullptr;
  TextureCache::getInstance().addImage(charMap);  // warns when missing
  label->kind_ = Kind::CHAR_MAP;
  label->charMap_ = charMap;
  label->cellWidth_ = cellWidth;
  label->cellHeight_ = cellHeight;
  label->startChar_ = startChar;
  // The text is still empty here; a later setString() measures again with these cells.
  label->measure();
  return label;
}

bool Label::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

void Label::setString(const std::string& text) {
  text_ = text;
  measure();
}

void Label::setSystemFontSize(float size) {
  fontSize_ = size;
  measure();
}

void Label::measure() {
  if (kind_ == Kind::CHAR_MAP) {
    setContentSize(text::measureAtlasText(text_, static_cast<float>(cellWidth_),
                                          static_cast<float>(cellHeight_)));
  } else {
    setContentSize(text::measureSystemText(text_, fontSize_));
  }
}

}  // namespace eng
