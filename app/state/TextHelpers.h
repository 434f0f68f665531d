#pragma once
#include <string>
#include <vector>

// Text and number formatting shared by every screen.

// printf into a string; the result holds at most kFormatLimit bytes.
constexpr size_t kFormatLimit = 1023;
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Decimal text of an integer, as a default-formatted stream writes it.
std::string to_string_platform(int value);
std::string to_string_platform(long value);
std::string to_string_platform(long long value);
std::string to_string_platform(short value);

// Texts are UTF-8 throughout: returns its argument.
std::string unicode2Utf8ForPlatform(const std::string& text);

// Names longer than kSliceNameBytes bytes become their first whole characters
// within that many bytes followed by "...".
constexpr size_t kSliceNameBytes = 12;
std::string sliceName(const std::string& name);
// The longest prefix of text within maxBytes that ends on a whole UTF-8
// character (a run of more than three continuation bytes is cut where it stands).
std::string utf8Prefix(const std::string& text, size_t maxBytes);

// A bean total as the screens show it: one below zero shows 0, and its value
// is logged.
long long shownBeans(long long beans);

// Cuts text at every whole occurrence of separator. Empty pieces between
// separators are kept, an empty rest after the last one is not. Returns the
// number of pieces; a null separator returns 0 and leaves out unchanged.
int split_string(const std::string& text, const char* separator, std::vector<std::string>& out);

// Whole parts of server amounts: the fraction dropped, clamped to the
// type's range; a value that is not finite reads as 0.
int wholeInt(double value);
long long wholeInt64(double value);

// Amounts: "%.1f" + unit when value has a fraction, else its whole part
// (wholeInt) + unit; a value that is not finite shows as 0.
std::string getNoPointNumber(float value, const std::string& unit);
// Up to 100000 plain digits; above, ten-thousands with at most one decimal + unit.
std::string getNoPointNumberForAtHall(long long value, const std::string& unit);
// Below 10000 plain digits; from 10000 whole ten-thousands (truncated) + unit.
std::string getNoPointNumberForWan(long long value, const std::string& unit);
