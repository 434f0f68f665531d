/*
 * Builds the list of hints for a hand against the last play and hands them out in a cycle. assign
 * analyses the last play, sorts the hand and calls build, which splits the hand and picks the
 * method for the play's type. That method fills candidates through pairs of open and add, plays of
 * the same type first and bombs after them. Finished candidates are recycled, so their card
 * buffers serve the next assign.
 */
#include "rules/four/Tips.h"

namespace tarvu_ddz {
namespace {

constexpr std::size_t kTrioWithPairCards = 5;
// Candidates most hands get; the list grows past it when needed.
constexpr std::size_t kUsualCandidates = 8;

using Group = HandSplit::Group;

// n may be smaller than the group, which is how a trio lends a single pair.
void append(const HandSplit& s, std::vector<int>& to, const Group& g, std::size_t n) {
  to.reserve(to.size() + n);
  for (std::size_t k = 0; k < n; ++k) to.push_back(s.card(g, k));
}

// Compares whole cards, as jokers have no suit bits; the group comes from a sorted hand, so the
// small jokers stand first.
bool isFourJokers(const HandSplit& s, const Group& g) {
  return g.n == 4 && s.card(g, 0) == kSmallJokerCard && s.card(g, 1) == kSmallJokerCard &&
         s.card(g, 2) == kBigJokerCard && s.card(g, 3) == kBigJokerCard;
}

// The lowest rank of a chain of `groups` groups whose top is `key`.
unsigned chainLow(unsigned key, std::size_t groups) {
  // Key 9 with 3 groups gives 7, so a stronger chain must start at 8 or higher. The test keeps the
  // unsigned subtraction from wrapping.
  return key + 1 > groups ? key + 1 - static_cast<unsigned>(groups) : 0;
}

}  // namespace

Tips::Tips(const std::vector<int>& hand, const std::vector<int>& lastPlay) { assign(hand, lastPlay); }

void Tips::assign(const std::vector<int>& hand, const std::vector<int>& lastPlay) {
  hand_.assign(hand.begin(), hand.end());
  lastPlay_.cards.assign(lastPlay.begin(), lastPlay.end());
  lastPlay_.type = Invalid;
  lastPlay_.key = 0;
  lastPlay_.analyse();
  // HandSplit finds groups by adjacency, and a leading player's hint is the front card, so the
  // sort must come before build.
  tarvu_ddz::sort(hand_);
  // The old candidates go to the spare list before clearing, which keeps their buffers for open to
  // pick up.
  for (Cards& c : candidates_) spare_.push_back(std::move(c));
  candidates_.clear();
  cursor_ = 0;
  build();
}

std::vector<int> Tips::next() {
  if (candidates_.empty()) return {};
  // The wrap happens on the call after the last candidate, so with two candidates the calls give
  // 0, 1, 0, 1.
  if (cursor_ >= candidates_.size()) cursor_ = 0;
  return candidates_[cursor_++].cards;
}

std::vector<std::vector<int>> Tips::getOutputCards() const {
  std::vector<std::vector<int>> out;
  out.reserve(candidates_.size());
  for (const Cards& c : candidates_) out.push_back(c.cards);
  return out;
}

void Tips::build() {
  if (lastPlay_.cards.empty()) {
    if (!hand_.empty()) {
      // When leading, the single hint is the lowest card of the hand.
      open().push_back(hand_.front());
      add();
    }
    return;
  }
  // No hint is built against four jokers or against a play that has no valid type.
  if (lastPlay_.type == Invalid || lastPlay_.type == FourJokers) return;
  // The split of the hand; one per thread, its lists reused.
  static thread_local HandSplit split;
  // The split keeps a pointer to hand_, which therefore must not change while the methods below
  // run.
  split.split(hand_);
  candidates_.reserve(kUsualCandidates);
  switch (lastPlay_.type) {
    case Single: processSingle(split); break;
    case Pair: processPair(split); break;
    case ThreeofaKind: processThreeofaKind(split); break;
    case ThreeofaKindplusaPair: processThreeofaKindplusaPair(split); break;
    case Straight: processStraight(split); break;
    case PairStraight: processPairStraight(split); break;
    case ThreeofaKindStraight: processThreeofaKindStraight(split); break;
    case ThreeofaKindStraightplusPairs: processThreeofaKindStraightplusPairs(split); break;
    case Bomb: processBomb(split, false); break;
    default: break;
  }
}

// Starts an empty candidate and returns its card list. A candidate that was opened but never added
// is simply cleared and reused here, so callers may give up halfway. A spare buffer is taken when
// open_ has none of its own.
std::vector<int>& Tips::open() {
  if (open_.cards.capacity() == 0 && !spare_.empty()) {
    open_ = std::move(spare_.back());
    spare_.pop_back();
  }
  open_.cards.clear();
  open_.type = Invalid;
  open_.key = 0;
  return open_.cards;
}

// Analysing before the move gives the stored candidate its key, which aboveLast and the straight
// search read back.
void Tips::add() {
  open_.analyse();
  candidates_.push_back(std::move(open_));
  open_ = Cards();
}

unsigned Tips::lastKey() const { return static_cast<unsigned>(lastPlay_.key); }

// Looks at the last candidate alone, which is enough because the callers add their candidates in
// rising rank.
bool Tips::aboveLast(unsigned rank) const {
  return candidates_.empty() || rank > static_cast<unsigned>(candidates_.back().key);
}

// With all set, every bomb is offered, as the last play is of a weaker type; otherwise a bomb must
// beat the last one. The bombs themselves stay in place, and a list of their indexes is sorted
// instead.
void Tips::processBomb(const HandSplit& s, bool all) {
  // Weakest first, as tarvu_ddz::sort orders plays: fewer cards, then the
  // lower rank, the four jokers last; equal ones keep their order.
  static thread_local std::vector<std::size_t> order;
  const std::size_t n = s.bombs();
  order.resize(n);
  auto weaker = [&](std::size_t a, std::size_t b) {
    const Group ga = s.bomb(a), gb = s.bomb(b);
    const bool ja = isFourJokers(s, ga), jb = isFourJokers(s, gb);
    // The jokers are tested before the size, since as four cards they would otherwise rank below a
    // bomb of five.
    if (ja || jb) return !ja && jb;
    if (ga.n != gb.n) return ga.n < gb.n;
    return s.rank(ga) < s.rank(gb);
  };
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = i;
    // Insertion sort: stronger entries move one place up until i fits. The strict comparison stops
    // at an equal bomb, which keeps the order stable.
    for (; j > 0 && weaker(i, order[j - 1]); --j) order[j] = order[j - 1];
    order[j] = i;
  }
  const std::size_t lastSize = lastPlay_.cards.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Group g = s.bomb(order[i]);
    // What compare answers for a bomb against the last bomb.
    const bool beats = isFourJokers(s, g) || g.n > lastSize || (g.n == lastSize && s.rank(g) > lastKey());
    // Against four nines, four tens pass by rank and five threes pass by size, while four eights
    // fail.
    if (all || beats) {
      append(s, open(), g, g.n);
      add();
    }
  }
}

