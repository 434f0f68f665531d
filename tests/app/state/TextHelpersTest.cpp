/*
 * Pins the exact output of the text helpers: formatting, number to text, name shortening,
 * splitting and amounts in units of ten thousand. Most tests are tables of input and expected
 * text, chosen at the borders where a result changes. The helpers share no state, so the tests can
 * run in any order.
 */
#include "app/state/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(FormatTest, CutsLongOutputAt1023Bytes) {
  std::string big(3000, 'x');
  // 3000 bytes go in and kFormatLimit come out: overlong text is shortened, not refused.
  EXPECT_EQ(format("%s", big.c_str()).size(), kFormatLimit);
  EXPECT_EQ(format("%d-%s", 7, "ab"), "7-ab");
}

TEST(ToStringPlatformTest, AllWidths) {
  EXPECT_EQ(to_string_platform(-12), "-12");
  EXPECT_EQ(to_string_platform(static_cast<short>(-32768)), "-32768");
  // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would change
  // the last digit.
  EXPECT_EQ(to_string_platform(9007199254740993LL), "9007199254740993");
  EXPECT_EQ(to_string_platform(123456789L), "123456789");
}

TEST(SliceNameTest, CutsAtTwelveBytesWithoutSplittingCharacters) {
  // The limit counts bytes, not characters, and the dots come on top of it: 13 letters give 12
  // plus "...", 15 bytes in all.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"abcdefghijkl", "abcdefghijkl"},
      {"abcdefghijklm", "abcdefghijkl..."},
      {"", ""},
      // Four three-byte characters fill the limit exactly.
      {"一二三四", "一二三四"},
      {"一二三四五", "一二三四..."},
      // Byte 12 falls inside the fourth character: keep three.
      {"ab一二三四", "ab一二三..."},
      {"abc一二三四", "abc一二三..."},
      // A four-byte emoji across the cut is dropped whole.
      {"abcdefghij\xF0\x9F\x98\x80z", "abcdefghij..."},
      // Not UTF-8: a run of continuation bytes is cut where it stands.
      {std::string("abcdefgh") + std::string(6, '\x80'), std::string("abcdefgh") + std::string(4, '\x80') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(sliceName(c.in), c.out) << c.in;
}

TEST(SplitStringTest, PiecesAndCounts) {
  struct Case {
    std::string text;
    const char* sep;
    std::vector<std::string> pieces;
  } cases[] = {
      {"a,,b,", ",", {"a", "", "b"}},
      {",a", ",", {"", "a"}},
      {"a--b", "--", {"a", "b"}},
      {"a-b", "--", {"a-b"}},
      {"", ",", {}},
  };
  // The list starts with a stale piece, so a split must replace the contents, even when the text
  // is empty. A leading separator yields an empty first piece, but a trailing one adds nothing:
  // "a,,b," gives three pieces.
  for (const Case& c : cases) {
    std::vector<std::string> out{"stale"};
    EXPECT_EQ(split_string(c.text, c.sep, out), static_cast<int>(c.pieces.size())) << c.text;
    EXPECT_EQ(out, c.pieces) << c.text;
  }
  std::vector<std::string> kept{"x"};
  // Without a separator nothing is split and the caller's list stays as it was.
  EXPECT_EQ(split_string("a,b", nullptr, kept), 0);
  EXPECT_EQ(kept, std::vector<std::string>{"x"});
}

TEST(AmountTextTest, WanFormats) {
  const std::string wan = "万";
  // 100000 itself is still written in full; one more switches to the unit. An exact multiple drops
  // the decimal, so 120000 is 12 and not 12.0.
  EXPECT_EQ(getNoPointNumberForAtHall(100000, wan), "100000");
  EXPECT_EQ(getNoPointNumberForAtHall(100001, wan), "10.0万");
  EXPECT_EQ(getNoPointNumberForAtHall(120000, wan), "12万");
  EXPECT_EQ(getNoPointNumberForAtHall(123456, wan), "12.3万");
  EXPECT_EQ(getNoPointNumberForAtHall(-5, wan), "-5");
  // The amount exceeds 32 bits, so it must stay 64-bit until it has been divided.
  EXPECT_EQ(getNoPointNumberForAtHall(50000000000LL, wan), "5000000万");
  EXPECT_EQ(getNoPointNumberForWan(9999, wan), "9999");
  EXPECT_EQ(getNoPointNumberForWan(10000, wan), "1万");
  // The remainder is cut, not rounded: 15999 / 10000 gives 1.
  EXPECT_EQ(getNoPointNumberForWan(15999, wan), "1万");
  EXPECT_EQ(getNoPointNumberForWan(30000000000LL, wan), "3000000万");
  EXPECT_EQ(getNoPointNumber(1.5f, wan), "1.5万");
  EXPECT_EQ(getNoPointNumber(2.0f, wan), "2万");
  EXPECT_EQ(getNoPointNumber(1.2f, ":;"), "1.2:;");
}

// Converting a float outside the range of int is undefined in C++, so the range has to be tested
// before the cast. Finite values go to the nearest limit, while infinities of either sign and NaN
// become 0.
TEST(AmountTextTest, ServerFloatsBeyondAnIntOrNotFiniteAreClamped) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    float value;
    const char* text;
  } cases[] = {
      {"2^31", 2147483648.f, "2147483647"},
      {"far above", 3e30f, "2147483647"},
      {"far below", -3e30f, "-2147483648"},
      {"infinite", kInf, "0"},
      {"minus infinite", -kInf, "0"},
      {"not a number", kNan, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(getNoPointNumber(c.value, "u"), std::string(c.text) + "u");
  }
  // The fraction is dropped towards zero; rounding down would give -8.
  EXPECT_EQ(wholeInt(-7.9), -7);
  EXPECT_EQ(wholeInt(1e300), std::numeric_limits<int>::max());
  // A long long ends near 9.22e18, so 9.3e18 is just past it on either side.
  EXPECT_EQ(wholeInt64(9.3e18), std::numeric_limits<long long>::max());
  EXPECT_EQ(wholeInt64(-9.3e18), std::numeric_limits<long long>::min());
  EXPECT_EQ(wholeInt64(3e9), 3000000000LL);
  EXPECT_EQ(wholeInt64(std::nan("")), 0);
}

}  // namespace
