#pragma once
#include <cstdint>
#include <limits>

// A 64-bit amount where an int is asked for: clamped to the int's range.
inline int clampToInt(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The player's beans as the room lists compare them.
inline int beansForRooms(int64_t beans) { return clampToInt(beans); }