void Tips::processSingle(const HandSplit& s) {
  const unsigned k = lastKey();
  for (std::size_t i = 0; i < s.singles(); ++i)
    if (rankOf(s.single(i)) > k) {
      open().push_back(s.single(i));
      add();
    }
  // A card broken out of a pair or trio only when it tops every candidate so far.
  for (std::size_t i = 0; i < s.pairs(); ++i) {
    const unsigned r = s.rank(s.pair(i));
    // With singles 5 and 9 offered, a pair of sevens stays whole, but a pair of jacks gives up a
    // card.
    if (r > k && aboveLast(r)) {
      open().push_back(s.card(s.pair(i), 0));
      add();
    }
  }
  for (std::size_t i = 0; i < s.trios(); ++i) {
    const unsigned r = s.rank(s.trio(i));
    if (r > k && aboveLast(r)) {
      open().push_back(s.card(s.trio(i), 0));
      add();
    }
  }
  processBomb(s, true);
}

void Tips::processPair(const HandSplit& s) {
  const unsigned k = lastKey();
  for (std::size_t i = 0; i < s.pairs(); ++i)
    if (s.rank(s.pair(i)) > k) {
      append(s, open(), s.pair(i), 2);
      add();
    }
  for (std::size_t i = 0; i < s.trios(); ++i) {
    const unsigned r = s.rank(s.trio(i));
    // Trios are broken under the same rule as in processSingle: one is split for a pair higher
    // than those already offered.
    if (r > k && aboveLast(r)) {
      append(s, open(), s.trio(i), 2);
      add();
    }
  }
  processBomb(s, true);
}

