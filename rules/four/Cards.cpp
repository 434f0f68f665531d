/*
 * Classifies plays of the four-player game and decides which of two beats the other.
 * Cards::analyse sorts the cards, then tests shapes by card count, and the longer trio shapes go
 * to a search over runs of consecutive trios. The shape tests read neighbouring cards and so rely
 * on that sort. compare works only on the resulting type, key and card count, so both plays must
 * be analysed first; its vector form does this on reused copies.
 */
#include "rules/four/Cards.h"

#include <algorithm>

namespace tarvu_ddz {
namespace {

bool sameRank(int a, int b) { return rankOf(a) == rankOf(b); }

// Five cards: a trio and a pair in either order; the key is the trio's rank.
bool readTrioWithPair(const std::vector<int>& s, int& key) {
  if (theSameRank(&s[0], 3) && sameRank(s[3], s[4])) {
    key = static_cast<int>(rankOf(s[0]));
    return true;
  }
  if (sameRank(s[0], s[1]) && theSameRank(&s[2], 3)) {
    key = static_cast<int>(rankOf(s[2]));
    return true;
  }
  return false;
}

}  // namespace

// For up to five cards, a hand that matches nothing leaves type untouched, so type must be Invalid
// before the call; analysedCopy resets it for that reason.
void Cards::analyse() {
  const std::size_t n = cards.size();
  if (n == 0) return;
  tarvu_ddz::sort(cards);
  // The highest rank is the key of every shape without attached cards. Trio shapes overwrite it: 5
  // 5 5 9 9 is keyed by the 5, not the 9.
  key = static_cast<int>(rankOf(cards.back()));
  if (n == 1) {
    type = Single;
    return;
  }
  if (n == 2 || n == 3) {
    if (theSameRank(cards)) type = n == 2 ? Pair : ThreeofaKind;
    return;
  }
  // Bombs are tested before the longer shapes, so six cards of one rank are a bomb and never reach
  // the trio search.
  if (theSameRank(cards) && n <= kMaxBombCards) {
    type = Bomb;
    return;
  }
  if (n == 4) {
    if (isFourJokers(cards.data())) type = FourJokers;
    return;
  }
  if (n == 5) {
    if (readTrioWithPair(cards, key)) {
      type = ThreeofaKindplusaPair;
    } else if (isStraight(cards)) {
      type = Straight;
    }
    return;
  }
  if (isStraight(cards)) {
    type = Straight;
  } else if (n % 2 == 0 && isPairStraight(cards)) {
    type = PairStraight;
  } else {
    analyseThreeofaKindStraight(cards, key, type);
  }
}

namespace {

// A play of the given cards analysed in one of two reused plays, so that
// classifying allocates nothing once they have grown.
const Cards& analysedCopy(const std::vector<int>& cards, int slot) {
  // The returned reference holds only until the next call with the same slot on the same thread.
  // Comparing two hands therefore takes both slots. The caller's vector keeps its order, as only
  // the copy is sorted.
  static thread_local Cards plays[2];
  Cards& play = plays[slot];
  play.cards.assign(cards.begin(), cards.end());
  play.type = Invalid;
  play.key = 0;
  play.analyse();
  return play;
}

}  // namespace

int analyseType(const std::vector<int>& cards) { return analysedCopy(cards, 0).type; }

// Returns 1 when a wins, -1 when b wins, 0 for equal keys and -2 when the two cannot be compared.
int compare(const Cards& a, const Cards& b) {
  if (a.type == Invalid || b.type == Invalid) return -2;
  if (a.type == FourJokers) return 1;
  if (b.type == FourJokers) return -1;
  if (a.type == Bomb && b.type != Bomb) return 1;
  if (b.type == Bomb && a.type != Bomb) return -1;
  if (a.type != b.type) return -2;
  // Size outweighs rank between bombs: five 3s beat four kings. Rank decides only at equal size.
  if (a.type == Bomb && a.cards.size() != b.cards.size()) {
    return a.cards.size() > b.cards.size() ? 1 : -1;
  }
  if (a.cards.size() != b.cards.size()) return -2;
  if (a.key == b.key) return 0;
  return a.key > b.key ? 1 : -1;
}

int compare(const std::vector<int>& a, const std::vector<int>& b) {
  return compare(analysedCopy(a, 0), analysedCopy(b, 1));
}

// A result of -2 counts as not less, so incomparable plays are left where they are.
bool cardsCompare(const Cards& a, const Cards& b) { return compare(a, b) == -1; }

bool cardCompare(int a, int b) { return rankOf(a) < rankOf(b); }

namespace {
// Up to this many elements std::sort is an insertion sort.
constexpr std::size_t kInsertionSorted = 16;
}  // namespace

// The comparison inlined: the same sort, so the same order of equal ranks.
// Short plays by the same insertion, which leaves cards in order untouched.
void sort(std::vector<int>& cards) {
  const std::size_t n = cards.size();
  if (n > kInsertionSorted) {
    std::sort(cards.begin(), cards.end(), [](int a, int b) { return rankOf(a) < rankOf(b); });
    return;
  }
  int* c = cards.data();
  for (std::size_t i = 1; i < n; ++i) {
    if (rankOf(c[i]) >= rankOf(c[i - 1])) continue;
    const int held = c[i];
    std::size_t j = i;
    // The held card passes only strictly higher ranks, so cards of equal rank keep their order.
    for (; j > 0 && rankOf(held) < rankOf(c[j - 1]); --j) c[j] = c[j - 1];
    c[j] = held;
  }
}

void sort(std::vector<Cards>& plays) {
  // Insertion sort: correct and bounded whatever the plays, as cardsCompare
  // is no strict weak order over plays of different types.
  for (std::size_t i = 1; i < plays.size(); ++i) {
    // The move stops at the first neighbour that does not beat the play. Pair 9, single 5, single
    // 3 becomes pair 9, single 3, single 5.
    for (std::size_t j = i; j > 0 && cardsCompare(plays[j], plays[j - 1]); --j) {
      std::swap(plays[j], plays[j - 1]);
    }
  }
}

// Reads four cards, so the caller must have at least that many, sorted with the small jokers
// first.
bool isFourJokers(const int* sorted) {
  return sorted[0] == kSmallJokerCard && sorted[1] == kSmallJokerCard &&
         sorted[2] == kBigJokerCard && sorted[3] == kBigJokerCard;
}

bool theSameRank(const std::vector<int>& cards) { return theSameRank(cards.data(), cards.size()); }

bool theSameRank(const int* cards, std::size_t n) {
  for (std::size_t i = 1; i < n; ++i) {
    if (!sameRank(cards[i], cards[0])) return false;
  }
  return true;
}

bool checkStraightPreCond(const std::vector<int>& cards, std::size_t groupSize,
                          std::size_t leastGroups) {
  const std::size_t n = cards.size();
  if (groupSize == 0 || n == 0 || n % groupSize != 0 || n / groupSize < leastGroups) return false;
  // In sorted cards the two ends bound the rest, so no rank above the ace can be in between.
  return rankOf(cards.front()) <= kRankAce && rankOf(cards.back()) <= kRankAce;
}

bool isStraight(const std::vector<int>& sorted) {
  if (!checkStraightPreCond(sorted, 1, kMinStraightCards)) return false;
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    if (rankOf(sorted[i]) != rankOf(sorted[i - 1]) + 1) return false;
  }
  return true;
}

