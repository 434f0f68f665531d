#include "rules/SearchHand.h"

#include <cstdint>
#include <cstring>

LevelList::LevelList(const CardPool& pool, int wildLevel, int last, int lo, int hi) {
  for (int match = lo; match <= hi; ++match)
    for (int l = last + 1 > 1 ? last + 1 : 1; l <= kLevelBigJoker; ++l)
      if (l != wildLevel && pool.count[l] == match) levels[n++] = static_cast<signed char>(l);
}

bool SearchHand::read(const DdzCard& hand, int wl) {
  n = static_cast<int>(hand.cards.size());
  // A joker level as the wild level: no card can stand for it.
  if (n > kMaxSearchHand || wl == kLevelSmallJoker || wl == kLevelBigJoker) return false;
  cards = hand.cards.data();
  wildLevel = wl;
  // Four bits of count per level, kept in a register; one test for every
  // card at the end (positions written meanwhile are in range whatever the
  // cards hold).
  uint64_t packed = 0, seen = 0;
  bool bad = false;
  for (int i = 0; i < n; ++i) {
    const Card& c = cards[i];
    const int s = c.seq;
    const bool valid = s >= 1 && s <= kCardSeqCount;
    const int l = c.level & (kLevelSlots - 1), shift = 4 * l;
    const uint64_t bit = uint64_t{1} << (valid ? s : 0);
    bad |= !valid || c.isRascal || c.level != plainLevelOf(s) || (seen & bit) != 0;
    seen |= bit;
    level[i] = static_cast<signed char>(l);
    at[i] = static_cast<unsigned char>(i);
    first[l][(packed >> shift) & 3] = static_cast<unsigned char>(i);
    packed += uint64_t{1} << shift;
  }
  if (bad) return false;
  for (int l = 0; l < kLevelSlots; ++l) count[l] = static_cast<signed char>((packed >> (4 * l)) & 15);
  wild = wl >= 1 && wl < kLevelSlots ? count[wl] : 0;
  return true;
}
