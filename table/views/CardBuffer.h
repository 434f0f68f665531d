#pragma once
// Card buffers of the views: a count from outside is read as none when it is
// 0 or less (or there are no cards) and cut to the buffer's size.
#include <algorithm>

#include "rules/LizeCore.h"

// The bottom cards of a four-player table.
constexpr int kMaxBackCards = 8;

inline int cardCount(const void* cards, int n, int max = kMaxTableCards) {
  if (cards == nullptr || n <= 0) return 0;
  return std::min(n, max);
}

// The wild level the views keep: 1..13, else none.
inline signed char viewWildLevel(int level) { return static_cast<signed char>(LizeCore::wildLevelOf(level)); }
