#pragma once
// Recorded hint lists: the seeded deals and plays the recorded-list tests
// replay, and the one-character-per-value text they are stored in.
//
// A value 0..61 is one character of kDigits; a card is its CardSeq. Lines
// hold fields separated by '|', lists items separated by ' '.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace recorded {

inline const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kDigitCount = 62;

inline char digit(int v) { return v >= 0 && v < kDigitCount ? kDigits[v] : '?'; }
inline int value(char c) {
  for (int i = 0; i < kDigitCount; ++i)
    if (kDigits[i] == c) return i;
  return -1;
}

template <class Seqs>
std::string seqText(const Seqs& seqs) {
  std::string s;
  for (auto v : seqs) s += digit(static_cast<int>(v));
  return s;
}
inline std::vector<int> seqsOf(const std::string& text) {
  std::vector<int> out;
  for (char c : text) out.push_back(value(c));
  return out;
}

inline std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, sep)) out.push_back(item);
  if (!text.empty() && text.back() == sep) out.emplace_back();
  return out;
}

inline std::string join(const std::vector<std::string>& items, char sep) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) s += sep;
    s += items[i];
  }
  return s;
}

// Where the recorded lists live, relative to the source tree the tests run in.
inline std::string fixturePath(const std::string& name) { return "tests/rules/fixtures/" + name; }

// Set DDZ_RECORD_LISTS=1 to write the fixtures anew instead of replaying them.
inline bool recording() {
  const char* v = std::getenv("DDZ_RECORD_LISTS");
  return v && std::string(v) == "1";
}

inline std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

inline bool writeLines(const std::string& path, const std::string& header, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::trunc);
  out << header;
  for (const std::string& l : lines) out << l << '\n';
  return static_cast<bool>(out);
}

// One fixture file: each line is the input fields of a case followed by
// the fields of what the rules answer.
struct Kind {
  const char* file;
  size_t inputs;  // leading fields of a line that are the input
  std::function<std::string(const std::vector<std::string>&)> output;
  std::function<std::vector<std::string>()> cases;  // input fields of each case, for recording
};

inline void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.file; }

inline std::string kindName(const ::testing::TestParamInfo<Kind>& info) {
  std::string n = info.param.file;
  return n.substr(0, n.find('.'));
}

// Replays every line of the kind's fixture and fails with the first changed
// cases (shown by `readable`); when recording, writes the fixture instead.
inline void replay(const Kind& kind, const std::function<std::string(const std::string&)>& readable) {
  const std::string path = fixturePath(kind.file);
  if (recording()) {
    std::vector<std::string> lines;
    for (const std::string& in : kind.cases()) lines.push_back(in + '|' + kind.output(split(in, '|')));
    ASSERT_TRUE(writeLines(path, "# Recorded hint lists; format in tests/rules/RecordedLists.h\n", lines));
    GTEST_SKIP() << "recorded " << lines.size() << " lines to " << path;
  }
  const std::vector<std::string> lines = readLines(path);
  ASSERT_FALSE(lines.empty()) << path;
  int changed = 0;
  for (const std::string& line : lines) {
    std::vector<std::string> fields = split(line, '|');
    ASSERT_GT(fields.size(), kind.inputs) << line;
    std::vector<std::string> in(fields.begin(), fields.begin() + static_cast<long>(kind.inputs));
    std::string expected = join({fields.begin() + static_cast<long>(kind.inputs), fields.end()}, '|');
    std::string actual = kind.output(in);
    if (actual == expected || ++changed > 10) continue;
    std::string shown;
    for (const std::string& f : in) shown += readable(f) + " /";
    ADD_FAILURE() << kind.file << " input " << join(in, '|') << " (" << shown << ")\n  recorded: "
                  << readable(expected) << "\n  now:      " << readable(actual);
  }
  EXPECT_EQ(changed, 0) << "of " << lines.size() << " recorded cases in " << kind.file;
}

}  // namespace recorded
