/*
 * Finds the play types a set of cards can form when cards of the wild level may stand for other
 * levels. The checks count the cards per level, match the number of wild cards and the natural
 * groups left, and write one replacement level per wild card into the play with its type, length
 * and level. initcheckDDZLZFunc must run first, since listRascalCardType looks its checks up by
 * play length and finds none in an empty table. Each reading is then classified again by
 * calcCardTypeRascal and kept only when both agree, and ComplexOper keeps those that beat the last
 * play.
 */
#include "rules/RascalCheck.h"

#include <algorithm>
#include <initializer_list>

#include "rules/CardCheck.h"
#include "rules/PlayClass.h"

std::map<int, std::vector<DdzRascalCheckFunc>> g_len2checkDDZ_LZFunc;

namespace {

// A short list of levels kept in place: the checks build a few for every
// reading and allocate none. Longer than any list a play of a deck makes
// (13 levels in hand and 15 a chain lacks); what goes past the end is
// dropped.
class Levels {
 public:
  static constexpr int kCapacity = 2 * kLevelSlots;

  // Leaves at_ unset; n_ alone tells how many entries may be read.
  Levels() = default;
  // Parentheses and braces differ here: Levels(4, f) holds four entries of f, while Levels{4, f}
  // picks the initializer_list constructor below and holds the two entries 4 and f. The braced
  // lists passed to accept rely on that second form.
  Levels(int n, int level) {
    for (int i = 0; i < n; ++i) push_back(level);
  }
  Levels(std::initializer_list<int> levels) {
    for (int l : levels) push_back(l);
  }
  // push_back, clear, insert, begin and end follow std::vector, so that templates such as
  // chainReading and pairWings can fill either a Levels or a std::vector<int>.
  void push_back(int level) {
    if (n_ < kCapacity) at_[n_++] = level;
  }
  void clear() { n_ = 0; }
  // Appends [from, to) at the end (the only place the checks insert).
  void insert(const int* end, const int* from, const int* to) {
    (void)end;
    for (; from != to; ++from) push_back(*from);
  }
  size_t size() const { return static_cast<size_t>(n_); }
  bool empty() const { return n_ == 0; }
  // Has no bounds check. The checks index a list only after is() has fixed its size, and a new
  // branch must keep that order.
  int operator[](size_t i) const { return at_[i]; }
  const int* begin() const { return at_; }
  const int* end() const { return at_ + n_; }

 private:
  int at_[kCapacity];
  int n_ = 0;
};

bool isJokerLevel(int l) { return l == kLevelSmallJoker || l == kLevelBigJoker; }
// Wild cards may complete groups of these levels only; the jokers lie above kLevelTwo.
bool isPlainLevel(int l) { return l >= 1 && l <= kLevelTwo; }

// The natural groups of a play: levels 1..15 other than the wild level
// holding exactly 1, 2, 3 or 4 cards, each ascending.
struct Shape {
  // Holds the wild level's own cards too, so code that walks it must skip or special-case that
  // level or it would use those cards twice.
  LevelCounts counts;
  int size = 0;
  int w = 0;        // wild cards
  int d = 0;        // distinct levels, the wild level counted
  Levels byCount[5];  // [1] singles, [2] pairs, [3] trios, [4] fours
  bool joker = false;
  int natural = 0;  // natural levels

  int wildOf = 0;

