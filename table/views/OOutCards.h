#pragma once
#include <vector>

#include "engine/Node.h"
#include "rules/LizeCore.h"
#include "table/views/CardParam.h"
#include "table/views/SeatType.h"

class PokerCard;

// Every seat's last play, laid out beside the seat or fanned for trio and
// four-card plays, and every seat's remaining hand at game over. Each seat
// has a pool of cards in its own card skin, made once and reused.
class OOutCards : public eng::Node {
 public:
  static constexpr int kSeats = 4;
  static constexpr const char* kDiscardSound = "card_discard.mp3";

  static OOutCards* create(bool fourPlayer);
  ~OOutCards() override;
  bool init() override;

  // n = 0 only hides the seat's earlier play; seat -1 clears every seat; a
  // seat past the table's player count is ignored.
  void showOutCardsExt(SeatType seat, const signed char* cards, int n, const signed char* levels, int m);
  void showResultCards(SeatType seat, const signed char* cards, int n);
  void hideOutCards(SeatType seat);
  void clearAllOutCards();
  eng::Vec2 getOutCardPos(SeatType seat, int n, bool unused = false) const;
  void updatePosition(SeatType seat, int n, bool unused = false);
  void updateResultPosition(SeatType seat, int n);
  void fannedPosAndAction(SeatType seat, int n, int type);

  void setLastOutCard(const signed char* cards, int n);
  void getLastOutCard(signed char* cards, signed char& count) const;
  void getLastOutCard(std::vector<signed char>& out) const;
  void setReplaceLevels(const signed char* levels, int n);
  void getReplaceLevels(signed char* levels, signed char& count) const;
  void setLordSeatType(SeatType seat) { lordSeat_ = seat; }
  void setLizeLevel(signed char level);
  signed char getLizeLevel() const { return lizeLevel_; }

  // The seat's pool (empty for a seat outside 0..3); its first cards are the shown ones.
  const std::vector<PokerCard*>& getPool(SeatType seat) const;
  const eng::Size& getCardSize() const { return cardSize_; }

 private:
  template <typename T, typename... Args>
  friend T* createView(Args&&... args);
  explicit OOutCards(bool fourPlayer);
  static bool validSeat(SeatType seat) { return seat >= 0 && seat < kSeats; }
  // A seat of this table's kind: plays for any other are ignored.
  bool tableSeat(SeatType seat) const { return isSeatOf(seat, fourPlayer_ ? kSeats : kSeats - 1); }
  // Rows of perRow cards, each further row one gap right and lower.
  void layRows(SeatType seat, int n);
  void markLord(SeatType seat, int n);

  std::vector<PokerCard*> pools_[kSeats];
  std::vector<signed char> lastOut_;
  std::vector<signed char> replaceLevels_;
  eng::Size cardSize_;
  int lordSeat_ = kNoSeat;
  signed char lizeLevel_ = 0;
  bool fourPlayer_ = false;
  IDiffCardParam param_;
};
