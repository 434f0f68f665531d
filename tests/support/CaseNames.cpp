/*
 * Makes a name from free text by dropping every character that is not a letter or digit and
 * capitalising the next one kept after each gap.
 */
#include "tests/support/CaseNames.h"

#include <cctype>

namespace eng::test {

std::string caseName(const std::string& what) {
  std::string name;
  bool wordStart = true;
  for (char ch : what) {
    // isalnum and toupper are undefined for negative values other than EOF, which a plain char can
    // hold.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
    wordStart = false;
  }
  return name.empty() ? "Unnamed" : name;
}

}  // namespace eng::test
