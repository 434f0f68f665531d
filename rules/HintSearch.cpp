/*
 * Searches a hand for plays above a given level or chain start, lowest first. The find functions
 * give one candidate, while the iterator functions run the same finders through iterate, which
 * feeds each answer back as the next bound until nothing is left. Plays with wings first find
 * their trio, four or trio chain, then add groups from wingList and classify the whole again. The
 * hand is only read; results go to out or are appended to list. After a failed find, out may hold
 * part of a play, so the return value decides whether to use it.
 */
#include "rules/HintSearch.h"

#include <algorithm>

namespace {

// Each finder below answers the level (or chain start) it chose, 0 when it
// found nothing; the iterators advance from that answer, never from the
// candidate's classification, so they end whatever state the check tables
// are in.
using Finder = int (*)(const DdzCard& hand, int bound, int extra, int wildLevel, DdzCard& out);

// The bound is exclusive and a fresh candidate is used for each round. With pairs at levels 3 and
// 7 and a bound of 0, the answers are 3, then 7, then 0, which is not above 7 and ends the loop.
void iterate(const DdzCard& hand, int bound, int extra, int wildLevel, std::vector<DdzCard>& list,
             Finder find) {
  for (;;) {
    DdzCard candidate;
    int chosen = find(hand, bound, extra, wildLevel, candidate);
    if (chosen <= bound) return;
    list.push_back(std::move(candidate));
    bound = chosen;
  }
}

int findCntAt(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match, int take) {
  LevelCounts counts;
  calcCardCnt(hand.cards, counts);
  for (int l = std::max(last + 1, 1); l <= kLevelBigJoker; ++l) {
    // The count must match exactly, so a group is broken up only on request: with three cards at
    // level 5, match 2 passes it over, while match 3 with take 2 yields two of them. The wild
    // level is skipped here, as its cards are not offered as a natural group.
    if (l == wildLevel || counts[l] != match) continue;
    if (!DdzCard::getCardByLevel(hand, take, l, out)) return 0;
    DdzCard::calcCardTypeRascal(out, wildLevel);
    return l;
  }
  return 0;
}

// Tries windows of n neighbouring levels, the lowest start first: lastStart 3 with n 5 begins at
// levels 4 to 8. Unlike findCntAt it accepts levels holding more than group cards, and the wild
// level's cards count as cards of their own level.
int findChainAt(const DdzCard& hand, int lastStart, int n, int wildLevel, DdzCard& out, int group) {
  if (n <= 0 || group <= 0) return 0;
  LevelCounts counts;
  calcCardCnt(hand.cards, counts);
  for (int start = std::max(lastStart + 1, 1); start + n - 1 <= kChainTopLevel; ++start) {
    if (!continueCardBig(counts, start, n, group)) continue;
    // The window check has already shown that the hand has group cards at each of these levels, so
    // the results are not tested.
    for (int l = start; l < start + n; ++l) DdzCard::getCardByLevel(hand, group, l, out);
    DdzCard::calcCardTypeRascal(out, wildLevel);
    return start;
  }
  return 0;
}

// Wing candidates: every single (or pair) of the hand from level 0 up.
std::vector<DdzCard> wingList(const DdzCard& hand, int wildLevel, int size) {
  // The order of this list decides which wings are used. Groups of exactly the wanted size come
  // before larger ones that must be split: with one card at level 9 and two at level 4, the single
  // wings are 9, then 4. Levels held four times are not listed, so wings never break a four.
  std::vector<DdzCard> wings;
  if (size == 1)
    listSolos(hand, 0, wildLevel, wings);
  else
    listPairs(hand, 0, wildLevel, wings);
  return wings;
}

// A wing has cards of one level only, so its first card is enough.
int wingLevel(const DdzCard& wing) { return wing.cards.empty() ? 0 : wing.cards.front().level; }

int trioWithWingAt(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int size) {
  int t = findCntAt(hand, last, wildLevel, out, 3, 3);
  if (t == 0) return 0;
  for (const DdzCard& wing : wingList(hand, wildLevel, size)) {
    // A trio's own level is also in the wing list, because trios may be split for wings; it must
    // not serve as its own wing.
    if (wingLevel(wing) == t) continue;
    out.addCards(wing.cards);
    // findCntAt classified the bare trio, so the type has to be worked out again with the wing
    // included.
    DdzCard::calcCardTypeRascal(out, wildLevel);
    return t;
  }
  // Stopping here loses no higher trio: another trio would itself be in the wing list and would
  // have served as the wing.
  return 0;
}

// A window whose wings fall short does not end the search: a higher window
// leaves other cards for the wings.
int trioChainWithWingsAt(const DdzCard& hand, int lastStart, int n, int wildLevel, DdzCard& out, int size) {
  // The wings depend on the hand alone, so one list serves all windows.
  const std::vector<DdzCard> wings = wingList(hand, wildLevel, size);
  const size_t kept = out.cards.size();
  for (int start = lastStart;;) {
    // Drops the trios and any wings left from a window that fell short, so they do not mix with
    // the next one.
    out.cards.resize(kept);
    start = findChainAt(hand, start, n, wildLevel, out, 3);
    if (start == 0) {
      // Clears the classification left by an earlier window that had its trios but too few wings.
      out.setTypeLenLevel(DdzCardType::None, 0, 0);
      return 0;
    }
    int top = start + n - 1, taken = 0;
    for (const DdzCard& wing : wings) {
      int l = wingLevel(wing);
      // Levels inside the window are used by the chain. With trios at levels 3 and 4 and a single
      // at 9, n 2 finds only one wing outside, so the search moves on to the next window.
      if (l >= start && l <= top) continue;
      out.addCards(wing.cards);
      if (++taken == n) {
        DdzCard::calcCardTypeRascal(out, wildLevel);
        return start;
      }
    }
  }
}

int fourWith2SoloAt(const DdzCard& hand, int last, int wildLevel, DdzCard& out) {
  int f = findCntAt(hand, last, wildLevel, out, 4, 4);
  if (f == 0) return 0;
  std::vector<DdzCard> singles = wingList(hand, wildLevel, 1);
  // Each level appears once in this list, so the two wings are of different levels, and neither is
  // the four's own since fours are not listed.
  if (singles.size() >= 2) {
    out.addCards(singles[0].cards);
    out.addCards(singles[1].cards);
  } else {
    // Reached when at most one other level can give a wing. Two cards of that level then fill both
    // places: a four at level 6 with a pair at 9 takes both nines.
    std::vector<DdzCard> pairs = wingList(hand, wildLevel, 2);
    // Fours never supply wings, so a shortage for this four is a shortage for any higher one, and
    // ending the search misses nothing.
    if (pairs.empty()) return 0;
    out.addCards(pairs[0].cards);
  }
  DdzCard::calcCardTypeRascal(out, wildLevel);
  return f;
}

int fourWith2PairAt(const DdzCard& hand, int last, int wildLevel, DdzCard& out) {
  int f = findCntAt(hand, last, wildLevel, out, 4, 4);
  if (f == 0) return 0;
  std::vector<DdzCard> pairs = wingList(hand, wildLevel, 2);
  // As with single wings, the list is the same for each four, so too few pairs ends the search.
  // Both pairs have different levels; another four is not split into two pairs.
  if (pairs.size() < 2) return 0;
  out.addCards(pairs[0].cards);
  out.addCards(pairs[1].cards);
  DdzCard::calcCardTypeRascal(out, wildLevel);
  return f;
}

// Finder shapes for iterate(): extra carries (match, take) or a length.
constexpr int packCnt(int match, int take) { return match * 8 + take; }
// Undoes packCnt: match 3 with take 2 is packed as 26, and 26 / 8 gives 3 while 26 % 8 gives 2.
// This works only while take stays below 8.
int cntFinder(const DdzCard& h, int b, int mt, int w, DdzCard& o) { return findCntAt(h, b, w, o, mt / 8, mt % 8); }
// A Finder has one extra argument, which chains need for their length, so the group size is fixed
// at compile time instead.
template <int Group>
int chainFinder(const DdzCard& h, int b, int n, int w, DdzCard& o) {
  return findChainAt(h, b, n, w, o, Group);
}
template <int Size>
int trioWingFinder(const DdzCard& h, int b, int, int w, DdzCard& o) {
  return trioWithWingAt(h, b, w, o, Size);
}
int fourWith2SoloFinder(const DdzCard& h, int b, int, int w, DdzCard& o) { return fourWith2SoloAt(h, b, w, o); }
int fourWith2PairFinder(const DdzCard& h, int b, int, int w, DdzCard& o) { return fourWith2PairAt(h, b, w, o); }
template <int Size>
int trioChainWingFinder(const DdzCard& h, int b, int n, int w, DdzCard& o) {
  return trioChainWithWingsAt(h, b, n, w, o, Size);
}

}  // namespace

