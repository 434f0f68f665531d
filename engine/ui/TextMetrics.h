#pragma once
#include <string>

#include "engine/Geometry.h"

namespace eng {
namespace text {

// Code points in a UTF-8 text (a malformed byte counts as one).
size_t utf8Length(const std::string& text);
// The first n code points.
std::string utf8Prefix(const std::string& text, size_t n);
// Box of a system-font text: narrow characters half the font size wide, others
// the full size; lines of 1.2 font sizes.
Size measureSystemText(const std::string& text, float fontSize);
// Box of an atlas text: one cell per character.
Size measureAtlasText(const std::string& text, float cellWidth, float cellHeight);

}  // namespace text
}  // namespace eng