void Tips::processThreeofaKind(const HandSplit& s) {
  for (std::size_t i = 0; i < s.trios(); ++i)
    if (s.rank(s.trio(i)) > lastKey()) {
      append(s, open(), s.trio(i), 3);
      add();
    }
  processBomb(s, true);
}

void Tips::processThreeofaKindplusaPair(const HandSplit& s) {
  // A trio needs two more cards of one rank, from a pair or from a second trio; with neither, just
  // the bombs remain.
  if (s.pairs() > 0 || s.trios() >= 2) {
    for (std::size_t i = 0; i < s.trios(); ++i) {
      if (s.rank(s.trio(i)) <= lastKey()) continue;
      std::vector<int>& cards = open();
      append(s, cards, s.trio(i), 3);
      // Without a pair the lowest other trio lends two cards.
      append(s, cards, s.pairs() > 0 ? s.pair(0) : s.trio(i == 0 ? 1 : 0), 2);
      add();
    }
  }
  processBomb(s, true);
}

// Works in two stages: first the bomb-free cards are cut into the longest straights they give,
// then a window of the last play's length slides along each one. The straights lie end to end in
// found, with their start offsets in starts.
void Tips::processStraight(const HandSplit& s) {
  // The bomb-free cards cut into maximal straights as findStraights cuts
  // them, the straights kept one after another in a reused list.
  static thread_local std::vector<int> work, left, found;
  static thread_local std::vector<std::size_t> starts;
  s.bombFree(work);
  found.clear();
  starts.clear();
  for (std::size_t pos = 0; work.size() >= kMinStraightCards && pos + kMinStraightCards <= work.size();) {
    const int* cards = &work[pos];
    const std::size_t count = work.size() - pos, start = found.size();
    left.clear();
    std::size_t i = 0;
    // Twos and jokers end the scan, as a straight reaches no higher than the ace.
    for (; i < count && rankOf(cards[i]) <= kRankAce; ++i) {
      if (found.size() == start || rankOf(cards[i]) == rankOf(found.back()) + 1) {
        found.push_back(cards[i]);
      } else if (rankOf(cards[i]) == rankOf(found.back())) {
        left.push_back(cards[i]);  // a repeat
      } else {
        break;
      }
    }
    // Too short a run is taken back out of found, and the search moves on by one card.
    if (found.size() - start < kMinStraightCards) {
      found.resize(start);
      ++pos;
      continue;
    }
    starts.push_back(start);
    left.insert(left.end(), cards + i, cards + count);
    // The cards used are removed and the search restarts on the rest: 3 4 5 5 6 7 8 yields 3 to 8
    // and leaves one 5. Repeats rank below the cards after the stop, so work stays sorted.
    work.resize(pos);
    work.insert(work.end(), left.begin(), left.end());
    pos = 0;
  }
  // The closing offset lets the last straight's size be computed like the others.
  starts.push_back(found.size());
  const std::size_t length = lastPlay_.cards.size();
  const unsigned k = lastKey();
  for (std::size_t n = 0; n + 1 < starts.size(); ++n) {
    const int* st = found.data() + starts[n];
    const std::size_t size = starts[n + 1] - starts[n];
    if (size < length || rankOf(st[size - 1]) < k) continue;
    // Against a five-card straight with top 8, a run from 5 to 10 gives 5 to 9 and then 6 to 10.
    for (std::size_t j = 0; j + length <= size; ++j) {
      const unsigned top = rankOf(st[j + length - 1]);
      if (top <= k) continue;
      bool offered = false;
      // Two straights can cover the same ranks when the hand holds repeats; one candidate for a
      // given top rank is enough.
      for (const Cards& c : candidates_) offered = offered || static_cast<unsigned>(c.key) == top;
      if (offered) continue;
      open().assign(st + j, st + j + length);
      add();
    }
  }
  processBomb(s, true);
}

