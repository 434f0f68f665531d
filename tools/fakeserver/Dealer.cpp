/*
 * Produces the cards of a round, from a queue of prepared deals while it lasts and from a seeded
 * shuffle afterwards. The pack is shuffled once and cut into consecutive slices, one per chair,
 * with the rest as bottom cards. Draws follow a fixed order (shuffle, first chair, wild level), so
 * a seed repeats its deals.
 */
#include "tools/fakeserver/Dealer.h"

#include <algorithm>

namespace fake {
namespace {

// Hands are shown sorted: highest level first, then by code.
void sortHand(std::vector<CardSeq>& cards) {
  std::sort(cards.begin(), cards.end(), [](CardSeq a, CardSeq b) {
    CardLevel la = seqToLevel(a), lb = seqToLevel(b);
    return la != lb ? la > lb : a < b;
  });
}

}  // namespace

Deal Dealer::deal(int players, bool laizi) {
  // A scripted deal is returned as it stands, whatever players and laizi say, and draws nothing
  // from the generator.
  if (nextScripted_ < scripted_.size()) return scripted_[nextScripted_++];
  const bool four = players == 4;
  const int decks = four ? 2 : 1;
  const int handSize = four ? kFourHand : kThreeHand;
  std::vector<CardSeq> pack;
  for (int d = 0; d < decks; ++d)
    for (int seq = 1; seq <= kCardSeqCount; ++seq) pack.push_back(static_cast<CardSeq>(seq));
  random_.shuffle(pack);
  Deal out;
  out.hands.resize(static_cast<size_t>(players));
  size_t next = 0;
  for (auto& hand : out.hands) {
    hand.assign(pack.begin() + static_cast<long>(next), pack.begin() + static_cast<long>(next + handSize));
    next += static_cast<size_t>(handSize);
    sortHand(hand);
  }
  // What the hands leave over: 54 - 3 * 17 = 3 cards, or 108 - 4 * 25 = 8.
  out.bottom.assign(pack.begin() + static_cast<long>(next), pack.end());
  out.firstChair = static_cast<int>(random_.below(static_cast<uint32_t>(players)));
  // A wild level is one of 3..2 (levels 1..13), never a joker.
  if (laizi) out.laiziLevel = 1 + static_cast<int>(random_.below(kLevelTwo));
  return out;
}

}  // namespace fake
