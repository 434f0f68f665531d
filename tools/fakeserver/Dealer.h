#pragma once
#include <cstdint>
#include <vector>

#include "rules/CardCodes.h"
#include "tools/fakeserver/SeededRandom.h"

namespace fake {

// One deal: a hand per chair, the bottom cards, who bids first and, at a
// laizi table, the wild level.
struct Deal {
  std::vector<std::vector<CardSeq>> hands;
  std::vector<CardSeq> bottom;
  int firstChair = 0;
  int laiziLevel = 0;  // CardLevel 1..13, 0 at other tables
};

// Shuffles and deals from its own seeded generator: three players get 17
// cards of one deck and 3 bottom cards; four players 25 of two decks and 8.
class Dealer {
 public:
  static constexpr int kThreeHand = 17;
  static constexpr int kThreeBottom = 3;
  static constexpr int kFourHand = 25;
  static constexpr int kFourBottom = 8;

  // The scripted deals come first, in order, then shuffled ones.
  explicit Dealer(uint64_t seed, std::vector<Deal> scripted = {}) : random_(seed), scripted_(std::move(scripted)) {}

  Deal deal(int players, bool laizi);

 private:
  SeededRandom random_;
  std::vector<Deal> scripted_;
  size_t nextScripted_ = 0;
};

}  // namespace fake
