#include "rules/DDZCardRule.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

const CardByte DDZCardRule::m_cbCardData[kCardSeqCount] = {
    0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
    0x4E, 0x4F,
};

const CardSeq DDZCardRule::m_cbCardDataOld[kCardSeqCount] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
    19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
    37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
};

namespace {

constexpr int kAceValue = 14;
constexpr int kMaxSearchSteps = 1001;

// The logic value of every byte, indexed by the byte taken as unsigned.
struct LogicValues {
  signed char of[256];
  LogicValues() {
    for (int u = 0; u < 256; ++u) of[u] = byteToLogicValue(static_cast<signed char>(u));
  }
};
const LogicValues kLogic;

int logicOf(CardByte b) { return kLogic.of[static_cast<unsigned char>(b)]; }

// Highest value first, equal values by byte highest first: the order is
// strict between any two different bytes, so the result does not depend
// on the sort. Keys hold the value, then the byte in unsigned order.
void insertionSortDesc(CardByte* cards, int n) {
  uint16_t key[kMaxRuleCards];
  for (int i = 0; i < n; ++i) {
    uint16_t k = static_cast<uint16_t>(logicOf(cards[i]) << 8 | (static_cast<unsigned char>(cards[i]) ^ 0x80));
    int j = i;
    for (; j > 0 && key[j - 1] < k; --j) key[j] = key[j - 1];
    key[j] = k;
  }
  for (int i = 0; i < n; ++i) cards[i] = static_cast<CardByte>((key[i] & 0xFF) ^ 0x80);
}

// Distinct valid cards differ, within one value, in their suit block only:
// a set of bits keyed by value and block gives the order at once. Other
// arrays take the insertion sort.
void sortDesc(CardByte* cards, int n) {
  constexpr int kKeys = 18 * 8;
  uint64_t bits[(kKeys + 63) / 64] = {};
  CardByte byKey[kKeys];
  for (int i = 0; i < n; ++i) {
    const CardByte b = cards[i];
    const int v = logicOf(b);
    const int k = v * 8 + (static_cast<unsigned char>(b) >> 4);
    if (v == 0 || k >= kKeys || (bits[k >> 6] >> (k & 63) & 1)) return insertionSortDesc(cards, n);
    bits[k >> 6] |= uint64_t{1} << (k & 63);
    byKey[k] = b;
  }
  int out = 0;
  for (int w = (kKeys + 63) / 64 - 1; w >= 0; --w)
    for (uint64_t word = bits[w]; word != 0;) {
      const int top = 63 - __builtin_clzll(word);
      cards[out++] = byKey[w * 64 + top];
      word &= ~(uint64_t{1} << top);
    }
}

// Consecutive descending values from v, each group of size g, no other cards.
bool consecutiveGroups(const CardByte* groups, int count, int g, int maxTop) {
  if (count <= 0) return false;
  int top = logicOf(groups[0]);
  if (top > maxTop) return false;
  for (int i = 1; i < count; ++i)
    if (logicOf(groups[i * g]) != top - i) return false;
  return true;
}

// The groups of a sorted card array as tagAnalyseResult holds them; only
// the groups found are written.
struct Groups {
  signed char fourCount, threeCount, doubleCount, singleCount;
  CardByte fourCards[kMaxRuleCards], threeCards[kMaxRuleCards], doubleCards[kMaxRuleCards],
      singleCards[kMaxRuleCards];
};

template <class Out>
void analyseGroups(const CardByte* cards, int count, Out& out) {
  out.fourCount = out.threeCount = out.doubleCount = out.singleCount = 0;
  int n = std::min(count, kMaxRuleCards);
  for (int i = 0; i < n;) {
    int v = logicOf(cards[i]), run = 1;
    while (i + run < n && logicOf(cards[i + run]) == v) ++run;
    CardByte* dst = nullptr;
    signed char* cnt = nullptr;
    switch (run) {
      case 1: dst = out.singleCards; cnt = &out.singleCount; break;
      case 2: dst = out.doubleCards; cnt = &out.doubleCount; break;
      case 3: dst = out.threeCards; cnt = &out.threeCount; break;
      case 4: dst = out.fourCards; cnt = &out.fourCount; break;
      default: break;
    }
    if (dst) {
      std::memcpy(dst + *cnt * run, cards + i, static_cast<size_t>(run));
      ++*cnt;
    }
    i += run;
  }
}

// Values of the trio groups of an analysis, highest first.
struct TrioValues {
  int v[kMaxRuleCards / 3 + 1];
  size_t n = 0;
  explicit TrioValues(const Groups& a) {
    for (int i = 0; i < a.threeCount; ++i) v[n++] = logicOf(a.threeCards[i * 3]);
  }
  bool runOf(size_t from, size_t len) const {
    if (from + len > n || v[from] > kAceValue) return false;
    for (size_t i = from + 1; i < from + len; ++i)
      if (v[i] != v[i - 1] - 1) return false;
    return true;
  }
};

// A card array sorted highest first with the value of each card and its
// runs of equal values (lowest value first), the form every search works
// on. Removing cards keeps the runs up to date.
struct Sorted {
  CardByte c[kMaxRuleCards];
  signed char v[kMaxRuleCards];
  int n = 0;
  signed char runStart[kMaxRuleCards];
  signed char runLen[kMaxRuleCards];
  int runs = 0;

