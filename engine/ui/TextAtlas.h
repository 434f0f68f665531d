#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
namespace ui {

// Text drawn from a picture of fixed-size glyph cells, the first cell showing
// startChar and each next cell the next character code.
class TextAtlas : public Widget {
 public:
  TextAtlas() = default;
  static TextAtlas* create();
  static TextAtlas* create(const std::string& text, const std::string& charMap, float cellWidth,
                           float cellHeight, const std::string& startChar);
  bool init() override;

  // A missing picture logs a warning; the text still changes.
  void setProperty(const std::string& text, const std::string& charMap, float cellWidth,
                   float cellHeight, const std::string& startChar);
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getCharMap() const { return charMap_; }
  float getCellWidth() const { return cellWidth_; }
  float getCellHeight() const { return cellHeight_; }
  char getStartChar() const { return startChar_; }

 private:
  void measure();
  std::string text_;
  std::string charMap_;
  float cellWidth_ = 0.f;
  float cellHeight_ = 0.f;
  char startChar_ = '0';
};

}  // namespace ui
}  // namespace eng