  Shape(const DdzCard& play, int wildLevel) : wildOf(wildLevel) {
    size = static_cast<int>(play.cards.size());
    d = calcCardCnt(play.cards, counts);
    // A wild level outside the table leaves w at 0, and the checks that need a wild card then
    // refuse the play.
    if (wildLevel >= 1 && wildLevel < kLevelSlots) w = counts[wildLevel];
    for (int l = 1; l <= kLevelBigJoker; ++l) {
      if (l == wildLevel || counts[l] == 0) continue;
      ++natural;
      if (isJokerLevel(l)) joker = true;
      // A level with more than four cards enters no list but is still counted in natural.
      if (counts[l] <= 4) byCount[static_cast<int>(counts[l])].push_back(l);
    }
  }
  const Levels& singles() const { return byCount[1]; }
  const Levels& pairs() const { return byCount[2]; }
  const Levels& trios() const { return byCount[3]; }
  const Levels& fours() const { return byCount[4]; }
  // Exact numbers of singles, pairs, trios and fours.
  bool is(size_t s, size_t p, size_t t, size_t f) const {
    // The sum against natural turns away a play with a level of more than four cards, which the
    // four list sizes alone would miss.
    return singles().size() == s && pairs().size() == p && trios().size() == t && fours().size() == f &&
           static_cast<size_t>(natural) == s + p + t + f;
  }
  // The highest natural level 1..13, 0 when none.
  int highestPlain() const {
    // Jokers are passed over because they cannot become the main group; 0 therefore means that
    // only jokers or wild cards are present.
    for (int l = kLevelTwo; l >= 1; --l)
      if (counts[l] > 0 && l != wildOf) return l;
    return 0;
  }
};

Shape shapeOf(const DdzCard& play, int wildLevel) { return Shape(play, wildLevel); }

// The lowest of the levels 1, 2, 3 that is neither x nor y.
int lowestFree(int x, int y) {
  // Three candidates against two exclusions always leave one: lowestFree(1, 2) is 3, and
  // lowestFree(f, f) is 1, or 2 when f is 1. The wild level is not excluded, so it may be the
  // answer.
  for (int l = 1; l <= 3; ++l)
    if (l != x && l != y) return l;
  return 3;
}

// The lowest level 1..maxLevel that is neither x nor y.
int lowestOther(int x, int y, int maxLevel = kLevelTwo) {
  // Returns 0 only when maxLevel is too small to leave a choice. Callers that must keep twos out
  // of the answer pass kChainTopLevel.
  for (int l = 1; l <= maxLevel; ++l)
    if (l != x && l != y) return l;
  return 0;
}

// The common last step of a match. The checks pass exactly as many levels as the play has wild
// cards. The type is set only after the replacement succeeds, so a refused play does not get the
// new type here.
bool accept(DdzCard& play, int wildLevel, const Levels& replace, int type, int length, int level) {
  if (!DdzCard::replaceCard(play, wildLevel, replace.begin(), replace.size())) return false;
  play.setTypeLenLevel(type, length, level);
  return true;
}

// Declared ahead because chainCheck calls it. The definition sits in the unnamed namespace further
// down, which is the same namespace within one source file.
template <class Out>
bool chainReading(const DdzCard& play, int wildLevel, int g, Out& replace, int& top);

// The card limits are per type, while the reported length counts groups: eight cards with g = 2
// give length 4. The level is the top of the chain, not its bottom.
bool chainCheck(DdzCard& play, int wildLevel, int g, int minCards, int maxCards, int type) {
  int n = static_cast<int>(play.cards.size());
  if (n < minCards || n > maxCards || n % g != 0) return false;
  Levels replace;
  int top = 0;
  if (!chainReading(play, wildLevel, g, replace, top)) return false;
  return accept(play, wildLevel, replace, type, n / g, top);
}

// A count of zero or less adds nothing, so callers need not test for a level that is already full.
template <class Out>
void repeat(Out& out, int level, int times) {
  for (int i = 0; i < times; ++i) out.push_back(level);
}

}  // namespace

// Reorders the caller's vector from high to low, and cards of equal level may change places.
// Jokers are ignored; 0 means no natural card of level 1..13.
int getMaxLevelCardNoRascalNoZz(std::vector<Card>& cards, int wildLevel) {
  std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.level > b.level; });
  for (const Card& c : cards)
    if (c.level != wildLevel && isPlainLevel(c.level)) return c.level;
  return 0;
}

// Also leaves the vector sorted from high to low, but here a joker can be the answer.
int getMaxLevelCardNoRascal(std::vector<Card>& cards, int wildLevel) {
  std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.level > b.level; });
  for (const Card& c : cards)
    if (c.level != wildLevel && c.level >= 1 && c.level <= kLevelBigJoker) return c.level;
  return 0;
}

// Leaves the vector sorted from low to high, the opposite of the two functions above, so a caller
// that mixes them must not count on the earlier order.
int getMinLevelCardNoRascal(std::vector<Card>& cards, int wildLevel) {
  std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) { return a.level < b.level; });
  for (const Card& c : cards)
    if (c.level != wildLevel && c.level >= 1 && c.level <= kLevelBigJoker) return c.level;
  return 0;
}

namespace {
// With g = 1, wild level 3, natural levels 5, 6, 8 and three wild cards, the gap takes 7 and the
// rest go on to 9 and 10, so replace is {7, 9, 10} and top is 10. On false, replace may hold a
// partial list and top may be stale, so neither should be used.
template <class Out>
bool chainReading(const DdzCard& play, int wildLevel, int g, Out& replace, int& top) {
  replace.clear();
  Shape s = shapeOf(play, wildLevel);
  if (g < 1 || g > 3 || s.natural == 0) return false;
  // Jokers and twos have no place in a chain. Twos pass only when they are the wild level, since
  // they are then counted as wild cards.
  if (s.joker || (s.counts[kLevelTwo] > 0 && wildLevel != kLevelTwo)) return false;
  int low = 0, high = 0;
  for (int l = 1; l <= kChainTopLevel; ++l) {
    if (l == wildLevel || s.counts[l] == 0) continue;
    // A pure chain has no wings, so a card beyond g on any level would be left over.
    if (s.counts[l] > g) return false;
    if (low == 0) low = l;
    high = l;
  }
  int left = s.w;
  for (int l = low; l <= high; ++l) {
    // Inside the run the wild level has no natural cards, so it costs a full group: pairs of 5 and
    // 7 with wild level 6 need both wild cards on 6, standing for their own level.
    int want = l == wildLevel ? g : g - s.counts[l];
    if (want > left) return false;
    repeat(replace, l, want);
    left -= want;
  }
  top = high;
  for (int l = high + 1; l <= kChainTopLevel; ++l) {
    // Only whole groups can be added. One wild card left over with g = 2 fits nowhere, so the
    // reading fails unless nothing is left.
    if (left < g) return left == 0;
    repeat(replace, l, g);
    left -= g;
    top = l;
  }
  // Reached once the chain ends at kChainTopLevel, so further groups can only go below low. With
  // the three highest chain levels held and two wild cards left at g = 1, they take the next two
  // levels down.
  if (top == kChainTopLevel)
    for (int l = low - 1; l >= 1 && left >= g; --l) {
      repeat(replace, l, g);
      left -= g;
    }
  return left == 0;
}
}  // namespace