  Sorted() = default;
  // Copies only the cards and runs in use.
  Sorted(const Sorted& o) { *this = o; }
  Sorted& operator=(const Sorted& o) {
    n = o.n;
    runs = o.runs;
    std::memcpy(c, o.c, static_cast<size_t>(n));
    std::memcpy(v, o.v, static_cast<size_t>(n));
    std::memcpy(runStart, o.runStart, static_cast<size_t>(runs));
    std::memcpy(runLen, o.runLen, static_cast<size_t>(runs));
    return *this;
  }
  Sorted(const DDZCardRule& rule, const CardByte* src, int count) {
    n = std::clamp(count, 0, kMaxRuleCards);
    if (n > 0) std::memcpy(c, src, static_cast<size_t>(n));
    rule.sortCardList(c, n, 0);
    for (int i = 0; i < n; ++i) v[i] = static_cast<signed char>(logicOf(c[i]));
    buildRuns();
  }
  void buildRuns() {
    runs = 0;
    for (int e = n - 1; e >= 0;) {
      int s = e;
      while (s > 0 && v[s - 1] == v[e]) --s;
      runStart[runs] = static_cast<signed char>(s);
      runLen[runs++] = static_cast<signed char>(e - s + 1);
      e = s - 1;
    }
  }
  void removeAt(int i) {
    std::memmove(c + i, c + i + 1, static_cast<size_t>(n - i - 1));
    std::memmove(v + i, v + i + 1, static_cast<size_t>(n - i - 1));
    --n;
    for (int r = 0; r < runs; ++r) {
      if (runStart[r] > i) {
        --runStart[r];
      } else if (runStart[r] + runLen[r] > i && --runLen[r] == 0) {
        std::memmove(runStart + r, runStart + r + 1, static_cast<size_t>(runs - r - 1));
        std::memmove(runLen + r, runLen + r + 1, static_cast<size_t>(runs - r - 1));
        --runs;
        --r;
      }
    }
  }
  void removeByte(CardByte b) {
    for (int i = 0; i < n; ++i)
      if (c[i] == b) {
        removeAt(i);
        return;
      }
  }
  void removeValue(int value) {
    int k = 0;
    for (int i = 0; i < n; ++i)
      if (v[i] != value) {
        c[k] = c[i];
        v[k++] = v[i];
      }
    n = k;
    buildRuns();
  }
};

// Cards sorted once and kept while the same cards are asked again (a
// player's taps on one selection, the same turn to beat).
class SortedOnce {
 public:
  const Sorted& of(const DDZCardRule& rule, const CardByte* cards, int count) {
    const int n = std::clamp(count, 0, kMaxRuleCards);
    if (n != n_ || (n > 0 && std::memcmp(cards_, cards, static_cast<size_t>(n)) != 0)) {
      sorted_ = Sorted(rule, cards, n);
      if (n > 0) std::memcpy(cards_, cards, static_cast<size_t>(n));
      n_ = n;
    }
    return sorted_;
  }