// The range test comes before the lookup, so a window running off the table answers false rather
// than reading past it. An n of 0 answers true, which is why findChainAt rejects such lengths
// first.
bool continueCardBig(const LevelCounts counts, int first, int n, int min) {
  for (int l = first; l < first + n; ++l)
    if (l < 1 || l >= kLevelSlots || counts[l] < min) return false;
  return true;
}

bool find_cnt(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match, int take) {
  return findCntAt(hand, last, wildLevel, out, match, take) > 0;
}

// lastStart is the lowest level of the chain to beat, not its top: for a chain from 4 to 8 pass 4,
// and the first window tried is 5 to 9.
bool find_Chain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out, int group) {
  return findChainAt(hand, lastStart, length, wildLevel, out, group) > 0;
}

// match tells which group size to draw from: 1 takes a lone card, 3 takes one card out of a trio.
bool findSolo(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match) {
  return find_cnt(hand, last, wildLevel, out, match, 1);
}
bool findPair(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match) {
  return find_cnt(hand, last, wildLevel, out, match, 2);
}
bool findTrio(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match) {
  return find_cnt(hand, last, wildLevel, out, match, 3);
}
bool findBomb(const DdzCard& hand, int last, int wildLevel, DdzCard& out) {
  return find_cnt(hand, last, wildLevel, out, 4, 4);
}
bool findSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out) {
  return find_Chain(hand, lastStart, length, wildLevel, out, 1);
}
bool findPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out) {
  return find_Chain(hand, lastStart, length, wildLevel, out, 2);
}
bool findTrioChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out) {
  return find_Chain(hand, lastStart, length, wildLevel, out, 3);
}