bool checkChain_rascal(const DdzCard& play, int wildLevel, int g, std::vector<int>& replace, int& top) {
  return chainReading(play, wildLevel, g, replace, top);
}

int continueCardBorrowCnt(const LevelCounts counts, int first, int n, int g, int wildLevel, bool strict) {
  int need = 0;
  for (int l = first; l < first + n; ++l) {
    // A level outside the table gives -1 whether or not strict is set, so callers must test for a
    // negative result before comparing it with the wild cards they have.
    if (l < 1 || l >= kLevelSlots) return -1;
    if (l == wildLevel) {
      // The cards held at this level are the wild cards themselves. Counting them as natural as
      // well would spend them twice.
      need += g;
    } else if (counts[l] > g) {
      if (strict) return -1;
    } else {
      // With g = 3, levels holding 3, 1 and 2 cards add 0, 2 and 1, a need of 3.
      need += g - counts[l];
    }
  }
  return need;
}

int findMaxContinueCard(const LevelCounts counts, int n, int g, int wildLevel, int highestTop, int& need) {
  int w = wildLevel >= 1 && wildLevel < kLevelSlots ? counts[wildLevel] : 0;
  // Stopping at top >= n keeps the lowest level of the window at 1 or above. The search goes
  // downward, so the first window the wild cards can pay for is the strongest.
  for (int top = std::min(highestTop, static_cast<int>(kChainTopLevel)); top >= n && n > 0; --top) {
    // The strict count refuses a window with a level of more than g cards, so a level with four
    // cards cannot be part of a trio chain here.
    int k = continueCardBorrowCnt(counts, top - n + 1, n, g, wildLevel, true);
    if (k >= 0 && k <= w) {
      need = k;
      return top;
    }
  }
  return -1;
}

namespace {
// Lists one entry per missing card and does not compare them with the wild cards held; the window
// must have passed findMaxContinueCard first. Clears out, so it cannot be used to append.
template <class Out>
void chainLevels(const LevelCounts counts, int n, int g, int wildLevel, int top, Out& out) {
  out.clear();
  for (int l = top; l > top - n && l >= 1; --l) {
    if (l == wildLevel)
      repeat(out, l, g);
    else if (counts[l] < g)
      repeat(out, l, g - counts[l]);
  }
}

template <class Out>
void heldLevels(const LevelCounts counts, int wildLevel, Out& out) {
  for (int l = 1; l <= kLevelTwo; ++l)
    if (l != wildLevel && counts[l] > 0) out.push_back(l);
}

// All k entries get the same level. When used covers all the levels 1..13, out stays as it was and
// the result is false.
template <class Out, class Used>
bool freeLevel(int k, Out& out, const Used& used) {
  for (int l = 1; l <= kLevelTwo; ++l) {
    if (std::find(used.begin(), used.end(), l) != used.end()) continue;
    repeat(out, l, k);
    return true;
  }
  return false;
}

// Checks that the cards outside the chain, with the wild cards the chain did not need, make
// exactly k pairs. For k = 2 and chain 5 to 6, leftovers 8, 8, 9 and one free wild card give {9};
// leftovers 8, 8 and two free wild cards give {1, 1}, a new pair. out is changed only on success.
template <class Out>
bool pairWings(const LevelCounts counts, int wildLevel, int top, int k, int need, Out& out) {
  int w = wildLevel >= 1 && wildLevel < kLevelSlots ? counts[wildLevel] : 0;
  int free = w - need;
  int low = top - k + 1;
  int pairs = 0, completed = 0;
  Levels entries;
  for (int l = 1; l <= kLevelBigJoker; ++l) {
    if ((l >= low && l <= top) || l == wildLevel || counts[l] == 0) continue;
    // Each leftover card must end in a pair of its own level, so a third card or a joker rules the
    // window out.
    if (counts[l] > 2 || isJokerLevel(l)) return false;
    if (counts[l] == 2) {
      ++pairs;
    } else {
      // Each lone card costs one free wild card. The test also refuses when need exceeds the wild
      // cards and free is negative.
      if (completed >= free) return false;
      ++completed;
      ++pairs;
      entries.push_back(l);
    }
  }
  int left = free - completed;
  if (left == 0) {
    if (pairs != k) return false;
  } else {
    // Wild cards still left must form whole new pairs among themselves, and these must bring the
    // total to exactly k.
    if (pairs + left / 2 != k || left % 2 != 0) return false;
    for (int l = 1; l <= kLevelTwo && pairs < k; ++l) {
      // New pairs go on empty levels only. Adding to a held level would turn a pair into four
      // cards or put more cards on a trio of the chain.
      if ((l >= low && l <= top) || l == wildLevel || counts[l] != 0) continue;
      repeat(entries, l, 2);
      ++pairs;
    }
    if (pairs != k) return false;
  }
  out.insert(out.end(), entries.begin(), entries.end());
  return true;
}
}  // namespace