 private:
  CardByte cards_[kMaxRuleCards];
  int n_ = -1;
  Sorted sorted_;
};

// Candidate face keys seen so far: open addressing over a power of two
// larger than twice the most candidates. Slots of an older generation
// count as empty, so a new set costs no clearing.
class KeySet {
 public:
  void reset() {
    if (++generation_ == 0) {
      std::fill(stamps_, stamps_ + kSize, 0u);
      generation_ = 1;
    }
  }
  bool insert(uint64_t key) {
    for (size_t i = hash(key);; i = (i + 1) & (kSize - 1)) {
      if (stamps_[i] != generation_) {
        stamps_[i] = generation_;
        slots_[i] = key;
        return true;
      }
      if (slots_[i] == key) return false;
    }
  }

 private:
  static constexpr size_t kSize = 512;
  static size_t hash(uint64_t k) { return static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> 55); }
  uint64_t slots_[kSize];
  uint32_t stamps_[kSize] = {};
  uint32_t generation_ = 0;
};

// What a search needs of the turn: its type, size and deciding value.
struct Turn {
  int type = RuleCardType::Invalid;
  int n = 0;
  int value = 0;
  int k = 0;  // trios of a trio type
};

// The top of the chain of k trios of a sorted turn (a turn may hold a
// further trio as wings); the first trio's value when none fits.
int turnTrioTop(const Sorted& t, int k) {
  int first = 0;
  for (int i = 0; i + 2 < t.n; ++i) {
    int v = t.v[i];
    if (t.v[i + 1] != v || t.v[i + 2] != v) continue;
    if (first == 0) first = v;
    int found = 1;
    for (int j = i + 3; j + 2 < t.n && found < k; ++j)
      if (t.v[j] == v - found && t.v[j + 1] == v - found && t.v[j + 2] == v - found) {
        ++found;
        j += 2;
      }
    if (found >= k) return v;
  }
  return first;
}

Turn readTurn(const DDZCardRule& rule, const Sorted& t) {
  Turn r;
  r.type = rule.getCardType(t.c, t.n);
  r.n = t.n;
  r.value = t.n > 0 ? t.v[0] : 0;
  int per = r.type == RuleCardType::TrioChain ? 3 : r.type == RuleCardType::TrioWithSolo ? 4
          : r.type == RuleCardType::TrioWithPair ? 5 : 0;
  if (per > 0) {
    r.k = std::max(1, t.n / per);
    r.value = turnTrioTop(t, r.k);
  }
  return r;
}

// The cards, with the rest of the result cleared.
void setResult(tagOutCardResult& out, const CardByte* cards, int n) {
  out.cardCount = static_cast<signed char>(n);
  if (n > 0) std::memcpy(out.resultCards, cards, static_cast<size_t>(n));
  std::memset(out.resultCards + n, 0, static_cast<size_t>(kMaxRuleCards - n));
}

// From index i downward, `groups` groups of g adjacent cards of the values
// w, w - 1, ...; returns the cards taken, 0 when the
// chain is incomplete.
int collectChain(const Sorted& h, int i, int groups, int g, CardByte* dst) {
  int target = h.v[i], got = 0, out = 0;
  for (int j = i; j < h.n && got < groups;) {
    if (h.v[j] > target) {
      ++j;
      continue;
    }
    if (h.v[j] < target || j + g > h.n) return 0;
    for (int x = 1; x < g; ++x)
      if (h.v[j + x] != target) return 0;
    for (int x = 0; x < g; ++x) dst[out++] = h.c[j + x];
    j += g;
    --target;
    ++got;
  }
  return got == groups ? out : 0;
}

