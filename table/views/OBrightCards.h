#pragma once
#include <vector>

#include "engine/Node.h"
#include "table/views/SeatType.h"

class PokerCard;

// The hands that seats 1 (right) and 2 (left) of a three-player table show
// open, in small large-index cards beside their heads. Other seats are ignored.
class OBrightCards : public eng::Node {
 public:
  static constexpr float kCardScale = 0.25f;
  static constexpr int kPerRow = 10;

  static OBrightCards* create();
  ~OBrightCards() override;
  bool init() override;

  void addBrightCards(const signed char* cards, int n, SeatType seat);
  void setBrightCards(const signed char* cards, int n, SeatType seat);
  void rmvBrightCards(const signed char* cards, int n, SeatType seat);
  void clrBrightCards(SeatType seat);
  void getBrightCards(signed char* cards, signed char& count, SeatType seat) const;
  bool isBrighting(SeatType seat) const;
  void setLordSeatType(SeatType seat);
  void setLizeLevel(signed char level);
  void updatePosition(SeatType seat);

  // The seat's open cards in display order (empty for another seat).
  const std::vector<PokerCard*>& getCards(SeatType seat) const;

 private:
  OBrightCards() = default;
  // The list of seat 1 or 2, null for any other seat.
  std::vector<PokerCard*>* listOf(SeatType seat);
  const std::vector<PokerCard*>* listOf(SeatType seat) const;

  std::vector<PokerCard*> shown_[2];
  eng::Size cardSize_;
  int lordSeat_ = kNoSeat;
  signed char lizeLevel_ = 0;
};
