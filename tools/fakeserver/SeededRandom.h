#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace fake {

// A small generator whose sequence depends on the seed alone (splitmix64),
// so a seed replays the same deal on every machine.
class SeededRandom {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}

  uint64_t next();
  // A value in [0, n); 0 when n is 0.
  uint32_t below(uint32_t n);
  // Fisher-Yates with this generator.
  template <typename T>
  void shuffle(std::vector<T>& values) {
    for (std::size_t i = values.size(); i > 1; --i) std::swap(values[i - 1], values[below(static_cast<uint32_t>(i))]);
  }

 private:
  uint64_t state_;
};

}  // namespace fake