// Wings from the hand without a chain (the runs top - k + 1 .. top of
// runs), lowest group first: g = 1 one card at a time from the singles,
// pairs, trios and fours; g = 2 two cards of each pair, trio and four. The
// chain took the lowest three cards of its top run and the highest three of
// the others.
// lastRun is set to the run of the last wing when that run is no chain run
// (-1 otherwise).
bool takeWings(const Sorted& h, int top, int k, int g, int need, CardByte* dst, int& lastRun) {
  int got = 0;
  for (int size = g; size <= 4 && got < need; ++size)
    for (int r = 0; r < h.runs && got < need; ++r) {
      bool inChain = r <= top && r > top - k;
      int len = h.runLen[r] - (inChain ? 3 : 0);
      if (len != size) continue;
      lastRun = inChain ? -1 : r;
      const CardByte* grp = h.c + h.runStart[r] + (inChain && r != top ? 3 : 0);
      if (g == 1) {
        for (int x = 0; x < size && got < need; ++x) dst[got++] = grp[x];
      } else {
        dst[got++] = grp[0];
        dst[got++] = grp[1];
      }
    }
  return got == need;
}

bool isBombOrNuke(const tagOutCardResult& r) {
  if (r.cardCount == 2)
    return (r.resultCards[0] == kSmallJokerByte && r.resultCards[1] == kBigJokerByte) ||
           (r.resultCards[0] == kBigJokerByte && r.resultCards[1] == kSmallJokerByte);
  if (r.cardCount != 4) return false;
  for (int i = 1; i < 4; ++i)
    if ((r.resultCards[i] & 15) != (r.resultCards[0] & 15)) return false;
  return true;
}

// Face counts of a candidate packed exactly, 3 bits per face; false when a
// face repeats more than 7 times (a repeated card byte).
bool faceKey(const tagOutCardResult& r, uint64_t& key) {
  int counts[16] = {};
  for (int i = 0; i < r.cardCount; ++i)
    if (++counts[r.resultCards[i] & 15] > 7) return false;
  key = 0;
  for (int f = 0; f < 16; ++f) key |= static_cast<uint64_t>(counts[f]) << (3 * f);
  return true;
}

// With one trio, a wing taken from a group of s cards leaves that group the
// only one of its size class, so the next searches take the same trio with
// wings of the same face (repeats, never listed) until the group is down to
// one card (pair wings) or gone (single wings). Removes those cards at once.
void skipRepeats(Sorted& work, int run, int g) {
  const int start = work.runStart[run];
  const int keep = g == 2 ? 1 : 0;
  for (int i = work.runStart[run] + work.runLen[run] - 1; i >= start + keep; --i) work.removeAt(i);
}

bool searchBombIn(const Sorted& h, const Turn& t, tagOutCardResult& out) {
  out.cardCount = 0;
  // Nothing beats the nuke.
  if (t.type == RuleCardType::Nuke || h.n < 2) return false;
  if (h.n >= 4) {
    int v = t.type == RuleCardType::Bomb ? t.value : 0;
    for (int i = h.n - 1; i >= 3; --i) {
      int w = h.v[i];
      if (w > v && h.v[i - 1] == w && h.v[i - 2] == w && h.v[i - 3] == w) {
        setResult(out, h.c + i - 3, 4);
        return true;
      }
    }
  }
  if (h.c[0] == kBigJokerByte && h.c[1] == kSmallJokerByte) {
    setResult(out, h.c, 2);
    return true;
  }
  return false;
}

