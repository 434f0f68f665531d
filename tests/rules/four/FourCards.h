#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "rules/four/Cards.h"

namespace fourtest {

// Rank of one token: 3..10 as written, J Q K A 2, s small joker, B big joker.
inline int rankOfToken(const std::string& t) {
  if (t == "J") return 11;
  if (t == "Q") return 12;
  if (t == "K") return 13;
  if (t == "A") return 14;
  if (t == "2") return 15;
  if (t == "s") return 16;
  if (t == "B") return 17;
  return std::stoi(t);
}

// ServerCard ints from ranks such as "3 3 4 K s B"; repeated ranks take the
// suit codes 1..4 in turn, jokers have none.
inline std::vector<int> cardsOf(const std::string& ranks) {
  std::vector<int> out;
  std::istringstream in(ranks);
  std::string t;
  int seen[18] = {};
  while (in >> t) {
    const int r = rankOfToken(t);
    const int suit = r >= 16 ? 0 : 1 + seen[r]++ % 4;
    out.push_back(suit << 8 | r);
  }
  return out;
}

// The ranks of the cards as the tokens of cardsOf, in order.
inline std::string ranksOf(const std::vector<int>& cards) {
  static const char* const kNames[] = {"", "", "", "3", "4", "5", "6", "7", "8", "9",
                                       "10", "J", "Q", "K", "A", "2", "s", "B"};
  std::string out;
  for (int c : cards) {
    const unsigned r = tarvu_ddz::rankOf(c);
    if (!out.empty()) out += ' ';
    out += r < 18 ? kNames[r] : "?";
  }
  return out;
}

}  // namespace fourtest