// Clears out before filling it, while the three functions below append to what is already there.
void chainReplace(const LevelCounts counts, int n, int g, int wildLevel, int top, std::vector<int>& out) {
  chainLevels(counts, n, g, wildLevel, top, out);
}
void getHaveLevel(const LevelCounts counts, int wildLevel, std::vector<int>& out) { heldLevels(counts, wildLevel, out); }
bool findNotLevel(int k, std::vector<int>& out, const std::vector<int>& used) { return freeLevel(k, out, used); }
bool rascal3plus2chain_paircheck(const LevelCounts counts, int wildLevel, int top, int k, int need,
                                 std::vector<int>& out) {
  return pairWings(counts, wildLevel, top, k, need, out);
}

// A wild card gives no extra reading for a solo or a nuke, so both checks refuse and leave the
// play untouched.
bool checkSolo_rascal(DdzCard&, int) { return false; }
bool checkNuke_rascal(DdzCard&, int) { return false; }

bool checkPair_rascal(DdzCard& play, int wildLevel) {
  Shape s = shapeOf(play, wildLevel);
  // The plain-level test comes last because singles()[0] exists only once is() has passed. It
  // refuses a joker, which cannot be paired.
  if (s.size != 2 || s.w != 1 || !s.is(1, 0, 0, 0) || !isPlainLevel(s.singles()[0])) return false;
  int m = s.singles()[0];
  return accept(play, wildLevel, {m}, DdzCardType::Pair, 0, m);
}

bool checkTrio_rascal(DdzCard& play, int wildLevel) {
  Shape s = shapeOf(play, wildLevel);
  // Two distinct levels with the wild level counted means that all natural cards share one level.
  if (s.size != 3 || s.w < 1 || s.w > 2 || s.d != 2) return false;
  int m = s.highestPlain();
  if (m == 0 || s.counts[m] != 3 - s.w) return false;
  return accept(play, wildLevel, Levels(s.w, m), DdzCardType::Trio, 0, m);
}

bool checkBomb_rascal(DdzCard& play, int wildLevel) {
  Shape s = shapeOf(play, wildLevel);
  if (s.size != 4 || s.w < 1 || s.w > 3 || s.d != 2) return false;
  int m = s.highestPlain();
  if (m == 0 || s.counts[m] != 4 - s.w) return false;
  // BombMix, not Bomb, must be reported here: calcCardTypeRascal turns a bomb made with wild cards
  // into BombMix, and listRascalCardType drops a reading whose type differs.
  return accept(play, wildLevel, Levels(s.w, m), DdzCardType::BombMix, 0, m);
}

// The limits are in cards, so this is 5 to 12 levels. The two checks below allow 3 to 10 pairs and
// 2 to 6 trios.
bool checkSoloChain_rascal(DdzCard& play, int wildLevel) {
  return chainCheck(play, wildLevel, 1, 5, 12, DdzCardType::SoloChain);
}

bool checkPairChain_rascal(DdzCard& play, int wildLevel) {
  return chainCheck(play, wildLevel, 2, 6, 20, DdzCardType::PairChain);
}

bool checkTrioChain_rascal(DdzCard& play, int wildLevel) {
  return chainCheck(play, wildLevel, 3, 6, 18, DdzCardType::TrioChain);
}

bool checkTrioWithSolo_rascal(DdzCard& play, int wildLevel) {
  Shape s = shapeOf(play, wildLevel);
  if (s.size != 4) return false;
  const int t = DdzCardType::TrioWithSolo;
  if (s.w == 1 && s.is(0, 0, 1, 0)) {
    int x = s.trios()[0];
    // The trio is complete, so the wild card becomes the solo. It must take another level, since a
    // fourth equal card would form a bomb.
    return accept(play, wildLevel, {x == 1 ? 2 : 1}, t, 0, x);
  }
  if (s.w == 1 && s.is(1, 1, 0, 0)) {
    int p = s.pairs()[0];
    if (!isPlainLevel(p)) return false;
    // One wild card can raise only the pair to a trio, so the level is the pair's even when the
    // single is higher: 6, 6, 10 and a wild card read as level 6.
    return accept(play, wildLevel, {p}, t, 0, p);
  }
  if (s.w == 2 && s.is(0, 1, 0, 0)) {
    int x = s.pairs()[0];
    return accept(play, wildLevel, {x, x == 1 ? 2 : 1}, t, 0, x);
  }
  if (s.w == 2 && s.is(2, 0, 0, 0)) {
    // The higher plain card takes both wild cards. With a joker and a 6, the 6 becomes the trio
    // and the joker stays as the solo.
    int m = s.highestPlain();
    if (m == 0) return false;
    return accept(play, wildLevel, {m, m}, t, 0, m);
  }
  if (s.w == 3 && s.is(1, 0, 0, 0)) {
    bool two = s.singles()[0] == kLevelTwo;
    // Three wild cards can form the highest trio, level 13. If the natural card is itself a 13,
    // two wild cards finish that trio and the third becomes a solo of level 1, as three more would
    // make four equal cards.
    return accept(play, wildLevel, two ? Levels{13, 13, 1} : Levels{13, 13, 13}, t, 0, kLevelTwo);
  }
  return false;
}

