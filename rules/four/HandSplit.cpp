/*
 * Splits a sorted hand in stages, each working on the positions the previous one left: bombs
 * first, then trios, then pairs, with single cards last. A second pass takes pairs straight from
 * the bomb-free cards. Slices index into these position lists, and the hand is held by pointer, so
 * it must outlive the split's use and stay unchanged.
 */
#include "rules/four/HandSplit.h"

namespace tarvu_ddz {

void HandSplit::same(const std::vector<unsigned>& list, std::size_t n, std::vector<Slice>& groups,
                     std::vector<unsigned>& rest) const {
  groups.clear();
  rest.clear();
  const std::vector<int>& s = *sorted_;
  std::size_t c = 0;
  if (n > 0 && list.size() >= n) {
    // Sorted input puts equal ranks side by side, so a greedy walk suffices: with n 2, ranks 5 5 5
    // 6 give one pair and leave 5 and 6.
    while (c + n <= list.size()) {
      bool one = true;
      for (std::size_t k = 1; k < n && one; ++k) one = rankOf(s[list[c + k]]) == rankOf(s[list[c]]);
      if (one) {
        groups.push_back({c, n});
        c += n;
      } else {
        rest.push_back(list[c++]);
      }
    }
  }
  rest.insert(rest.end(), list.begin() + static_cast<long>(c), list.end());
}

void HandSplit::split(const std::vector<int>& sorted) {
  sorted_ = &sorted;
  const std::size_t n = sorted.size();
  hand_.resize(n);
  for (std::size_t i = 0; i < n; ++i) hand_[i] = static_cast<unsigned>(i);
  // The bombs, as findBombs walks the hand.
  bombs_.clear();
  rest1_.clear();
  std::size_t b = 0;
  if (n >= kMinBombCards) {
    while (b + kMinBombCards <= n) {
      const int* at = &sorted[b];
      if (isFourJokers(at)) {
        bombs_.push_back({b, 4});
        b += 4;
      } else if (theSameRank(at, kMinBombCards)) {
        std::size_t end = b + kMinBombCards;
        while (end < n && end - b < kMaxBombCards && rankOf(sorted[end]) == rankOf(sorted[b])) ++end;
        bombs_.push_back({b, end - b});
        b = end;
      } else {
        rest1_.push_back(static_cast<unsigned>(b++));
      }
    }
  }
  // Fewer than four cards remain here, too few for a bomb.
  for (; b < n; ++b) rest1_.push_back(static_cast<unsigned>(b));
  same(rest1_, 3, trios_, rest2_);
  same(rest2_, 2, pairs_, singles_);
  same(rest1_, 2, loosePairs_, looseRest_);
}

void HandSplit::bombFree(std::vector<int>& out) const {
  out.clear();
  for (unsigned p : rest1_) out.push_back((*sorted_)[p]);
}

}  // namespace tarvu_ddz
