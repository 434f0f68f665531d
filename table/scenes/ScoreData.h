#pragma once
#include <cstdint>
#include <limits>

// The score breakdown of a hand: the five parts of the round's multiple and
// whether the player is the landlord (2) or not (1).
struct ScoreData {
  int32_t brightMultiple = 1;
  int32_t callRobMultiple = 1;
  int32_t bottomMultiple = 1;
  int32_t bombMultiple = 1;
  int32_t springMultiple = 1;
  int32_t lordFactor = 1;

  // The product of the five parts; stops at the largest int64 rather than
  // overflow on values a server made up.
  int64_t product() const { return times(times(times(times(brightMultiple, callRobMultiple), bottomMultiple), bombMultiple), springMultiple); }
  int64_t total() const { return times(product(), lordFactor); }

  static int64_t times(int64_t a, int64_t b) {
    int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) {
      return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return out;
  }
};
