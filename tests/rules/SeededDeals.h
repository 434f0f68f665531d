#pragma once
// Seeded deals of the three-player rules: hands (classic and laizi, with a
// given number of wild cards) and random legal plays, the inputs of the
// recorded hint lists and of the rules benchmarks.
#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "rules/DdzCard.h"

namespace deals {

constexpr int kHandCards = 20;
constexpr int kDealtCards = 17;
using T = DdzCardType::Value;

// A Mersenne twister with its own draws, so that the deals are the same on
// every standard library.
class Rng {
 public:
  explicit Rng(uint32_t seed) : mt_(seed) {}
  // 0..n-1 (n > 0).
  int below(int n) { return static_cast<int>(mt_() % static_cast<uint32_t>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(below(static_cast<int>(i)))]);
  }

 private:
  std::mt19937 mt_;
};

inline Card card(int seq) {
  Card c;
  c.fromSeq(seq);
  return c;
}

// A card of a level in suit block 0..3 (the jokers have one card each).
inline int seqOf(int level, int block) {
  if (level == kLevelSmallJoker) return kSmallJokerSeq;
  if (level == kLevelBigJoker) return kBigJokerSeq;
  return block * 13 + levelToNumber(level);
}

inline std::vector<int> deck() {
  std::vector<int> d;
  for (int s = 1; s <= kCardSeqCount; ++s) d.push_back(s);
  return d;
}

// A hand of n cards holding exactly w cards of the wild level (any number
// when the wild level is 0), in dealt (random) order.
inline DdzCard dealHand(Rng& rng, int n, int wildLevel, int w) {
  std::vector<int> natural, wild;
  for (int s : deck()) (wildLevel > 0 && seqToLevel(s) == wildLevel ? wild : natural).push_back(s);
  rng.shuffle(natural);
  rng.shuffle(wild);
  w = wildLevel == 0 ? 0 : std::min(w, n);
  std::vector<int> seqs(natural.begin(), natural.begin() + (n - w));
  seqs.insert(seqs.end(), wild.begin(), wild.begin() + w);
  rng.shuffle(seqs);
  DdzCard h;
  for (int s : seqs) h.addCard(card(s));
  return h;
}

// A late hand of a few trios and fours with a few other cards, against
// which the trio searches must look past their first windows.
inline DdzCard denseHand(Rng& rng, int wildLevel, int w) {
  // Groups on mostly consecutive levels, then the other levels in random order.
  std::vector<int> levels, others;
  for (int l = rng.between(1, 8); l <= kChainTopLevel; ++l)
    if (l != wildLevel) (rng.chance(75) ? levels : others).push_back(l);
  for (int l = 1; l <= kLevelTwo; ++l)
    if (l != wildLevel && std::count(levels.begin(), levels.end(), l) == 0 &&
        std::count(others.begin(), others.end(), l) == 0)
      others.push_back(l);
  rng.shuffle(others);
  int groups = std::min(rng.between(2, 5), static_cast<int>(levels.size())), singles = rng.between(0, 3);
  levels.resize(static_cast<size_t>(groups));
  levels.insert(levels.end(), others.begin(), others.end());
  std::vector<int> seqs;
  for (int g = 0; g < groups + singles; ++g) {
    std::vector<int> blocks{0, 1, 2, 3};
    rng.shuffle(blocks);
    int n = g < groups ? rng.between(3, 4) : 1;
    for (int k = 0; k < n; ++k) seqs.push_back(seqOf(levels[g], blocks[k]));
  }
  std::vector<int> blocks{0, 1, 2, 3};
  rng.shuffle(blocks);
  for (int k = 0; k < (wildLevel ? w : 0); ++k) seqs.push_back(seqOf(wildLevel, blocks[k]));
  rng.shuffle(seqs);
  DdzCard h;
  for (int s : seqs) h.addCard(card(s));
  return h;
}

inline int handSize(Rng& rng) {
  int pick = rng.below(10);
  return pick < 4 ? kHandCards : pick < 7 ? kDealtCards : rng.between(1, kHandCards);
}

