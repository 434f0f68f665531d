/*
 * Advances a wrapping 64-bit counter and scrambles it into each output, so equal seeds give equal
 * sequences.
 */
#include "tools/fakeserver/SeededRandom.h"

namespace fake {

uint64_t SeededRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// For n 0 nothing is drawn, so the sequence does not move.
uint32_t SeededRandom::below(uint32_t n) { return n ? static_cast<uint32_t>(next() % n) : 0; }

}  // namespace fake