bool findNuke(const DdzCard& hand, int wildLevel, DdzCard& out) {
  // Requires exactly one of each joker, so both lookups below have a card to take.
  if (hand.nukeCnt() != 1) return false;
  DdzCard::getCardByLevel(hand, 1, kLevelSmallJoker, out);
  DdzCard::getCardByLevel(hand, 1, kLevelBigJoker, out);
  DdzCard::calcCardTypeRascal(out, wildLevel);
  return true;
}

bool findTrioWithSolo(const DdzCard& hand, int last, int wildLevel, DdzCard& out) {
  return trioWithWingAt(hand, last, wildLevel, out, 1) > 0;
}
bool findTrioWithPair(const DdzCard& hand, int last, int wildLevel, DdzCard& out) {
  return trioWithWingAt(hand, last, wildLevel, out, 2) > 0;
}
bool findTrioWithSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out) {
  return trioChainWithWingsAt(hand, lastStart, length, wildLevel, out, 1) > 0;
}
bool findTrioWithPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out) {
  return trioChainWithWingsAt(hand, lastStart, length, wildLevel, out, 2) > 0;
}
bool findFourWith2Solo(const DdzCard& hand, int last, int wildLevel, DdzCard& out) {
  return fourWith2SoloAt(hand, last, wildLevel, out) > 0;
}
bool findFourWith2Pair(const DdzCard& hand, int last, int wildLevel, DdzCard& out) {
  return fourWith2PairAt(hand, last, wildLevel, out) > 0;
}

void iterator_find_cnt(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list, int match,
                       int take) {
  // Limits both values to what packCnt can carry and cntFinder can unpack.
  if (match < 1 || match > 4 || take < 1 || take > 4) return;
  iterate(hand, last, packCnt(match, take), wildLevel, list, cntFinder);
}

void iterator_find_Chain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                         std::vector<DdzCard>& list, int group) {
  // Must come before the choice below, which would treat any other size as 3.
  if (group < 1 || group > 3) return;
  Finder f = group == 1 ? chainFinder<1> : group == 2 ? chainFinder<2> : chainFinder<3>;
  iterate(hand, lastStart, length, wildLevel, list, f);
}