// Levels of a random play of one of the classic shapes (shape 0..14, -1 any).
inline std::vector<int> playLevels(Rng& rng, int shape) {
  auto other = [&](const std::vector<int>& used, int top) {
    for (;;) {
      int l = rng.between(1, top);
      if (std::count(used.begin(), used.end(), l) == 0) return l;
    }
  };
  auto chain = [&](int n, int g) {
    // Half of the chains start low, so that many hands can answer them.
    int highest = kChainTopLevel - n + 1;
    int start = rng.chance(50) ? rng.between(1, std::min(3, highest)) : rng.between(1, highest);
    std::vector<int> ls;
    for (int l = start; l < start + n; ++l) ls.insert(ls.end(), g, l);
    return ls;
  };
  auto wings = [&](std::vector<int> ls, int n, int size) {
    std::vector<int> used = ls;
    for (int i = 0; i < n; ++i) {
      int l = other(used, size == 1 ? kLevelBigJoker : kLevelTwo);
      ls.insert(ls.end(), size, l);
      used.push_back(l);
    }
    return ls;
  };
  switch (shape >= 0 ? shape : rng.below(15)) {
    case 0: return {rng.between(1, kLevelBigJoker)};
    case 1: return std::vector<int>(2, rng.between(1, kLevelTwo));
    case 2: return std::vector<int>(3, rng.between(1, kLevelTwo));
    case 3: return wings(std::vector<int>(3, rng.between(1, kLevelTwo)), 1, 1);
    case 4: return wings(std::vector<int>(3, rng.between(1, kLevelTwo)), 1, 2);
    case 5: return chain(rng.between(5, 12), 1);
    case 6: return chain(rng.between(3, 10), 2);
    case 7: return chain(rng.between(2, 6), 3);
    case 8: {
      int n = rng.between(2, 5);
      return wings(chain(n, 3), n, 1);
    }
    case 9: {
      int n = rng.between(2, 4);
      return wings(chain(n, 3), n, 2);
    }
    case 10: return wings(std::vector<int>(4, rng.between(1, kLevelTwo)), rng.chance(50) ? 2 : 1, rng.chance(50) ? 1 : 2);
    case 11: return wings(std::vector<int>(4, rng.between(1, kLevelTwo)), 2, 2);
    case 12: return std::vector<int>(4, rng.between(1, kLevelTwo));
    case 13: return {kLevelSmallJoker, kLevelBigJoker};
    default: {
      // A low single or pair: many candidates answer it.
      int l = rng.between(1, 4);
      return std::vector<int>(rng.chance(50) ? 1 : 2, l);
    }
  }
}

// A random legal play; at a laizi table some of its cards may be wild cards
// standing for the cards they replace, as the server announces them.
inline DdzCard randomPlay(Rng& rng, int wildLevel, int shape = -1) {
  for (int attempt = 0;; ++attempt) {
    std::vector<int> levels = playLevels(rng, shape);
    int counts[kLevelSlots] = {};
    for (int l : levels) ++counts[l];
    if (std::any_of(levels.begin(), levels.end(), [&](int l) { return counts[l] > (l >= kLevelSmallJoker ? 1 : 4); }))
      continue;
    std::vector<bool> replaced(levels.size(), false);
    if (wildLevel > 0 && rng.chance(45)) {
      int spare = 4 - counts[wildLevel];
      int want = rng.between(1, 3);
      std::vector<size_t> at;
      for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] != wildLevel && levels[i] <= kLevelTwo) at.push_back(i);
      rng.shuffle(at);
      for (size_t k = 0; k < at.size() && want > 0 && spare > 0; ++k, --want, --spare) replaced[at[k]] = true;
    }
    int blocks[kLevelSlots][4];
    int next[kLevelSlots] = {};
    for (int l = 1; l < kLevelSlots; ++l) {
      std::vector<int> b{0, 1, 2, 3};
      rng.shuffle(b);
      std::copy(b.begin(), b.end(), blocks[l]);
    }
    DdzCard play;
    for (size_t i = 0; i < levels.size(); ++i) {
      int l = replaced[i] ? wildLevel : levels[i];
      Card c = card(seqOf(l, blocks[l][next[l]++]));
      if (replaced[i]) {
        c.isRascal = true;
        c.replaceLevel = static_cast<signed char>(levels[i]);
      }
      play.addCard(c, false);
    }
    rng.shuffle(play.cards);
    DdzCard probe = play;
    if (DdzCard::calcCardTypeRascal(probe, wildLevel) != T::None || attempt > 20) return play;
  }
}

}  // namespace deals
