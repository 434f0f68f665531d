#pragma once
#include <cmath>

namespace eng {

// A percentage clamped to 0..100; a value that is not a number counts as 0.
inline float clampPercent(float percent) {
  if (std::isnan(percent) || percent < 0.f) return 0.f;
  return percent > 100.f ? 100.f : percent;
}

}  // namespace eng
