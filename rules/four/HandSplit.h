#pragma once
#include <cstddef>
#include <vector>

#include "rules/four/Cards.h"

namespace tarvu_ddz {

// A sorted hand split as findBombs, findThreeofaKinds and findPairs
// (CardGroups.h) split it, held as positions of the hand instead of new
// plays: the bombs, then, from what they leave, the trios, the pairs and
// the single cards, and the pairs of the bomb-free cards taken directly.
// Its lists are reused from one split to the next, so splitting allocates
// nothing once they have grown.
class HandSplit {
 public:
  // n cards of one group, at positions pos[at .. at + n) of its list.
  struct Group {
    const unsigned* pos;
    std::size_t n;
  };

  void split(const std::vector<int>& sorted);

  std::size_t bombs() const { return bombs_.size(); }
  std::size_t trios() const { return trios_.size(); }
  std::size_t pairs() const { return pairs_.size(); }
  // The bomb-free cards' own pairs (a trio gives its first two cards).
  std::size_t loosePairs() const { return loosePairs_.size(); }
  std::size_t singles() const { return singles_.size(); }

  Group bomb(std::size_t i) const { return group(bombs_[i], hand_); }
  Group trio(std::size_t i) const { return group(trios_[i], rest1_); }
  Group pair(std::size_t i) const { return group(pairs_[i], rest2_); }
  Group loosePair(std::size_t i) const { return group(loosePairs_[i], rest1_); }
  int single(std::size_t i) const { return (*sorted_)[singles_[i]]; }

  int card(const Group& g, std::size_t k) const { return (*sorted_)[g.pos[k]]; }
  unsigned rank(const Group& g) const { return rankOf(card(g, g.n - 1)); }
  // The bomb-free cards, in order (out is replaced).
  void bombFree(std::vector<int>& out) const;

 private:
  struct Slice {
    std::size_t at, n;
  };
  Group group(const Slice& s, const std::vector<unsigned>& list) const { return {list.data() + s.at, s.n}; }
  // Groups of n cards of one rank walking the list from its start, the
  // other positions into rest.
  void same(const std::vector<unsigned>& list, std::size_t n, std::vector<Slice>& groups,
            std::vector<unsigned>& rest) const;

  const std::vector<int>* sorted_ = nullptr;
  std::vector<unsigned> hand_, rest1_, rest2_, singles_, looseRest_;
  std::vector<Slice> bombs_, trios_, pairs_, loosePairs_;
};

}  // namespace tarvu_ddz
