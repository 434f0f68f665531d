#pragma once
// Builds hands from face lists such as "3 3 5 10 K z Z" (z small joker,
// Z big joker); repeated faces take the next suit.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rules/DdzCard.h"

namespace fixtures {

inline int faceNumber(const std::string& f) {
  if (f == "A") return 1;
  if (f == "J") return 11;
  if (f == "Q") return 12;
  if (f == "K") return 13;
  if (f == "z") return 14;
  if (f == "Z") return 15;
  return std::stoi(f);
}

inline std::vector<int> seqs(const std::string& faces) {
  std::map<int, int> used;
  std::vector<int> out;
  std::istringstream in(faces);
  std::string f;
  while (in >> f) {
    int n = faceNumber(f);
    if (n == 14 || n == 15) {
      out.push_back(n + 39);
      continue;
    }
    int block = used[n]++;
    out.push_back(block * 13 + n);
  }
  return out;
}

inline DdzCard hand(const std::string& faces) {
  DdzCard d;
  for (int s : seqs(faces)) {
    Card c;
    c.fromSeq(s);
    d.addCard(c, false);
  }
  return d;
}

// Face names of the cards in card order ("3 3 5").
inline std::string faces(const DdzCard& d) {
  static const char* names[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8",
                                "9", "10", "J", "Q", "K", "z", "Z"};
  std::string s;
  for (const Card& c : d.cards) {
    if (!s.empty()) s += ' ';
    s += (c.number >= 0 && c.number <= 15) ? names[int(c.number)] : "?";
  }
  return s;
}

// Faces sorted by level ascending, wild cards shown as "7>5" (a 7 read as a 5).
inline std::string sorted(const DdzCard& d) {
  DdzCard c = d;
  std::stable_sort(c.cards.begin(), c.cards.end(), [](const Card& a, const Card& b) {
    int la = a.isRascal ? a.replaceLevel : a.level, lb = b.isRascal ? b.replaceLevel : b.level;
    if (la != lb) return la < lb;
    return a.isRascal < b.isRascal;
  });
  static const char* names[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8",
                                "9", "10", "J", "Q", "K", "z", "Z"};
  std::string s;
  for (const Card& x : c.cards) {
    if (!s.empty()) s += ' ';
    s += names[int(x.number)];
    if (x.isRascal) {
      s += '>';
      s += names[int(levelToNumber(x.replaceLevel))];
    }
  }
  return s;
}

}  // namespace fixtures

namespace fixtures {
// Every candidate of a list as sorted(), separated by " | ".
inline std::string listed(const std::vector<DdzCard>& list) {
  std::string s;
  for (const DdzCard& d : list) {
    if (!s.empty()) s += " | ";
    s += sorted(d);
  }
  return s;
}
}  // namespace fixtures
