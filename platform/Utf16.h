#pragma once
#include <string>
#include <string_view>

namespace plat {

// UTF-8 to UTF-16. Each ill-formed subsequence (stray or missing continuation
// bytes, overlong forms, encoded surrogates, values past U+10FFFF) becomes one
// U+FFFD. NUL characters are kept.
std::u16string utf8ToUtf16(std::string_view text);

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD. NUL characters are
// kept (plain UTF-8, not Java's modified form).
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace plat