// Three passes, so the list is not in level order overall: lone cards come first, then cards split
// from pairs, then from trios, ascending within each pass. Levels held four times are left out.
void iteratorFindSolo(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterator_find_cnt(hand, last, wildLevel, list, 1, 1);
  iterator_find_cnt(hand, last, wildLevel, list, 2, 1);
  iterator_find_cnt(hand, last, wildLevel, list, 3, 1);
}

void iteratorFindPair(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterator_find_cnt(hand, last, wildLevel, list, 2, 2);
  iterator_find_cnt(hand, last, wildLevel, list, 3, 2);
}

void iteratorFindTrio(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterator_find_cnt(hand, last, wildLevel, list, 3, 3);
}

void iteratorFindBomb(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterator_find_cnt(hand, last, wildLevel, list, 4, 4);
}

void iteratorFindSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                           std::vector<DdzCard>& list) {
  iterator_find_Chain(hand, lastStart, length, wildLevel, list, 1);
}
void iteratorFindPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                           std::vector<DdzCard>& list) {
  iterator_find_Chain(hand, lastStart, length, wildLevel, list, 2);
}
void iteratorFindTrioChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                           std::vector<DdzCard>& list) {
  iterator_find_Chain(hand, lastStart, length, wildLevel, list, 3);
}

// Each trio yields one candidate, with the first wing that fits, not one for each possible wing.
// The 0 fills the extra argument, which this finder ignores.
void iteratorFindTrioWithSolo(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterate(hand, last, 0, wildLevel, list, trioWingFinder<1>);
}
void iteratorFindTrioWithPair(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterate(hand, last, 0, wildLevel, list, trioWingFinder<2>);
}
void iteratorFindFourWith2Solo(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterate(hand, last, 0, wildLevel, list, fourWith2SoloFinder);
}
void iteratorFindFourWith2Pair(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  iterate(hand, last, 0, wildLevel, list, fourWith2PairFinder);
}
// The bound moves by window start, so overlapping chains are listed too, each with one choice of
// wings.
void iteratorFindTrioWithSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                   std::vector<DdzCard>& list) {
  iterate(hand, lastStart, length, wildLevel, list, trioChainWingFinder<1>);
}
void iteratorFindTrioWithPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                   std::vector<DdzCard>& list) {
  iterate(hand, lastStart, length, wildLevel, list, trioChainWingFinder<2>);
}

// A hand has at most one nuke and there is no level to advance, so a single search replaces the
// loop.
void iteratorFindNuke(const DdzCard& hand, int wildLevel, std::vector<DdzCard>& list) {
  DdzCard nuke;
  if (findNuke(hand, wildLevel, nuke)) list.push_back(std::move(nuke));
}

// Gives the same groups as iterator_find_cnt for these arguments but counts the hand once and
// leaves them unclassified, which is enough for wings because the finished play is classified as a
// whole.
void listGroups(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list, int match, int take) {
  if (match < 1 || match > 4 || take < 1 || take > match) return;
  LevelCounts counts;
  calcCardCnt(hand.cards, counts);
  for (int l = std::max(last + 1, 1); l <= kLevelBigJoker; ++l) {
    if (l == wildLevel || counts[l] != match) continue;
    DdzCard group;
    // Having the exact room ready also keeps addCard from reserving its larger starting capacity
    // for each small group.
    group.cards.reserve(static_cast<size_t>(take));
    DdzCard::getCardByLevel(hand, take, l, group);
    list.push_back(std::move(group));
  }
}

// Keep the passes in the order of iteratorFindSolo: wing searches take the first entries that fit,
// so a new order would change the hints.
void listSolos(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  listGroups(hand, last, wildLevel, list, 1, 1);
  listGroups(hand, last, wildLevel, list, 2, 1);
  listGroups(hand, last, wildLevel, list, 3, 1);
}

// Whole pairs come before pairs split from trios, so a trio is broken for a wing only when the
// exact pairs do not suffice.
void listPairs(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list) {
  listGroups(hand, last, wildLevel, list, 2, 2);
  listGroups(hand, last, wildLevel, list, 3, 2);
}
