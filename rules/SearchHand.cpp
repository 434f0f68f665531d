#include "rules/SearchHand.h"

#include <cstdint>
#include <cstring>

namespace {

// The level of every seq 0..54 (0 for 0).
struct SeqLevels {
  signed char of[kCardSeqCount + 1] = {};
  SeqLevels() {
    for (int s = 1; s <= kCardSeqCount; ++s) of[s] = seqToLevel(s);
  }
};
const SeqLevels kSeqLevels;

}  // namespace

int plainLevelOf(int seq) { return seq >= 1 && seq <= kCardSeqCount ? kSeqLevels.of[seq] : 0; }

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
  // Four bits of count per level, kept in a register.
  uint64_t packed = 0, seen = 0;
  for (int i = 0; i < n; ++i) {
    const Card& c = cards[i];
    const int s = c.seq;
    if (s < 1 || s > kCardSeqCount || c.isRascal || c.level != kSeqLevels.of[s]) return false;
    const uint64_t bit = uint64_t{1} << s;
    if (seen & bit) return false;
    seen |= bit;
    const int l = c.level, shift = 4 * l;
    level[i] = static_cast<signed char>(l);
    at[i] = static_cast<unsigned char>(i);
    first[l][(packed >> shift) & 15] = static_cast<unsigned char>(i);
    packed += uint64_t{1} << shift;
  }
  for (int l = 0; l < kLevelSlots; ++l) count[l] = static_cast<signed char>((packed >> (4 * l)) & 15);
  wild = wl >= 1 && wl < kLevelSlots ? count[wl] : 0;
  return true;
}
