#include "rules/DDZCardRule.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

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

// A bounded working copy of a card array.
struct Cards {
  CardByte c[kMaxRuleCards] = {};
  int n = 0;

  Cards() = default;
  Cards(const CardByte* src, int count) {
    n = std::clamp(count, 0, kMaxRuleCards);
    if (n > 0) std::memcpy(c, src, static_cast<size_t>(n));
  }
  int value(int i) const { return DDZCardRule::getCardLogicValue(c[i]); }
  void removeAt(int i) {
    std::memmove(c + i, c + i + 1, static_cast<size_t>(n - i - 1));
    --n;
  }
  // Removes every card whose value equals v.
  void removeValue(int v) {
    int k = 0;
    for (int i = 0; i < n; ++i)
      if (DDZCardRule::getCardLogicValue(c[i]) != v) c[k++] = c[i];
    n = k;
  }
};

bool sortedBefore(CardByte a, CardByte b) {
  int va = DDZCardRule::getCardLogicValue(a), vb = DDZCardRule::getCardLogicValue(b);
  if (va != vb) return va > vb;
  return a > b;
}

void setResult(tagOutCardResult& out, const CardByte* cards, int n) {
  out.cardCount = static_cast<signed char>(n);
  if (n > 0) std::memcpy(out.resultCards, cards, static_cast<size_t>(n));
}

// Consecutive descending values from v, each group of size g, no other cards.
bool consecutiveGroups(const CardByte* groups, int count, int g, int maxTop) {
  if (count <= 0) return false;
  int top = DDZCardRule::getCardLogicValue(groups[0]);
  if (top > maxTop) return false;
  for (int i = 1; i < count; ++i)
    if (DDZCardRule::getCardLogicValue(groups[i * g]) != top - i) return false;
  return true;
}

// Values of the trio groups of an analysis, highest first.
std::vector<int> trioValues(const tagAnalyseResult& a) {
  std::vector<int> v;
  for (int i = 0; i < a.threeCount; ++i) v.push_back(DDZCardRule::getCardLogicValue(a.threeCards[i * 3]));
  return v;
}

bool runOf(const std::vector<int>& v, size_t from, size_t len) {
  if (from + len > v.size() || v[from] > kAceValue) return false;
  for (size_t i = from + 1; i < from + len; ++i)
    if (v[i] != v[i - 1] - 1) return false;
  return true;
}

// The top of the chain of k trios of a sorted turn (a trio chain with wings
// may hold a further trio as wings); the first trio's value when none fits.
int turnTrioTop(const Cards& t, int k) {
  int first = 0;
  for (int i = 0; i + 2 < t.n; ++i) {
    int v = t.value(i);
    if (t.value(i + 1) != v || t.value(i + 2) != v) continue;
    if (first == 0) first = v;
    int found = 1;
    for (int j = i + 3; j + 2 < t.n && found < k; ++j)
      if (t.value(j) == v - found && t.value(j + 1) == v - found && t.value(j + 2) == v - found) {
        ++found;
        j += 2;
      }
    if (found >= k) return v;
  }
  return first;
}

// Collects from index i downward `groups` groups of g adjacent equal cards
// with the values w, w - 1, ...
int collectChain(const Cards& h, int i, int groups, int g, CardByte* dst) {
  int target = h.value(i), taken = 0, out = 0;
  for (int j = i; j < h.n && taken < groups;) {
    int v = h.value(j);
    if (v > target) {
      ++j;
      continue;
    }
    if (v < target || j + g > h.n) return 0;
    for (int x = 1; x < g; ++x)
      if (h.value(j + x) != target) return 0;
    for (int x = 0; x < g; ++x) dst[out++] = h.c[j + x];
    j += g;
    --target;
    ++taken;
  }
  return taken == groups ? out : 0;
}

