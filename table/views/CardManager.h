#pragma once
#include <vector>

#include "rules/CardSpan.h"
#include "rules/DdzCard.h"
#include "table/views/SeatType.h"

namespace eng {
class Layer;
}
class HandCards;
class OBackCards;
class OBrightCards;
class OOutCards;

// The table scene's one handle on the cards on screen: it builds the hand,
// played, bottom and shown card views on the table layer, forwards to them
// and keeps the per-seat card counts, the landlord, the wild level and the
// wild readings offered to the player. Seats outside the table are ignored.
class CardManager {
 public:
  static constexpr int kSeats = 4;
  static constexpr int kViewZ = 1;

  CardManager(eng::Layer* layer, bool fourPlayer);
  ~CardManager();
  CardManager(const CardManager&) = delete;
  CardManager& operator=(const CardManager&) = delete;

  // Hand.
  void dealHandCards(const signed char* cards, int n);
  void setHandCards(const signed char* cards, int n);
  void addHandCards(CardSpan cards, bool select);
  void addHandCards(const signed char* cards, int n, bool select) { addHandCards(CardSpan(cards, n), select); }
  void rmvHandCards(CardSpan cards);
  // The tables pass true for their own play; nothing reads it.
  void rmvHandCards(const signed char* cards, int n, bool /*unused*/) { rmvHandCards(CardSpan(cards, n)); }
  void clearHandCards();
  void getHandCards(signed char* cards, signed char& count) const;
  void getHandCards(std::vector<signed char>& out) const;
  int getHandCardNum() const;
  void getSelectedCards(signed char* cards, signed char& count) const;
  void getSelectedCards(std::vector<signed char>& out) const;
  void setSelectedCards(CardSpan cards, bool selected);
  void setSelectedCards(const signed char* cards, int n, bool selected) { setSelectedCards(CardSpan(cards, n), selected); }
  void setAllUnSelected();
  void setHandCardTouchable(bool touchable);
  void setSelfMingPai(bool shown);
  void setIsNewTurn(bool newTurn);
  bool getIsNewTurn() const { return isNewTurn_; }
  void setIsMyTurn(bool mine);
  bool getIsMyTurn() const;
  bool checkSelfOutCardsSucc(CardSpan /*cards*/) const { return true; }
  bool checkSelfOutCardsSucc(const signed char* cards, int n) const { return checkSelfOutCardsSucc(CardSpan(cards, n)); }

  // Played cards.
  // A seat's play with the replace levels of its wild cards; no cards is a
  // pass, which the player's own seat does not show.
  void showOutCards(SeatType seat, CardSpan cards, CardSpan levels = {});
  // The same from an array: a negative count, or a count with no array, is
  // no play at all. The flag (animate) changes nothing on screen.
  void showOutCards(SeatType seat, const signed char* cards, int n, bool /*unused*/, const signed char* levels, int m);
  void hideOutCards(SeatType seat);
  void clearAllOutCards();
  void setLastOutCard(CardSpan cards);
  void setLastOutCard(const signed char* cards, int n) { setLastOutCard(CardSpan(cards, n)); }
  void setReplaceLevel(const signed char* levels, int n);
  void getLastOutCard(signed char* cards, signed char& count) const;
  void getLastOutCard(std::vector<signed char>& out) const;
  void getReplaceLevels(signed char* levels, signed char& count) const;
  void showResultCards(SeatType seat, CardSpan cards);
  void showResultCards(SeatType seat, const signed char* cards, int n) { showResultCards(seat, CardSpan(cards, n)); }

  // Bottom cards.
  void showBackCards(const signed char* cards, bool animate, signed char multiple);
  void showBackCards4P(const signed char* cards, bool animate);
  // The first 8 cards; missing ones are no card.
  void showBackCards4P(CardSpan cards, bool animate);
  void showLizeLevel(signed char level, bool animate);
  void clearBackCards();
  void setBackCardsVisible(bool visible);
  void moveBackCard(bool up);

  // Shown hands (seats 1 and 2).
  void setBrightCards(const signed char* cards, int n, SeatType seat, bool keepCounter);
  void addBrightCards(const signed char* cards, int n, SeatType seat);
  void rmvBrightCards(const signed char* cards, int n, SeatType seat);
  void clrBrightCards(SeatType seat);
  bool getIsBrighting(SeatType seat) const;

  // Seats, counts and wild cards.
  void setLordSeatType(SeatType seat);
  SeatType getLordSeatType() const { return lordSeat_; }
  void setLeftCardNum(SeatType seat, int n);
  void reduceLeftCardNum(SeatType seat, int n);
  void increaseLeftCardNum(SeatType seat, int n);
  void updateLeftCardNum(SeatType seat);
  int getLeftCardNum(SeatType seat) const;
  void setLeftCardNumVisible(SeatType seat, bool visible);
  void setLizeLevel(signed char level);
  signed char getLizeLevel() const { return lizeLevel_; }
  void setLizeCandidates(const std::vector<DdzCard>& candidates) { lizeCandidates_ = candidates; }
  const std::vector<DdzCard>& getLizeCandidates() const { return lizeCandidates_; }
  void clearLizeCandidates() { lizeCandidates_.clear(); }
  void setLordOutCardTimes(int n) { lordOutTimes_ = static_cast<signed char>(n); }
  void addLordOutCardTimes() { ++lordOutTimes_; }
  int getLordOutCardTimes() const { return lordOutTimes_; }

  HandCards* getHand() const { return hand_; }
  OOutCards* getOut() const { return out_; }
  OBackCards* getBack() const { return back_; }
  OBrightCards* getBright() const { return bright_; }

 private:
  void loadCardComponents();
  void unloadCardComponents();
  bool validSeat(SeatType seat) const;

  HandCards* hand_ = nullptr;
  OOutCards* out_ = nullptr;
  OBackCards* back_ = nullptr;
  OBrightCards* bright_ = nullptr;
  eng::Layer* layer_ = nullptr;
  bool isNewTurn_ = false;
  signed char lordOutTimes_ = 0;
  SeatType lordSeat_ = kNoSeat;
  signed char leftCount_[kSeats] = {};
  std::vector<DdzCard> lizeCandidates_;
  signed char lizeLevel_ = 0;
  bool fourPlayer_ = false;
};
