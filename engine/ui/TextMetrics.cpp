/*
 * Counts, cuts and measures text without consulting a font. The UTF-8 walks step by the length
 * that each lead byte announces and do not check the bytes that follow.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace eng {
namespace text {

namespace {
constexpr float kNarrowFactor = 0.5f;
constexpr float kLineFactor = 1.2f;

// The high bits of the lead byte give the length: 0xE4 >> 4 is 0xE, so 3 bytes. An invalid lead
// gives 1, never 0, so the loops always advance.
size_t codePointBytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}
}  // namespace

size_t utf8Length(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) i += codePointBytes(static_cast<unsigned char>(s[i]));
  return n;
}

std::string utf8Prefix(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; k < n && i < s.size(); ++k) {
    i += codePointBytes(static_cast<unsigned char>(s[i]));
  }
  return s.substr(0, std::min(i, s.size()));
}

Size measureSystemText(const std::string& s, float fontSize) {
  if (s.empty()) return Size::ZERO;
  float widest = 0.f, line = 0.f;
  int lines = 1;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0.f;
      ++lines;
      ++i;
      continue;
    }
    size_t bytes = codePointBytes(c);
    line += fontSize * (bytes == 1 ? kNarrowFactor : 1.f);
    i += bytes;
  }
  widest = std::max(widest, line);
  // With font size 20, "ab\nc" has a widest line of 2 * 10 = 20 and a height of 2 * 20 * 1.2 = 48.
  return Size(widest, lines * fontSize * kLineFactor);
}

Size measureAtlasText(const std::string& s, float cellWidth, float cellHeight) {
  if (s.empty()) return Size::ZERO;
  return Size(s.size() * cellWidth, cellHeight);
}

}  // namespace text
}  // namespace eng