// Wing cards from the rest of the hand: g = 1 one card at a time from the
// singles, pairs, trios and fours; g = 2 a pair at a time from the pairs,
// trios and fours. Each lowest first.
bool takeWings(const DDZCardRule& rule, const Cards& rest, int g, int need, CardByte* dst) {
  tagAnalyseResult a;
  rule.analysebCardData(rest.c, rest.n, a);
  const CardByte* lists[4] = {a.singleCards, a.doubleCards, a.threeCards, a.fourCards};
  const int counts[4] = {a.singleCount, a.doubleCount, a.threeCount, a.fourCount};
  int got = 0;
  for (int size = g; size <= 4 && got < need; ++size) {
    const CardByte* list = lists[size - 1];
    for (int grp = counts[size - 1] - 1; grp >= 0 && got < need; --grp) {
      if (g == 1) {
        for (int x = 0; x < size && got < need; ++x) dst[got++] = list[grp * size + x];
      } else {
        dst[got++] = list[grp * size];
        dst[got++] = list[grp * size + 1];
      }
    }
  }
  return got == need;
}

// The faces of a candidate, sorted: two candidates with equal keys differ
// only in suits.
std::string faceKey(const tagOutCardResult& r) {
  std::string k;
  for (int i = 0; i < r.cardCount; ++i) k.push_back(static_cast<char>(r.resultCards[i] & 15));
  std::sort(k.begin(), k.end());
  return k;
}

// The type of a candidate whose cards are in any order.
int typeOf(const DDZCardRule& rule, const tagOutCardResult& r) {
  Cards c(r.resultCards, r.cardCount);
  rule.sortCardList(c.c, c.n, 0);
  return rule.getCardType(c.c, c.n);
}

}  // namespace

