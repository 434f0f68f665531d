#include "rules/SearchHand.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

LevelList::LevelList(const CardPool& pool, int wildLevel, int last, int lo, int hi) {
  for (int match = lo; match <= hi; ++match)
    for (int l = last + 1 > 1 ? last + 1 : 1; l <= kLevelBigJoker; ++l)
      if (l != wildLevel && pool.count[l] == match) levels[n++] = static_cast<signed char>(l);
}

// Cards compare as bytes: every field is one byte, with no padding between.
static_assert(std::has_unique_object_representations_v<Card>);

bool SearchHand::sameAsRead(const DdzCard& hand, int wl) const {
  // An empty hand's cards may be no pointer at all.
  return readGood_ && wl == wildLevel && static_cast<int>(hand.cards.size()) == n &&
         (n == 0 || std::memcmp(copy_, hand.cards.data(), sizeof(Card) * static_cast<size_t>(n)) == 0);
}

bool SearchHand::read(const DdzCard& hand, int wl) {
  if (sameAsRead(hand, wl)) return true;
  readGood_ = false;
  n = static_cast<int>(hand.cards.size());
  // A joker level as the wild level: no card can stand for it.
  if (n > kMaxSearchHand || wl == kLevelSmallJoker || wl == kLevelBigJoker) return false;
  std::copy(hand.cards.begin(), hand.cards.end(), copy_);
  cards = copy_;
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
  readGood_ = true;
  return true;
}
