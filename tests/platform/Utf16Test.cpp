/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions against tables of bytes and
 * code units. The decoding table also serves the round trip, limited to its valid rows.
 */
#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::string_literals::operator""s;

struct Utf8Case {
  const char* name;
  // Held as std::string, not as a C string, so that a row can contain a NUL.
  std::string utf8;
  std::u16string utf16;
};

// Invalid input follows the maximal-subpart rule: one U+FFFD per broken piece.
const Utf8Case kDecodeCases[] = {
    {"ascii", "abc", u"abc"},
    {"embedded NUL", "a\0b"s, u"a\0b"s},
    {"two and three bytes", "\xC3\xA9\xE4\xB8\xAD", u"\u00E9\u4E2D"},
    {"emoji is a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"stray continuation", "a\x80z", u"a\xFFFDz"},
    {"overlong NUL", "\xC0\x80", u"\xFFFD\xFFFD"},
    {"overlong three bytes", "\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"invalid lead byte", "\xF5\xFF", u"\xFFFD\xFFFD"},
    {"truncated at end", "ok\xE4\xB8", u"ok\xFFFD"},
    {"truncated before ascii", "\xF0\x9F\x98z", u"\xFFFDz"},
    {"truncated before a new lead", "\xE4\xC3\xA9", u"\xFFFD\u00E9"},
};

TEST(Utf16Test, DecodesUtf8WithReplacementForBadInput) {
  // E4 B8 at the end is one unfinished piece and gives one U+FFFD; in E0 80 80 the second byte
  // cannot follow E0, so each byte is replaced separately.
  for (const Utf8Case& c : kDecodeCases) {
    EXPECT_EQ(plat::utf8ToUtf16(c.utf8), c.utf16) << c.name;
  }
}

TEST(Utf16Test, ValidTextRoundTrips) {
  for (const Utf8Case& c : kDecodeCases) {
    // Replaced bytes cannot be recovered, so these rows have no way back.
    if (c.utf16.find(u'\xFFFD') != std::u16string::npos) continue;
    EXPECT_EQ(plat::utf16ToUtf8(c.utf16), c.utf8) << c.name;
  }
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacement) {
  // In D83D D83D DE00 only the first unit is unpaired; the second still joins DE00.
  const struct {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"\xD83D", "\xEF\xBF\xBD"},
      {u"\xDE00x", "\xEF\xBF\xBDx"},
      {u"a\xD83D\xD83D\xDE00", "a\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::utf16ToUtf8(c.in), c.out);
}

}  // namespace
