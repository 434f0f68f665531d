/*
 * Applies server updates to the round's state, turning a chair off the table into kNoChair or
 * ignoring it, and holding card counts at 0 or above.
 */
#include "table/scenes/TableRound.h"

#include <algorithm>
#include <utility>

TableRound::TableRound(int chairs) : cardsLeft_(static_cast<size_t>(std::max(chairs, 0)), 0) {}

// The own chair survives, as it belongs to the seating and not to the round.
void TableRound::reset(int dealt) {
  turnChair_ = kNoChair;
  leads_ = false;
  lordChair_ = kNoChair;
  wildLevel_ = 0;
  multiple_ = 1;
  std::fill(cardsLeft_.begin(), cardsLeft_.end(), std::max(dealt, 0));
  standing_ = Play();
}

void TableRound::setTurn(int chair, bool leads) {
  turnChair_ = isChair(chair) ? chair : kNoChair;
  leads_ = turnChair_ != kNoChair && leads;
}

int TableRound::cardsLeft(int chair) const { return isChair(chair) ? cardsLeft_[static_cast<size_t>(chair)] : 0; }

void TableRound::setCardsLeft(int chair, int count) {
  if (isChair(chair)) cardsLeft_[static_cast<size_t>(chair)] = std::max(count, 0);
}

void TableRound::setStanding(Play play) {
  // A pass clears the standing play here, whereas in play it leaves it.
  if (!isChair(play.chair) || play.isPass()) {
    standing_ = Play();
    return;
  }
  standing_ = std::move(play);
}

void TableRound::play(Play play) {
  if (!isChair(play.chair) || play.isPass()) return;
  const int chair = play.chair;
  // Must precede the move, which empties play.cards. From 17 cards, a play of 5 leaves 12.
  setCardsLeft(chair, cardsLeft(chair) - static_cast<int>(play.cards.size()));
  standing_ = std::move(play);
}
