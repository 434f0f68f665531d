/*
 * Holds the text, picture name and cell metrics of a label drawn from glyph cells, and sizes the
 * widget from them. setProperty stores the metrics and then hands the text to setString, which
 * measures again, so the content size follows each new text while the widget adapts its size.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/ui/TextMetrics.h"
#include "engine/ui/Texture.h"

namespace eng {
namespace ui {

TextAtlas* TextAtlas::create() { return createWithInit<TextAtlas>(); }

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMap, float cellWidth,
                             float cellHeight, const std::string& startChar) {
  TextAtlas* t = create();
  if (t) t->setProperty(text, charMap, cellWidth, cellHeight, startChar);
  return t;
}

bool TextAtlas::init() { return Widget::init(); }

void TextAtlas::setProperty(const std::string& text, const std::string& charMap, float cellWidth,
                            float cellHeight, const std::string& startChar) {
  TextureCache::getInstance().addImage(charMap);  // warns when missing
  charMap_ = charMap;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  // Only the first byte counts; an empty string gives NUL, not the '0' of a fresh label.
  startChar_ = startChar.empty() ? '\0' : startChar[0];
  // Goes last because measuring reads the cell sizes stored above.
  setString(text);
}

void TextAtlas::setString(const std::string& text) {
  text_ = text;
  measure();
}

void TextAtlas::measure() {
  if (isIgnoreContentAdaptWithSize()) {
    setContentSize(text::measureAtlasText(text_, cellWidth_, cellHeight_));
  }
}

}  // namespace ui
}  // namespace eng