bool isPairStraight(const std::vector<int>& sorted) {
  if (!checkStraightPreCond(sorted, 2, kMinStraightPairs)) return false;
  for (std::size_t i = 0; i < sorted.size(); i += 2) {
    if (!sameRank(sorted[i], sorted[i + 1])) return false;
    // Each pair must be one rank above the pair before it, so four cards of one rank cannot serve
    // as two steps.
    if (i > 0 && rankOf(sorted[i]) != rankOf(sorted[i - 2]) + 1) return false;
  }
  return true;
}

// Looks from start for a run of consecutive trios, puts its lowest and highest rank in lo and hi,
// and returns where the next search may begin. Both stay 0 when no trio was found. A lone trio at
// the end may be reported with lo equal to hi, which gives the caller no range to try.
std::size_t checkThreeofaKind(std::size_t start, const std::vector<int>& sorted, unsigned& lo,
                              unsigned& hi) {
  lo = hi = 0;
  const std::size_t n = sorted.size();
  if (n < 3) return n;
  std::size_t trios = 0;
  std::size_t i = start;
  while (true) {
    if (i > n - 3) return n;
    const unsigned r = rankOf(sorted[i]);
    if (!theSameRank(&sorted[i], 3)) {
      if (trios >= kMinStraightTrios) return i;
      lo = hi = 0;
      trios = 0;
      ++i;
      continue;
    }
    // The trio is made of the last three cards of its rank.
    while (i < n - 3 && rankOf(sorted[i + 3]) == r) ++i;
    if (trios > 0 && r != hi + 1) {
      // The index still points at the trio after the gap, so the next search can open its run
      // there.
      if (trios >= kMinStraightTrios) return i;
      lo = hi = 0;
      trios = 0;
      continue;  // the same trio opens a new run
    }
    if (trios == 0) lo = r;
    hi = r;
    ++trios;
    // An ace trio closes the run, so no higher rank can extend it.
    if (r > kRankKing) return n;
    i += 3;
  }
}

