/*
 * Turns numbers and UTF-8 text into bounded strings for display, and cuts text into pieces. The
 * amount formatters choose a notation by size or fraction and print through format, which caps the
 * length. Name shortening relies on utf8Prefix to avoid splitting a character.
 */
#include "app/state/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"

std::string format(const char* fmt, ...) {
  char buffer[kFormatLimit + 1];
  va_list args;
  va_start(args, fmt);
  // vsnprintf returns the length the full text would have, not what fitted: 2000 means 1023 bytes
  // were stored, hence the clamp below. A negative result is an encoding error and yields an empty
  // string.
  int n = std::vsnprintf(buffer, sizeof buffer, fmt, args);
  va_end(args);
  if (n < 0) return std::string();
  return std::string(buffer, std::min(static_cast<size_t>(n), kFormatLimit));
}

namespace {
// Continuation bytes have the top bits 10: 0xBD & 0xC0 is 0x80, while a lead byte such as 0xE4
// gives 0xC0.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string to_string_platform(int value) { return std::to_string(value); }
std::string to_string_platform(long value) { return std::to_string(value); }
std::string to_string_platform(long long value) { return std::to_string(value); }
std::string to_string_platform(short value) { return std::to_string(value); }

std::string unicode2Utf8ForPlatform(const std::string& text) { return text; }

std::string utf8Prefix(const std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // When the byte after the cut continues a character, move the cut back to
  // that character's first byte. UTF-8 has at most three continuation bytes;
  // a longer run is not UTF-8 and is cut where it stands.
  size_t cut = maxBytes;
  size_t back = 0;
  // text[cut] exists because text is longer than maxBytes, and cut - back > 0 stops the index at
  // 0. With three-byte characters and maxBytes 10, byte 10 continues the character starting at 9,
  // so the cut moves to 9.
  while (back < 3 && cut - back > 0 && isContinuationByte(static_cast<unsigned char>(text[cut - back]))) {
    ++back;
  }
  if (!isContinuationByte(static_cast<unsigned char>(text[cut - back]))) cut -= back;
  return text.substr(0, cut);
}

std::string sliceName(const std::string& name) {
  if (name.size() <= kSliceNameBytes) return name;
  // The dots come on top of the limit, so a result can reach 15 bytes.
  return utf8Prefix(name, kSliceNameBytes) + "...";
}

long long shownBeans(long long beans) {
  if (beans >= 0) return beans;
  eng::log("bean total %lld below zero, shown as 0", beans);
  return 0;
}

int split_string(const std::string& text, const char* separator, std::vector<std::string>& out) {
  if (separator == nullptr) return 0;
  out.clear();
  size_t sepLen = std::strlen(separator);
  // An empty separator would match at every position without advancing start, so the text is
  // returned as one piece.
  if (sepLen == 0) {
    if (!text.empty()) out.push_back(text);
    return static_cast<int>(out.size());
  }
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start, sepLen);
    if (at == std::string::npos) break;
    out.push_back(text.substr(start, at - start));
    start = at + sepLen;
  }
  // "a,,b," split at "," gives "a", "" and "b"; start then equals the size and no fourth piece is
  // added.
  if (start < text.size()) out.push_back(text.substr(start));
  return static_cast<int>(out.size());
}

namespace {
// The whole part of a finite value within [low, high], as that type.
template <typename Int>
Int clampedWhole(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr Int kLow = std::numeric_limits<Int>::min();
  constexpr Int kHigh = std::numeric_limits<Int>::max();
  // Truncation goes toward zero: -2.9 becomes -2.
  const double whole = std::trunc(value);
  // kHigh as a double may round up past the range: compare before converting.
  if (whole >= static_cast<double>(kHigh)) return kHigh;
  if (whole <= static_cast<double>(kLow)) return kLow;
  return static_cast<Int>(whole);
}
}  // namespace

int wholeInt(double value) { return clampedWhole<int>(value); }

long long wholeInt64(double value) { return clampedWhole<long long>(value); }

std::string getNoPointNumber(float value, const std::string& unit) {
  if (!std::isfinite(value)) value = 0.f;
  // The fraction is tested before rounding, so 2.96 prints as "3.0", not "3".
  if (value != std::trunc(value)) return format("%.1f", value) + unit;
  return format("%d", wholeInt(value)) + unit;
}

std::string getNoPointNumberForAtHall(long long value, const std::string& unit) {
  constexpr long long kPlainLimit = 100000;
  constexpr long long kWan = 10000;
  // Negative values also end here, as plain digits. Above the limit, 120000 gives "12" and 123456
  // gives "12.3", each followed by unit.
  if (value <= kPlainLimit) return format("%lld", value);
  if (value % kWan == 0) return format("%lld", value / kWan) + unit;
  return format("%.1f", static_cast<double>(value) / kWan) + unit;
}

std::string getNoPointNumberForWan(long long value, const std::string& unit) {
  constexpr long long kWan = 10000;
  if (value < kWan) return format("%lld", value);
  // Integer division drops the rest: 19999 gives "1" plus unit.
  return format("%lld", value / kWan) + unit;
}