// wingRun: the run the last wing came from, when it is no chain run.
bool searchNoBombIn(const Sorted& h, const Turn& t, tagOutCardResult& out, int* wingRun = nullptr) {
  using namespace RuleCardType;
  out.cardCount = 0;
  if (wingRun) *wingRun = -1;
  if (h.n == 0) return false;
  CardByte pick[kMaxRuleCards];
  switch (t.type) {
    case Invalid: {
      int first = h.n - 1;
      while (first > 0 && h.v[first - 1] == h.v[h.n - 1]) --first;
      setResult(out, h.c + first, h.n - first);
      return true;
    }
    case Solo:
    case Pair:
    case Trio: {
      for (int size = t.n; size <= 4; ++size)
        for (int r = 0; r < h.runs; ++r) {
          const int s = h.runStart[r];
          if (h.runLen[r] == size && h.v[s] > t.value) {
            setResult(out, h.c + s, t.n);
            return true;
          }
        }
      return false;
    }
    case SoloChain:
    case PairChain: {
      const int g = t.type == SoloChain ? 1 : 2;
      for (int i = h.n - t.n; i >= 0; --i) {
        if (h.v[i] > kAceValue) return false;
        if (h.v[i] <= t.value) continue;
        int got = collectChain(h, i, t.n / g, g, pick);
        if (got == t.n) {
          setResult(out, pick, got);
          return true;
        }
      }
      return false;
    }
    case TrioChain:
    case TrioWithSolo:
    case TrioWithPair: {
      // Tops lowest first; within a run of a value the first index that can
      // give three cards is its third card from the low end, and any other
      // index of the run leaves a rest of the same faces.
      const int chainCards = 3 * t.k;
      for (int r = 0; r < h.runs; ++r) {
        const int w = h.v[h.runStart[r]];
        if (t.k > 1 && w > kAceValue) return false;
        const int i = h.runStart[r] + h.runLen[r] - 3;
        if (w <= t.value || h.runLen[r] < 3 || i > h.n - chainCards) continue;
        int got = collectChain(h, i, t.k, 3, pick);
        if (got != chainCards) continue;
        int need = t.n - chainCards, lastRun = -1;
        if (need > 0 && !takeWings(h, r, t.k, t.type == TrioWithPair ? 2 : 1, need, pick + got, lastRun))
          continue;
        if (wingRun) *wingRun = lastRun;
        setResult(out, pick, t.n);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}
}  // namespace

CardLogicValue DDZCardRule::getCardLogicValue(CardByte card) { return static_cast<CardLogicValue>(logicOf(card)); }
bool DDZCardRule::isValidCard(CardByte card) { return isValidCardByte(card); }
CardByte DDZCardRule::convertOldToNewData(CardSeq seq) { return seqToByte(seq); }
CardSeq DDZCardRule::convertNewToOldData(CardByte card) { return byteToSeq(card); }

void DDZCardRule::convertOldToNew(CardByte* cards, int count) const {
  for (int i = 0; i < std::min(count, kMaxRuleCards); ++i) cards[i] = convertOldToNewData(cards[i]);
}

void DDZCardRule::convertNewToOld(CardByte* cards, int count) const {
  for (int i = 0; i < std::min(count, kMaxRuleCards); ++i) cards[i] = convertNewToOldData(cards[i]);
}

void DDZCardRule::sortCardList(CardByte* cards, int count, int mode) const {
  int n = std::min(count, kMaxRuleCards);
  if (n <= 0) return;
  sortDesc(cards, n);
  if (mode != 1) return;
  tagAnalyseResult a;
  analysebCardData(cards, n, a);
  int k = 0;
  auto put = [&](const CardByte* src, int cnt) {
    std::memcpy(cards + k, src, static_cast<size_t>(cnt));
    k += cnt;
  };
  put(a.fourCards, a.fourCount * 4);
  put(a.threeCards, a.threeCount * 3);
  put(a.doubleCards, a.doubleCount * 2);
  put(a.singleCards, a.singleCount);
}

void DDZCardRule::analysebCardData(const CardByte* cards, int count, tagAnalyseResult& out) const {
  out = tagAnalyseResult();
  analyseGroups(cards, count, out);
}

int DDZCardRule::getCardType(const CardByte* cards, int count) const {
  using namespace RuleCardType;
  if (count <= 0 || count > kMaxRuleCards) return Invalid;
  if (count == 1) return Solo;
  if (count == 2) {
    if ((cards[0] == kBigJokerByte && cards[1] == kSmallJokerByte) ||
        (cards[0] == kSmallJokerByte && cards[1] == kBigJokerByte))
      return Nuke;
    return getCardLogicValue(cards[0]) == getCardLogicValue(cards[1]) ? Pair : Invalid;
  }
  Groups a;
  analyseGroups(cards, count, a);
  if (a.fourCount == 1) {
    if (count == 4) return Bomb;
    if (count == 6 && (a.singleCount == 2 || a.doubleCount == 1)) return FourWith2Solo;
    if (count == 8 && a.doubleCount == 2) return FourWith2Pair;
    if (count == 8 && a.threeCount == 1) {
      int four = getCardLogicValue(a.fourCards[0]), trio = getCardLogicValue(a.threeCards[0]);
      if ((four - trio == 1 || trio - four == 1) && std::max(four, trio) <= kAceValue) return TrioWithSolo;
    }
    return Invalid;
  }
  if (a.fourCount > 1) return Invalid;
  if (a.threeCount == 0) {
    if (a.doubleCount >= 3 && a.singleCount == 0 && a.doubleCount * 2 == count &&
        consecutiveGroups(a.doubleCards, a.doubleCount, 2, kAceValue))
      return PairChain;
    if (a.singleCount == count && count >= 5 && consecutiveGroups(cards, count, 1, kAceValue)) return SoloChain;
    return Invalid;
  }
  if (a.threeCount == 1) {
    if (count == 3) return Trio;
    if (count == 4) return TrioWithSolo;
    if (count == 5 && a.doubleCount == 1) return TrioWithPair;
    return Invalid;
  }
  // Two or more trios: a chain of them, or a chain with one trio as wings.
  const int t = a.threeCount;
  const TrioValues trios(a);
  // The highest trio is at most an A and the lowest two are adjacent.
  if (trios.v[0] > kAceValue || trios.v[t - 2] - trios.v[t - 1] != 1) return Invalid;
  bool all = trios.runOf(0, t);
  if (all && count == 3 * t) return TrioChain;
  if (all && count == 4 * t) return TrioWithSolo;
  if (all && count == 5 * t && a.doubleCount == t) return TrioWithPair;
  // The lowest trios as the chain, the highest one among the wings.
  if (count == 4 * t - 4 && trios.runOf(1, t - 1)) return TrioWithSolo;
  return Invalid;
}

bool DDZCardRule::removeCard(const CardByte* remove, int removeCount, CardByte* hand, int handCount) const {
  if (handCount > kMaxRuleCards || handCount < 0 || removeCount < 0 || removeCount > handCount) return false;
  bool used[kMaxRuleCards] = {};
  for (int r = 0; r < removeCount; ++r) {
    bool found = false;
    for (int i = 0; i < handCount && !found; ++i)
      if (!used[i] && hand[i] == remove[r]) used[i] = found = true;
    if (!found) return false;
  }
  int k = 0;
  for (int i = 0; i < handCount; ++i)
    if (!used[i]) hand[k++] = hand[i];
  return true;
}

bool DDZCardRule::compareCardValue(const CardByte* first, const CardByte* second, int count1, int count2) const {
  if (count1 != count2 || count1 < 0 || count1 > kMaxRuleCards) return false;
  Sorted a(*this, first, count1), b(*this, second, count2);
  for (int i = 0; i < a.n; ++i)
    if ((a.c[i] & 15) != (b.c[i] & 15)) return false;
  return true;
}

bool DDZCardRule::isHaveBombCard(const CardByte* cards, int count, const tagAnalyseResult& hand,
                                 bool handHasNuke) const {
  for (int i = 0; i < std::min(count, kMaxRuleCards); ++i) {
    int v = getCardLogicValue(cards[i]);
    for (int f = 0; f < hand.fourCount; ++f)
      if (getCardLogicValue(hand.fourCards[f * 4]) == v) return true;
    if (handHasNuke && (cards[i] == kSmallJokerByte || cards[i] == kBigJokerByte)) return true;
  }
  return false;
}

bool DDZCardRule::searchBomb(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                             tagOutCardResult& out) const {
  Sorted t(*this, turn, turnCount);
  out = tagOutCardResult();
  return searchBombIn(Sorted(*this, hand, count), readTurn(*this, t), out);
}

bool DDZCardRule::searchNoBomb(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                               tagOutCardResult& out) const {
  Sorted t(*this, turn, turnCount);
  out = tagOutCardResult();
  return searchNoBombIn(Sorted(*this, hand, count), readTurn(*this, t), out);
}

int DDZCardRule::searchOutCard(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                               tagOutCardResult* out) const {
  using namespace RuleCardType;
  if (!out || count < 0 || count > kMaxRuleCards || turnCount < 0 || turnCount > kMaxRuleCards) return 0;
  // One per thread each: the hand and the turn of the last call.
  static thread_local SortedOnce handOnce, turnOnce;
  const Sorted& h = handOnce.of(*this, hand, count);
  const Sorted& ts = turnOnce.of(*this, turn, turnCount);
  const Turn t = readTurn(*this, ts);
  int n = 0;
  bool full = false;
  auto add = [&](const tagOutCardResult& r) {
    if (n == kMaxOutCardResults - 1) {
      full = true;
      return;
    }
    out[n++] = r;
  };
  tagOutCardResult r;
  if (t.type == TrioWithSolo || t.type == TrioWithPair || t.type == FourWith2Solo || t.type == FourWith2Pair) {
    static thread_local KeySet keys;
    keys.reset();
    auto listed = [&](const tagOutCardResult& c) {
      uint64_t key = 0;
      if (faceKey(c, key)) return !keys.insert(key);
      for (int i = 0; i < n; ++i)
        if (compareCardValue(out[i].resultCards, c.resultCards, out[i].cardCount, c.cardCount)) return true;
      return false;
    };
    Sorted passHand = h;
    for (int pass = 0; pass < kMaxSearchSteps && h.n >= t.n && !full; ++pass) {
      Sorted work = passHand;
      // Each candidate's last wing leaves the working copy, so the next
      // search takes the next wing.
      int wingRun = -1;
      for (int step = 0; step < kMaxSearchSteps && !full && searchNoBombIn(work, t, r, &wingRun); ++step) {
        if (!isBombOrNuke(r) && !listed(r)) add(r);
        if (t.k == 1 && wingRun >= 0)
          skipRepeats(work, wingRun, t.type == TrioWithPair ? 2 : 1);
        else
          work.removeByte(r.resultCards[r.cardCount - 1]);
      }
      // Break the lowest group of three or more so that higher trios come up.
      int at = -1;
      for (int i = passHand.n - 1; i >= 2 && at < 0; --i)
        if (passHand.v[i] == passHand.v[i - 1] && passHand.v[i] == passHand.v[i - 2]) at = i;
      if (at < 0 || at == 2) break;
      passHand.removeAt(at);
    }
  } else if (t.type != Bomb && t.type != Nuke && h.n >= t.n && h.n > 0) {
    Sorted work = h;
    while (work.n > 0 && !full && searchNoBombIn(work, t, r)) {
      add(r);
      work.removeValue(getCardLogicValue(r.resultCards[r.cardCount - 1]));
    }
  }
  Sorted work = h;
  while (!full && searchBombIn(work, t, r)) {
    add(r);
    work.removeValue(getCardLogicValue(r.resultCards[r.cardCount - 1]));
  }
  if (full) return -1;
  // Candidates that break a bomb or the nuke of the hand go last.
  uint32_t fours = 0;  // values of the hand's groups of exactly four
  for (int r = 0; r < h.runs; ++r)
    if (h.runLen[r] == 4) fours |= 1u << h.v[h.runStart[r]];
  bool nuke = std::find(h.c, h.c + h.n, kSmallJokerByte) != h.c + h.n &&
              std::find(h.c, h.c + h.n, kBigJokerByte) != h.c + h.n;
  auto breaksBomb = [&](const tagOutCardResult& c) {
    for (int i = 0; i < c.cardCount; ++i) {
      const CardByte b = c.resultCards[i];
      if ((fours >> logicOf(b) & 1) || (nuke && (b == kSmallJokerByte || b == kBigJokerByte))) return true;
    }
    return false;
  };
  // A stable partition in place: the kept ones close up, the moved ones
  // wait in a fixed buffer.
  static thread_local tagOutCardResult moved[kMaxOutCardResults];
  int kept = 0, movedN = 0;
  for (int i = 0; i < n; ++i) {
    const tagOutCardResult& c = out[i];
    if (isBombOrNuke(c) || !breaksBomb(c)) {
      if (kept != i) out[kept] = c;
      ++kept;
    } else {
      moved[movedN++] = c;
    }
  }
  std::copy(moved, moved + movedN, out + kept);
  return n;
}