bool checkTrioWithPair_rascal(DdzCard& play, int wildLevel) {
  Shape s = shapeOf(play, wildLevel);
  // Here each card belongs to a trio or a pair, and a joker can be completed to neither.
  if (s.size != 5 || s.joker) return false;
  const int t = DdzCardType::TrioWithPair;
  if (s.w == 4 && s.is(1, 0, 0, 0)) {
    int n = s.singles()[0];
    // A natural 13 joins two wild cards as the trio and the other two form a pair of level 1.
    // Otherwise three wild cards are the trio and the fourth pairs the natural card.
    return accept(play, wildLevel, n == kLevelTwo ? Levels{13, 13, 1, 1} : Levels{13, 13, 13, n}, t, 0,
                  kLevelTwo);
  }
  if (s.w == 3 && s.is(0, 1, 0, 0)) {
    bool two = s.pairs()[0] == kLevelTwo;
    return accept(play, wildLevel, two ? Levels{13, 1, 1} : Levels{13, 13, 13}, t, 0, kLevelTwo);
  }
  if (s.w == 3 && s.is(2, 0, 0, 0)) {
    int lo = s.singles()[0], hi = s.singles()[1];
    return accept(play, wildLevel, {hi, hi, lo}, t, 0, hi);
  }
  if (s.w == 2 && s.is(0, 0, 1, 0)) {
    int tr = s.trios()[0];
    return accept(play, wildLevel, tr == 1 ? Levels{2, 2} : Levels{1, 1}, t, 0, tr);
  }
  if (s.w == 2 && s.is(1, 1, 0, 0)) {
    int x = s.pairs()[0], single = s.singles()[0];
    // Both wild cards go to the single when it outranks the pair: 4, 4, 9 becomes a trio of 9 with
    // the 4s as its pair. For 9, 9, 4 they are split as {9, 4}, and the level is 9 again.
    if (single > x) return accept(play, wildLevel, {single, single}, t, 0, single);
    return accept(play, wildLevel, {x, single}, t, 0, x);
  }
  if (s.w == 1 && s.is(1, 0, 1, 0))
    return accept(play, wildLevel, {s.singles()[0]}, t, 0, s.trios()[0]);
  if (s.w == 1 && s.is(0, 2, 0, 0)) {
    int hi = s.pairs()[1];
    return accept(play, wildLevel, {hi}, t, 0, hi);
  }
  return false;
}

bool checkFourWith2Solo_rascal(DdzCard& play, int wildLevel) {
  Shape s = shapeOf(play, wildLevel);
  if (s.size != 6 || s.w < 1) return false;
  const int t = DdzCardType::FourWith2Solo;
  int m = s.highestPlain();
  if (s.w == 4 && (s.is(0, 1, 0, 0) || s.is(2, 0, 0, 0))) {
    int f = 0;
    // The two natural cards serve as wings and the wild cards form the four on the highest level
    // those do not hold. With wings 13 and 9 that is 12. The wild level counts as free, since its
    // cards are the ones being placed.
    for (int l = kLevelTwo; l >= 1 && f == 0; --l)
      if (l == wildLevel || s.counts[l] == 0) f = l;
    if (f == 0) return false;
    return accept(play, wildLevel, Levels(4, f), t, 0, f);
  }
  if (s.w == 3 && s.is(3, 0, 0, 0)) {
    if (m == 0) return false;
    return accept(play, wildLevel, {m, m, m}, t, 0, m);
  }
  if (s.w == 3 && s.is(1, 1, 0, 0)) {
    int x = s.pairs()[0], single = s.singles()[0];
    if (m == 0) return false;
    // A top single needs all three wild cards, and the pair then supplies both wings. If the pair
    // is higher, two wild cards finish it and the third becomes the missing wing: 9, 9, 4 gives
    // {9, 9, 1}.
    if (m == single) return accept(play, wildLevel, {m, m, m}, t, 0, m);
    return accept(play, wildLevel, {m, m, lowestFree(x, single)}, t, 0, m);
  }
  if (s.w == 3 && s.is(0, 0, 1, 0)) {
    int tr = s.trios()[0], p = tr == 1 ? 2 : 1;
    return accept(play, wildLevel, {tr, p, p}, t, 0, tr);
  }
  if (s.w == 2 && s.is(2, 1, 0, 0)) {
    int x = s.pairs()[0];
    return accept(play, wildLevel, {x, x}, t, 0, x);
  }
  if (s.w == 2 && s.is(0, 2, 0, 0)) {
    int hi = s.pairs()[1];
    return accept(play, wildLevel, {hi, hi}, t, 0, hi);
  }
  if (s.w == 2 && s.is(1, 0, 1, 0)) {
    int tr = s.trios()[0];
    // The four needs only one wild card, so the other fills the second wing on a level that
    // neither group uses.
    return accept(play, wildLevel, {tr, lowestFree(tr, s.singles()[0])}, t, 0, tr);
  }
  if (s.w == 2 && s.is(0, 0, 0, 1)) {
    int f = s.fours()[0], p = f == 1 ? 2 : 1;
    return accept(play, wildLevel, {p, p}, t, 0, f);
  }
  if (s.w == 1 && (s.is(2, 0, 1, 0) || s.is(0, 1, 1, 0))) {
    int tr = s.trios()[0];
    return accept(play, wildLevel, {tr}, t, 0, tr);
  }
  if (s.w == 1 && s.is(1, 0, 0, 1)) {
    int f = s.fours()[0];
    return accept(play, wildLevel, {lowestFree(f, s.singles()[0])}, t, 0, f);
  }
  return false;
}

