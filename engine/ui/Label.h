#pragma once
#include <string>

#include "engine/Node.h"

namespace eng {

// A text in a system font, or drawn from a picture of fixed-size glyph cells
// (char map) whose first cell shows startChar. Its content size follows the text.
class Label : public Node {
 public:
  Label() = default;
  enum class Kind { SYSTEM_FONT, CHAR_MAP };
  static constexpr float kDefaultFontSize = 20.f;

  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                     float fontSize);
  // A missing picture logs a warning; the label still keeps its text.
  static Label* createWithCharMap(const std::string& charMap, int cellWidth, int cellHeight,
                                  int startChar);
  bool init() override;

  Kind getKind() const { return kind_; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return fontSize_; }
  void setSystemFontName(const std::string& font) { font_ = font; }
  const std::string& getSystemFontName() const { return font_; }
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }
  const std::string& getCharMap() const { return charMap_; }
  int getCellWidth() const { return cellWidth_; }
  int getCellHeight() const { return cellHeight_; }
  int getStartChar() const { return startChar_; }

 private:
  void measure();
  Kind kind_ = Kind::SYSTEM_FONT;
  std::string text_;
  std::string font_;
  float fontSize_ = kDefaultFontSize;
  Color4B textColor_;
  std::string charMap_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int startChar_ = 0;
};

}  // namespace eng