// Tests whether the whole hand is the trios of ranks a to b, bare or with one pair for each trio.
// Three trios thus need 9 or 15 cards. The key is written before the tests and means something
// only when true is returned.
bool findThreeofaKindStraight(const std::vector<int>& sorted, unsigned a, unsigned b, int& key,
                              int& type) {
  if (b < a) return false;
  key = static_cast<int>(b);
  const std::size_t n = sorted.size();
  const std::size_t trios = b - a + 1;
  if (3 * trios > n) return false;
  const std::size_t rest = n - 3 * trios;
  // The caller takes a and b from a run in which each rank has three cards, so with nothing left
  // over the hand is exactly those trios.
  if (rest == 0) {
    type = ThreeofaKindStraight;
    return true;
  }
  if (rest != 2 * trios) return false;
  static thread_local std::vector<int> attached;  // reused: no allocation once grown
  attached.clear();
  unsigned expected = a;
  for (std::size_t i = 0; i < n;) {
    // Only the first three cards of each expected rank form its trio; further cards of that rank
    // are attached. In 3 3 3 3 3 4 4 4 5 5 the attached pairs are 3 3 and 5 5.
    if (expected <= b && rankOf(sorted[i]) == expected) {
      if (i + 2 >= n || !theSameRank(&sorted[i], 3)) return false;
      ++expected;
      i += 3;
    } else {
      attached.push_back(sorted[i]);
      ++i;
    }
  }
  if (expected <= b || attached.size() != rest) return false;
  for (std::size_t i = 0; i < attached.size(); i += 2) {
    if (!sameRank(attached[i], attached[i + 1])) return false;
  }
  type = ThreeofaKindStraightplusPairs;
  return true;
}

void analyseThreeofaKindStraight(const std::vector<int>& sorted, int& key, int& type) {
  const std::size_t n = sorted.size();
  std::size_t p = 0;
  while (true) {
    unsigned lo = 0;
    unsigned hi = 0;
    const std::size_t next = checkThreeofaKind(p, sorted, lo, hi);
    if (lo == 0) {
      type = Invalid;
      return;
    }
    // Widest ranges first: shrink from the top, then from the bottom.
    for (unsigned s = 0; lo + s < hi - s; ++s) {
      const unsigned low = lo + s;
      const unsigned high = hi - s;
      // Narrower ranges matter when a trio belongs to the attached cards. For 3 3 3 4 4 4 5 5 5 5
      // the run is 3 to 5, which does not fit ten cards, but 3 to 4 leaves four 5s as two pairs,
      // with key 4.
      for (unsigned top = high; top > low; --top) {
        if (findThreeofaKindStraight(sorted, low, top, key, type)) return;
      }
      for (unsigned bottom = low; bottom < high; ++bottom) {
        if (findThreeofaKindStraight(sorted, bottom, high, key, type)) return;
      }
    }
    // Fewer than six remaining cards cannot hold two trios. Testing n first keeps the unsigned
    // subtraction from wrapping.
    if (n < 6 || next > n - 6) {
      type = Invalid;
      return;
    }
    p = next;
  }
}

}  // namespace tarvu_ddz