bool checkFourWith2Pair_rascal(DdzCard& play, int wildLevel) {
  Shape s = shapeOf(play, wildLevel);
  if (s.size != 8 || s.joker || s.w < 1) return false;
  const int t = DdzCardType::FourWith2Pair;
  int m = s.highestPlain();
  if (m == 0) return false;
  const Levels& sg = s.singles();
  const Levels& pr = s.pairs();
  if (s.w == 4 && s.is(0, 0, 0, 1)) {
    int f = s.fours()[0];
    // The second call excludes the first answer so that the two wing pairs differ: for f = 1, a is
    // 2 and b is 3.
    int a = lowestFree(f, f), b = lowestFree(f, a);
    return accept(play, wildLevel, {a, a, b, b}, t, 0, f);
  }
  if (s.w == 4 && s.is(0, 2, 0, 0)) {
    int lo = pr[0], hi = pr[1];
    if (hi != kLevelTwo) return accept(play, wildLevel, {13, 13, 13, 13}, t, 0, kLevelTwo);
    // The twos already take two wild cards, so the new pair must avoid both lo and 13. Limiting
    // the search to kChainTopLevel keeps 13 out: a low pair of 1 gives {13, 13, 2, 2}.
    int y = lowestOther(lo, lo, kChainTopLevel);
    return accept(play, wildLevel, {13, 13, y, y}, t, 0, kLevelTwo);
  }
  if (s.w == 4 && s.is(1, 0, 1, 0)) {
    int tr = s.trios()[0], single = sg[0], y = lowestOther(single, tr);
    return accept(play, wildLevel, {tr, single, y, y}, t, 0, tr);
  }
  if (s.w == 4 && s.is(2, 1, 0, 0)) {
    // Either way four wild cards are spent: two for the pair and one for each single, or three for
    // a top single and one for the other. A pair of 4 with singles 7 and 11 gives {11, 11, 11, 7}.
    if (m == pr[0]) return accept(play, wildLevel, {m, m, sg[0], sg[1]}, t, 0, m);
    int other = sg[0] == m ? sg[1] : sg[0];
    return accept(play, wildLevel, {m, m, m, other}, t, 0, m);
  }
  if (s.w == 3 && s.is(0, 1, 1, 0)) {
    int tr = s.trios()[0], y = lowestOther(pr[0], tr);
    return accept(play, wildLevel, {tr, y, y}, t, 0, tr);
  }
  if (s.w == 3 && s.is(1, 0, 0, 1)) {
    int f = s.fours()[0], y = lowestOther(f, sg[0]);
    return accept(play, wildLevel, {sg[0], y, y}, t, 0, f);
  }
  if (s.w == 3 && s.is(1, 2, 0, 0)) {
    // With pairs of 7 and 9, a single 10 takes all three wild cards. A single 5 takes one, and the
    // 9s take the other two.
    if (m == sg[0]) return accept(play, wildLevel, {m, m, m}, t, 0, m);
    return accept(play, wildLevel, {m, m, sg[0]}, t, 0, m);
  }
  if (s.w == 3 && s.is(2, 0, 1, 0)) {
    int tr = s.trios()[0];
    return accept(play, wildLevel, {tr, sg[0], sg[1]}, t, 0, tr);
  }
  if (s.w == 2 && s.is(0, 3, 0, 0)) return accept(play, wildLevel, {m, m}, t, 0, m);
  if (s.w == 2 && s.is(1, 1, 1, 0)) {
    int tr = s.trios()[0];
    return accept(play, wildLevel, {tr, sg[0]}, t, 0, tr);
  }
  if (s.w == 2 && s.is(2, 0, 0, 1)) return accept(play, wildLevel, {sg[0], sg[1]}, t, 0, s.fours()[0]);
  if (s.w == 2 && s.is(0, 1, 0, 1)) {
    int f = s.fours()[0], p = lowestFree(f, pr[0]);
    return accept(play, wildLevel, {p, p}, t, 0, f);
  }
  if (s.w == 1 && s.is(0, 2, 1, 0)) {
    int tr = s.trios()[0];
    return accept(play, wildLevel, {tr}, t, 0, tr);
  }
  if (s.w == 1 && s.is(1, 1, 0, 1)) return accept(play, wildLevel, {sg[0]}, t, 0, s.fours()[0]);
  return false;
}

