#pragma once
// Seeded deals of the four-player rules: two-deck hands and random legal
// plays, the inputs of the recorded hint lists and of the benchmarks.
#include <vector>

#include "rules/four/Cards.h"
#include "tests/rules/SeededDeals.h"

namespace fourdeals {

using deals::Rng;
using namespace tarvu_ddz;
constexpr int kCopies = 8;  // every face eight times in two decks
constexpr int kHandCards = 33;  // 25 dealt and the 8 bottom cards
constexpr int kDealtCards = 25;

// Copy 0..7 of a rank; the jokers have two copies each and no suit code.
inline int cardOf(int rank, int copy) { return rank >= 16 ? rank : (1 + copy % 4) << 8 | rank; }

inline std::vector<int> twoDecks() {
  std::vector<int> d;
  for (int r = 3; r <= 15; ++r)
    for (int c = 0; c < kCopies; ++c) d.push_back(cardOf(r, c));
  for (int c = 0; c < 2; ++c) d.insert(d.end(), {16, 17});
  return d;
}

// Ranks of a random play of one of the four-player shapes.
inline std::vector<int> playRanks(Rng& rng) {
  auto run = [&](int n, int g) {
    int start = rng.between(3, 14 - n + 1);
    std::vector<int> rs;
    for (int r = start; r < start + n; ++r) rs.insert(rs.end(), g, r);
    return rs;
  };
  switch (rng.below(11)) {
    case 0: return {rng.between(3, 17)};
    case 1: return std::vector<int>(2, rng.between(3, 17));
    case 2: return std::vector<int>(3, rng.between(3, 15));
    case 3: {
      int t = rng.between(3, 15), p = rng.between(3, 14);
      if (p >= t) ++p;
      return {t, t, t, p, p};
    }
    case 4: return run(rng.between(5, 12), 1);
    case 5: return run(rng.between(3, 10), 2);
    case 6: return run(rng.between(2, 6), 3);
    case 7: {
      int n = rng.between(2, 4);
      std::vector<int> rs = run(n, 3);
      for (int i = 0; i < n; ++i) {
        int p = rng.between(3, 15);
        rs.insert(rs.end(), {p, p});
      }
      return rs;
    }
    case 8: return std::vector<int>(static_cast<size_t>(rng.between(4, 8)), rng.between(3, 15));
    case 9: return {16, 16, 17, 17};
    default: return {rng.between(3, 6)};  // a low single: many candidates answer it
  }
}

inline std::vector<int> randomPlay(Rng& rng) {
  for (int attempt = 0;; ++attempt) {
    std::vector<int> ranks = playRanks(rng);
    int seen[18] = {};
    std::vector<int> copies[18];
    for (int r = 3; r <= 17; ++r) {
      for (int c = 0; c < (r >= 16 ? 2 : kCopies); ++c) copies[r].push_back(c);
      rng.shuffle(copies[r]);
    }
    std::vector<int> play;
    bool fits = true;
    for (int r : ranks) {
      if (seen[r] >= static_cast<int>(copies[r].size())) fits = false;
      if (fits) play.push_back(cardOf(r, copies[r][seen[r]++]));
    }
    rng.shuffle(play);
    if ((fits && analyseType(play) != Invalid) || attempt > 20) return play;
  }
}

}  // namespace fourdeals
