/*
 * Packs four item offsets into one negative number and splits it again. Offsets count from a
 * family's default id, and the two functions undo each other because every offset is held below
 * its field's limit.
 */
#include "table/scenes/DressUp.h"

#include "app/state/AppGlobals.h"

namespace {

constexpr int64_t kPokeWeight = 1000000;
constexpr int64_t kHeadWeight = 10000;
constexpr int64_t kClockWeight = 100;
// Offsets within a family: 200 ids each; the packing gives the last three
// fields two decimal digits.
constexpr int kFamilySize = 200;
constexpr int kFieldLimit = 100;

bool offsetIn(int id, int base, int limit, int& offset) {
  offset = id - base;
  return offset >= 0 && offset < limit;
}

}  // namespace

bool packDressUp(const DressUp& items, int32_t& packed) {
  int poke = 0;
  int head = 0;
  int clock = 0;
  int bubble = 0;
  if (!offsetIn(items.poke, kDefaultPoke, kFamilySize, poke) || !offsetIn(items.head, kDefaultHead, kFieldLimit, head) ||
      !offsetIn(items.clock, kDefaultClock, kFieldLimit, clock) ||
      !offsetIn(items.bubble, kDefaultBubble, kFieldLimit, bubble)) {
    return false;
  }
  // Offsets 3, 1, 2 and 4 give -3010204. The largest sum, 199999999, fits an int32.
  packed = static_cast<int32_t>(-(poke * kPokeWeight + head * kHeadWeight + clock * kClockWeight + bubble));
  return true;
}

bool unpackDressUp(int32_t packed, DressUp& out) {
  if (packed >= 0) return false;
  // In 64 bits: the lowest int32 has no 32-bit negation.
  const int64_t v = -static_cast<int64_t>(packed);
  // For -3010204, v / 1000000 is 3; the remainders then give 1, 2 and 4.
  const int64_t poke = v / kPokeWeight;
  // Tested before out is written. The other fields cannot pass 99 after their remainders.
  if (poke >= kFamilySize) return false;
  out.poke = kDefaultPoke + static_cast<int>(poke);
  out.head = kDefaultHead + static_cast<int>(v % kPokeWeight / kHeadWeight);
  out.clock = kDefaultClock + static_cast<int>(v % kHeadWeight / kClockWeight);
  out.bubble = kDefaultBubble + static_cast<int>(v % kClockWeight);
  return true;
}