// Looks only at the highest trio chain and does not test the wings; listRascalCardType drops the
// reading if the finished cards do not classify as this type and length.
bool checkTrioWithSoloChain_rascal(DdzCard& play, int wildLevel) {
  int n = static_cast<int>(play.cards.size());
  if (n < 8 || n > 20 || n % 4 != 0) return false;
  int k = n / 4;
  Shape s = shapeOf(play, wildLevel);
  int need = 0;
  int top = findMaxContinueCard(s.counts, k, 3, wildLevel, kChainTopLevel, need);
  if (top < 0) return false;
  Levels replace;
  chainLevels(s.counts, k, 3, wildLevel, top, replace);
  int left = s.w - static_cast<int>(replace.size());
  if (left < 0) return false;
  if (left > 0) {
    // Spare wild cards become solo wings on one level that neither the hand nor the chain uses, so
    // they cannot add a fourth card to a trio. For 5, 5, 5, 6, 6, 9 and two wild cards, one
    // completes the 6s and the other takes level 1.
    Levels used;
    heldLevels(s.counts, wildLevel, used);
    used.insert(used.end(), replace.begin(), replace.end());
    if (!freeLevel(left, replace, used)) return false;
  }
  return accept(play, wildLevel, replace, DdzCardType::TrioWithSoloChain, k, top);
}

bool checkTrioWithPairChain_rascal(DdzCard& play, int wildLevel) {
  int n = static_cast<int>(play.cards.size());
  if (n < 10 || n > 20 || n % 5 != 0) return false;
  int k = n / 5;
  Shape s = shapeOf(play, wildLevel);
  // The highest chain may leave cards that do not pair up, so lower ones are tried until the wings
  // fit. A bound between two possible tops finds the same chain again and merely repeats the
  // failed test.
  for (int bound = kChainTopLevel; bound >= 1; --bound) {
    int need = 0;
    int top = findMaxContinueCard(s.counts, k, 3, wildLevel, bound, need);
    if (top < 0) continue;
    Levels replace;
    if (!pairWings(s.counts, wildLevel, top, k, need, replace)) continue;
    // chainLevels clears its output, so the chain entries need a list of their own before they can
    // join the wings.
    Levels chain;
    chainLevels(s.counts, k, 3, wildLevel, top, chain);
    replace.insert(replace.end(), chain.begin(), chain.end());
    return accept(play, wildLevel, replace, DdzCardType::TrioWithPairChain, k, top);
  }
  return false;
}

// The order within a row is the order in which listRascalCardType returns its readings. A row that
// names a number missing from byNumber makes at() throw during set-up.
void initcheckDDZLZFunc() {
  const std::map<int, DdzRascalCheckFunc> byNumber = {
      {1, checkSolo_rascal},
      {2, checkSoloChain_rascal},
      {3, checkPair_rascal},
      {4, checkPairChain_rascal},
      {5, checkTrio_rascal},
      {6, checkTrioChain_rascal},
      {7, checkTrioWithSolo_rascal},
      {8, checkTrioWithPair_rascal},
      {9, checkTrioWithSoloChain_rascal},
      {10, checkTrioWithPairChain_rascal},
      {11, checkFourWith2Solo_rascal},
      {12, checkFourWith2Pair_rascal},
      {13, checkBomb_rascal},
      {15, checkNuke_rascal},
  };
  // For each play length, the check numbers that apply, in the order they run.
  const std::map<int, Levels> rows = {
      {2, {3}},         {3, {5}},         {4, {7, 13}},  {5, {2, 8}},   {6, {2, 4, 6, 11}},
      {7, {2}},         {8, {2, 4, 9, 12}}, {9, {2, 6}}, {10, {2, 4, 10}}, {11, {2}},
      {12, {2, 4, 6, 9}}, {14, {4}},      {15, {6, 10}}, {16, {4, 9}},  {18, {4, 6}},
      {20, {4, 9, 10}},
  };
  for (int len = 1; len <= kMaxPlayCards; ++len) {
    std::vector<DdzRascalCheckFunc> list;
    auto row = rows.find(len);
    if (row != rows.end())
      for (int c : row->second) list.push_back(byNumber.at(c));
    // Each entry is assigned, not extended, so a second call does not double the checks. A length
    // without a row, such as 13, gets an empty list.
    g_len2checkDDZ_LZFunc[len] = list;
  }
}