// Offers a chain of length groups for each possible start above low, taking size cards from each
// group. The groups must come in rising rank, one per rank, as the split delivers them; at maps an
// index to its group.
template <class GroupAt>
void Tips::addChains(const HandSplit& s, std::size_t groups, GroupAt at, std::size_t size, std::size_t length,
                     unsigned low) {
  if (length == 0) return;
  for (std::size_t i = 0; i < groups; ++i) {
    const unsigned r = s.rank(at(i));
    if (r <= low) continue;
    // Later starts rank higher and have fewer groups behind them, so either condition ends the
    // search. A chain of two or more cannot start at the ace.
    if (r > kRankKing || groups - i < length) return;
    std::vector<int>& cards = open();
    append(s, cards, at(i), size);
    std::size_t run = 1;
    for (std::size_t j = i + 1; run < length && j < groups; ++j, ++run) {
      const unsigned rj = s.rank(at(j));
      if (rj != s.rank(at(j - 1)) + 1 || rj > kRankAce) break;
      append(s, cards, at(j), size);
    }
    // A chain cut short by a gap is left unadded, and the next open clears it.
    if (run == length) add();
  }
}

void Tips::processPairStraight(const HandSplit& s) {
  // Uses the loose pairs, so a trio can supply a pair in the middle of a chain: 5 5 6 6 6 7 7
  // gives three pairs in a row.
  const std::size_t length = lastPlay_.cards.size() / 2;
  addChains(s, s.loosePairs(), [&](std::size_t i) { return s.loosePair(i); }, 2, length,
            chainLow(lastKey(), length));
  processBomb(s, true);
}

void Tips::processThreeofaKindStraight(const HandSplit& s) {
  const std::size_t length = lastPlay_.cards.size() / 3;
  addChains(s, s.trios(), [&](std::size_t i) { return s.trio(i); }, 3, length, chainLow(lastKey(), length));
  processBomb(s, true);
}

void Tips::processThreeofaKindStraightplusPairs(const HandSplit& s) {
  const std::size_t length = lastPlay_.cards.size() / kTrioWithPairCards;
  const std::size_t trios = s.trios();
  // Each of the length trios in the run needs a pair, and spare trios may stand in for pairs,
  // hence 2 * length groups in total.
  if (length == 0 || trios < length || trios + s.pairs() < 2 * length) {
    processBomb(s, true);
    return;
  }
  const unsigned low = chainLow(lastKey(), length);
  std::size_t s0 = 0;
  while (s0 < trios && s.rank(s.trio(s0)) <= low) ++s0;
  // The attachments in order: the pairs, then two cards of each trio below
  // the first one above low.
  auto attachment = [&](std::size_t a) { return a < s.pairs() ? s.pair(a) : s.trio(a - s.pairs()); };
  // Trios before s0 are too low to start a winning run, so they are free to lend pairs whichever
  // start is tried.
  const std::size_t attachments = s.pairs() + s0;

  for (std::size_t st = s0; st < trios; ++st) {
    if (s.rank(s.trio(st)) > kRankKing || trios - st < length) break;
    std::vector<int>& cards = open();
    append(s, cards, s.trio(st), 3);
    std::size_t run = 1;
    // The check above guarantees that st + run stays below trios.
    for (; run < length; ++run) {
      const unsigned r = s.rank(s.trio(st + run));
      if (r != s.rank(s.trio(st + run - 1)) + 1 || r > kRankAce) break;
      append(s, cards, s.trio(st + run), 3);
    }
    if (run < length) continue;
    // Attachments: the pairs, then pairs from the trios below the run, then above it.
    std::size_t taken = 0;
    for (std::size_t a = 0; a < attachments && taken < length; ++a, ++taken) append(s, cards, attachment(a), 2);
    // Take length 2, low 7, trios 5, 8 and 9 and a pair of kings: the run 8 9 takes the kings and
    // two fives in the loop above, so these two loops add nothing.
    for (std::size_t t = s0; t < st && taken < length; ++t, ++taken) append(s, cards, s.trio(t), 2);
    for (std::size_t t = st + length; t < trios && taken < length; ++t, ++taken) append(s, cards, s.trio(t), 2);
    if (taken == length) add();
  }
  processBomb(s, true);
}

}  // namespace tarvu_ddz
