/*
 * Splits a rank-sorted hand into plays by greedy walks from the low end, handing back what was not
 * used so that one search can feed the next. Equal ranks must be adjacent in the input. Each group
 * is passed through analysed before it is appended, so its type and key are already set.
 */
#include "rules/four/CardGroups.h"

namespace tarvu_ddz {
namespace {

Cards analysed(std::vector<int> cards) {
  Cards play(std::move(cards));
  play.analyse();
  return play;
}

}  // namespace

std::vector<int> findBombs(const std::vector<int>& sorted, std::vector<Cards>& bombs) {
  const std::size_t n = sorted.size();
  if (n < kMinBombCards) return sorted;
  std::vector<int> rest;
  rest.reserve(n);
  std::size_t b = 0;
  while (b + kMinBombCards <= n) {
    const int* at = &sorted[b];
    if (isFourJokers(at)) {
      bombs.push_back(analysed({at, at + 4}));
      b += 4;
    } else if (theSameRank(at, kMinBombCards)) {
      // The run grows to the bomb limit before it is cut, so five 7s make one bomb of five, not a
      // bomb of four and a stray card.
      std::size_t end = b + kMinBombCards;
      while (end < n && end - b < kMaxBombCards && rankOf(sorted[end]) == rankOf(sorted[b])) ++end;
      bombs.push_back(analysed({sorted.begin() + b, sorted.begin() + end}));
      b = end;
    } else {
      rest.push_back(sorted[b]);
      ++b;
    }
  }
  rest.insert(rest.end(), sorted.begin() + b, sorted.end());
  return rest;
}

std::vector<int> findTheSame(const std::vector<int>& sorted, std::vector<Cards>& groups,
                             std::size_t n) {
  // A group size of zero would match everywhere without advancing the walk, so it is refused here.
  // For n = 2, five cards of one rank give two pairs and one leftover card.
  if (n == 0 || sorted.size() < n) return sorted;
  std::vector<int> rest;
  rest.reserve(sorted.size());
  std::size_t c = 0;
  while (c + n <= sorted.size()) {
    if (theSameRank(&sorted[c], n)) {
      groups.push_back(analysed({sorted.begin() + c, sorted.begin() + c + n}));
      c += n;
    } else {
      rest.push_back(sorted[c]);
      ++c;
    }
  }
  rest.insert(rest.end(), sorted.begin() + c, sorted.end());
  return rest;
}

std::vector<int> findThreeofaKinds(const std::vector<int>& sorted, std::vector<Cards>& trios) {
  return findTheSame(sorted, trios, 3);
}

std::vector<int> findPairs(const std::vector<int>& sorted, std::vector<Cards>& pairs) {
  return findTheSame(sorted, pairs, 2);
}

std::vector<int> findStraight(const int* cards, std::size_t count, std::vector<Cards>& straights,
                              bool& found) {
  found = false;
  if (count < kMinStraightCards) return {};
  std::vector<int> straight;
  std::vector<int> repeats;
  std::size_t i = 0;
  // From 3 4 4 5 6 7 9 the walk takes 3 4 5 6 7, sets the second 4 aside and stops at the gap
  // before 9. Ranks above the ace also stop it.
  for (; i < count && rankOf(cards[i]) <= kRankAce; ++i) {
    if (straight.empty() || rankOf(cards[i]) == rankOf(straight.back()) + 1) {
      straight.push_back(cards[i]);
    } else if (rankOf(cards[i]) == rankOf(straight.back())) {
      repeats.push_back(cards[i]);
    } else {
      break;
    }
  }
  if (straight.size() < kMinStraightCards) return {};
  straights.push_back(analysed(std::move(straight)));
  found = true;
  // Repeats rank no higher than the straight's end and the cards after it rank higher, so the
  // joined remainder is still sorted for the next search.
  repeats.insert(repeats.end(), cards + i, cards + count);
  return repeats;
}

std::vector<int> findStraights(const std::vector<int>& sorted, std::vector<Cards>& straights) {
  if (sorted.size() < kMinStraightCards) return sorted;
  std::vector<int> work = sorted;
  std::size_t pos = 0;
  while (pos + kMinStraightCards <= work.size()) {
    bool found = false;
    std::vector<int> left = findStraight(&work[pos], work.size() - pos, straights, found);
    // The flag is needed because an empty result may also mean a straight that used every card.
    // Cards before pos stay in work.
    if (!found) {
      ++pos;
      continue;
    }
    work.resize(pos);
    work.insert(work.end(), left.begin(), left.end());
    pos = 0;
  }
  return work;
}

}  // namespace tarvu_ddz