int DdzCard::calcCardTypeRascal(DdzCard& play, int wildLevel) {
  // Plain cards are classified on their counts, as the checks would.
  PlayClass cls;
  if (!g_len2checkDDZFunc.empty() && classifyPlay(play, wildLevel, cls)) return play.type;
  if (wildLevel == 0 || !mixRascalCard(play, wildLevel)) return calcCardType(play);
  // The cards the wild cards stand for, as getRascalCards gives them, in a
  // scratch play reused by every call of the (single) rules thread; the
  // checks read levels only, so the names are left out.
  static thread_local DdzCard replaced;
  replaced.cards.resize(play.cards.size());
  size_t n = 0;
  for (const Card& c : play.cards) {
    // A wild card with no plain level assigned is copied as the card it is.
    bool stands = c.isRascal && c.replaceLevel >= 1 && c.replaceLevel <= kLevelTwo;
    int seq = stands ? levelToNumber(c.replaceLevel) : c.seq;
    // n moves on only for valid cards, so a skipped one leaves no gap; the list is cut to n after
    // the loop.
    if (!Card::isValidSeq(seq)) continue;
    Card& r = replaced.cards[n++];
    r.seq = static_cast<CardSeq>(seq);
    r.number = stands ? seqToNumber(seq) : c.number;
    r.suit = stands ? seqToSuit(seq) : c.suit;
    r.level = stands ? numberToLevel(r.number) : c.level;
    r.isRascal = false;
    r.replaceLevel = 0;
  }
  replaced.cards.resize(n);
  calcCardType(replaced);
  // A play that gets this far went through the wild-card path, so its bomb is reported as the
  // mixed kind.
  if (replaced.type == DdzCardType::Bomb) replaced.type = DdzCardType::BombMix;
  // Only the result is copied back. The play keeps its own cards with the levels they stand for.
  play.setTypeLenLevel(replaced.type, replaced.length, replaced.level);
  return play.type;
}

// play must not be an element of out, because the readings overwrite out while play is still being
// read.
bool DdzCard::listRascalCardType(const DdzCard& play, int wildLevel, std::vector<DdzCard>& out) {
  // The readings are written over the list's old plays, whose room is
  // reused; the ones left over go at the end.
  size_t kept = 0;
  // A play without a wild mix, or of a length not in the table, falls through with nothing kept,
  // so out ends empty.
  auto it = mixRascalCard(play, wildLevel) ? g_len2checkDDZ_LZFunc.find(static_cast<int>(play.cards.size()))
                                           : g_len2checkDDZ_LZFunc.end();
  if (it != g_len2checkDDZ_LZFunc.end()) {
    // Scratch plays of the (single) rules thread, their room kept.
    static thread_local DdzCard reading, probe;
    for (DdzRascalCheckFunc check : it->second) {
      // Each check starts from the original cards, since an earlier one may have written
      // replacement levels into the copy.
      reading.cards.assign(play.cards.begin(), play.cards.end());
      reading.setTypeLenLevel(DdzCardType::None, 0, 0);
      if (!check(reading, wildLevel)) continue;
      // Keep a reading only when its cards really form the type it reports.
      probe.cards.assign(reading.cards.begin(), reading.cards.end());
      // calcCardTypeRascal writes its result into the play it is given, so it runs on a second
      // copy to keep the check's claim for comparison.
      probe.setTypeLenLevel(reading.type, reading.length, reading.level);
      calcCardTypeRascal(probe, wildLevel);
      if (probe.type != reading.type || probe.length != reading.length || probe.level != reading.level) continue;
      if (kept == out.size()) out.emplace_back();
      DdzCard& to = out[kept++];
      to.cards.assign(reading.cards.begin(), reading.cards.end());
      to.setTypeLenLevel(reading.type, reading.length, reading.level);
    }
  }
  out.resize(kept);
  return kept > 0;
}

bool DdzCard::ComplexOper(DdzCard& last, DdzCard& selection, int wildLevel, std::vector<DdzCard>& out) {
  out.clear();
  // Both plays are compared by type, length and level, so last is classified again here and its
  // stored values are overwritten.
  calcCardTypeRascal(last, wildLevel);
  if (mixRascalCard(selection, wildLevel)) {
    std::vector<DdzCard> readings;
    listRascalCardType(selection, wildLevel, readings);
    // A wild selection can have several readings. Those that beat last are kept in check order,
    // while selection itself is not given a type.
    for (DdzCard& r : readings) {
      calcCardTypeRascal(r, wildLevel);
      if (isBigger(r, last)) out.push_back(std::move(r));
    }
  } else {
    calcCardTypeRascal(selection, wildLevel);
    if (isBigger(selection, last)) out.push_back(selection);
  }
  return !out.empty();
}