CardLogicValue DDZCardRule::getCardLogicValue(CardByte card) { return byteToLogicValue(card); }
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
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < n; ++i)
      if (sortedBefore(cards[i + 1], cards[i])) {
        std::swap(cards[i], cards[i + 1]);
        swapped = true;
      }
  }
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
  int n = std::min(count, kMaxRuleCards);
  for (int i = 0; i < n;) {
    int v = getCardLogicValue(cards[i]), run = 1;
    while (i + run < n && getCardLogicValue(cards[i + run]) == v) ++run;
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
  tagAnalyseResult a;
  analysebCardData(cards, count, a);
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
  std::vector<int> trios = trioValues(a);
  bool all = runOf(trios, 0, t);
  if (all && count == 3 * t) return TrioChain;
  if (all && count == 4 * t) return TrioWithSolo;
  if (all && count == 5 * t && a.doubleCount == t) return TrioWithPair;
  if (count == 4 * t - 4 && (runOf(trios, 0, t - 1) || runOf(trios, 1, t - 1))) return TrioWithSolo;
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
  Cards a(first, count1), b(second, count2);
  sortCardList(a.c, a.n, 0);
  sortCardList(b.c, b.n, 0);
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
  out = tagOutCardResult();
  Cards h(hand, count), t(turn, turnCount);
  sortCardList(h.c, h.n, 0);
  sortCardList(t.c, t.n, 0);
  int type = getCardType(t.c, t.n);
  // Nothing beats the nuke.
  if (type == RuleCardType::Nuke || h.n < 2) return false;
  if (h.n >= 4) {
    int v = type == RuleCardType::Bomb ? t.value(0) : 0;
    for (int i = h.n - 1; i >= 3; --i) {
      int w = h.value(i);
      if (w > v && h.value(i - 1) == w && h.value(i - 2) == w && h.value(i - 3) == w) {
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

bool DDZCardRule::searchNoBomb(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                               tagOutCardResult& out) const {
  using namespace RuleCardType;
  out = tagOutCardResult();
  Cards h(hand, count), t(turn, turnCount);
  if (h.n == 0) return false;
  sortCardList(h.c, h.n, 0);
  sortCardList(t.c, t.n, 0);
  const int type = getCardType(t.c, t.n);
  CardByte pick[kMaxRuleCards];
  switch (type) {
    case Invalid: {
      int v = h.value(h.n - 1), first = h.n - 1;
      while (first > 0 && h.value(first - 1) == v) --first;
      setResult(out, h.c + first, h.n - first);
      return true;
    }
    case Solo:
    case Pair:
    case Trio: {
      tagAnalyseResult a;
      analysebCardData(h.c, h.n, a);
      const int v = t.value(0);
      const CardByte* lists[4] = {a.singleCards, a.doubleCards, a.threeCards, a.fourCards};
      const int counts[4] = {a.singleCount, a.doubleCount, a.threeCount, a.fourCount};
      for (int size = t.n; size <= 4; ++size)
        for (int g = counts[size - 1] - 1; g >= 0; --g) {
          const CardByte* grp = lists[size - 1] + g * size;
          if (getCardLogicValue(grp[0]) > v) {
            setResult(out, grp, t.n);
            return true;
          }
        }
      return false;
    }
    case SoloChain:
    case PairChain: {
      const int g = type == SoloChain ? 1 : 2, groups = t.n / g, v = t.value(0);
      for (int i = h.n - t.n; i >= 0; --i) {
        int w = h.value(i);
        if (w > kAceValue) return false;
        if (w <= v) continue;
        int got = collectChain(h, i, groups, g, pick);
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
      const int per = type == TrioChain ? 3 : type == TrioWithSolo ? 4 : 5;
      const int k = std::max(1, t.n / per), v = turnTrioTop(t, k), chainCards = 3 * k;
      for (int i = h.n - chainCards; i >= 0; --i) {
        int w = h.value(i);
        if (k > 1 && w > kAceValue) return false;
        if (w <= v) continue;
        int got = collectChain(h, i, k, 3, pick);
        if (got != chainCards) continue;
        int need = t.n - chainCards;
        if (need > 0) {
          Cards rest = h;
          removeCard(pick, got, rest.c, rest.n);
          rest.n -= got;
          if (!takeWings(*this, rest, type == TrioWithPair ? 2 : 1, need, pick + got)) continue;
        }
        setResult(out, pick, t.n);
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

int DDZCardRule::searchOutCard(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                               tagOutCardResult* out) const {
  using namespace RuleCardType;
  if (!out || count < 0 || count > kMaxRuleCards || turnCount < 0 || turnCount > kMaxRuleCards) return 0;
  Cards h(hand, count), t(turn, turnCount);
  sortCardList(h.c, h.n, 0);
  sortCardList(t.c, t.n, 0);
  const int type = getCardType(t.c, t.n);
  int n = 0;
  bool full = false;
  std::unordered_set<std::string> keys;
  auto add = [&](const tagOutCardResult& r) {
    if (n == kMaxOutCardResults - 1) {
      full = true;
      return;
    }
    out[n++] = r;
  };
  tagOutCardResult r;
  if (type == TrioWithSolo || type == TrioWithPair || type == FourWith2Solo || type == FourWith2Pair) {
    Cards passHand = h;
    for (int pass = 0; pass < kMaxSearchSteps && h.n >= t.n && !full; ++pass) {
      Cards work = passHand;
      for (int step = 0; step < kMaxSearchSteps && !full; ++step) {
        if (!searchNoBomb(work.c, work.n, t.c, t.n, r)) break;
        int rt = typeOf(*this, r);
        if (rt != Bomb && keys.insert(faceKey(r)).second) add(r);
        removeCard(r.resultCards + r.cardCount - 1, 1, work.c, work.n);
        --work.n;
      }
      // Break the lowest group of three or more so that higher trios come up.
      int at = -1;
      for (int i = passHand.n - 1; i >= 2; --i)
        if (passHand.value(i) == passHand.value(i - 1) && passHand.value(i) == passHand.value(i - 2)) {
          at = i;
          break;
        }
      if (at < 0 || at == 2) break;
      passHand.removeAt(at);
    }
  } else if (type != Bomb && type != Nuke && h.n >= t.n && h.n > 0) {
    Cards work = h;
    while (work.n > 0 && !full && searchNoBomb(work.c, work.n, t.c, t.n, r)) {
      add(r);
      work.removeValue(getCardLogicValue(r.resultCards[r.cardCount - 1]));
    }
  }
  Cards work = h;
  while (!full && searchBomb(work.c, work.n, t.c, t.n, r)) {
    add(r);
    work.removeValue(getCardLogicValue(r.resultCards[r.cardCount - 1]));
  }
  if (full) return -1;
  // Candidates that break a bomb or the nuke of the hand go last.
  tagAnalyseResult a;
  analysebCardData(h.c, h.n, a);
  bool nuke = std::find(h.c, h.c + h.n, kSmallJokerByte) != h.c + h.n &&
              std::find(h.c, h.c + h.n, kBigJokerByte) != h.c + h.n;
  std::stable_partition(out, out + n, [&](const tagOutCardResult& c) {
    int ct = typeOf(*this, c);
    return ct == Bomb || ct == Nuke || !isHaveBombCard(c.resultCards, c.cardCount, a, nuke);
  });
  return n;
}
