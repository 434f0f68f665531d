#pragma once
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "rules/CardCodes.h"
#include "rules/CardSpan.h"
#include "rules/LizeCore.h"
#include "table/views/CardParam.h"
#include "table/views/SeatType.h"

namespace eng {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class SpriteBatchNode;
class Touch;
}  // namespace eng
class PokerCard;

// The player's own hand: an overlapping row of raised and lowered cards,
// selected by tapping and sliding, the bomb effects, the deal animation of
// every seat, and the small card-back counters of the other seats.
class HandCards : public eng::Layer {
 public:
  static constexpr int kSeats = 4;
  static constexpr int kBombFires = 8;
  static constexpr const char* kBombFirePrefix = "BombFire_";
  static constexpr const char* kDealSound = "card_deal.mp3";
  // Seconds the cards added with select stay raised with touch off.
  static constexpr float kAddedPause = 2.f;

  static HandCards* create(bool fourPlayer);
  ~HandCards() override;
  void onEnter() override;
  void onExit() override;

  void addHandCards(const signed char* cards, int n, bool select);
  void setHandCards(const signed char* cards, int n);
  void rmvHandCards(CardSpan cards);
  // The tables pass true for their own play; nothing reads it.
  void rmvHandCards(const signed char* cards, int n, bool /*unused*/) { rmvHandCards(CardSpan(cards, n)); }
  void clearHandCards();
  void getHandCards(signed char* cards, signed char& count) const;
  void getHandCards(std::vector<signed char>& out) const;
  int getHandCardNum() const { return static_cast<int>(cards_.size()); }
  void getSelectedCards(signed char* cards, signed char& count) const;
  void getSelectedCards(std::vector<signed char>& out) const;
  void setSelectedCards(CardSpan cards, bool selected, bool post);
  void setSelectedCards(const signed char* cards, int n, bool selected, bool post) {
    setSelectedCards(CardSpan(cards, n), selected, post);
  }
  void setAllUnSelected();
  // The table's switch; the pause after added cards is kept apart from it.
  void setTouchable(bool touchable);
  bool getTouchable() const { return touchable_; }
  // Touches are taken: the table's switch is on and no pause runs.
  bool acceptsTouches() const { return touchable_ && !addedPause_; }

  void setIsFirstUser(bool first) { isFirstUser_ = first; }
  bool getIsFirstUser() const { return isFirstUser_; }
  void setIsMyTurn(bool mine) { isMyTurn_ = mine; }
  bool getIsMyTurn() const { return isMyTurn_; }
  void setLastOutCards(const signed char* cards, int n);
  int getLastOutCardCount() const { return lastOutCount_; }
  void setSelfLord(bool lord);
  void setSelfMingPai(bool shown);
  void setLizeLevel(signed char level);
  signed char getLizeLevel() const { return lizeLevel_; }

  void updateHandCard();
  void updateSelectedPosition();
  eng::Vec2 getHandCardPos(int index, int count);
  float getCurGap() const { return curGap_; }
  // Deals the cards: every seat's backs fly out, then the hand is set and the
  // deal-done message posted. Clearing or setting the hand ends a deal.
  void dealHandCardsExt(const signed char* cards, int n);
  bool isDealing() const { return dealing_; }
  void setLeftCardNum(SeatType seat, signed char n);
  void setLeftCardNumVisible(SeatType seat, bool visible);
  void showBombAndNumber(const signed char* cards, int n);

  const std::vector<PokerCard*>& getCards() const { return cards_; }
  eng::Label* getCounter(SeatType seat) const;
  eng::Sprite* getSmallBack(SeatType seat) const;
  const IDiffCardParam& getParam() const { return param_; }

 private:
  template <typename T, typename... Args>
  friend T* createView(Args&&... args);
  explicit HandCards(bool fourPlayer);
  bool init() override;
  // The counter slot of a seat (seat mod player count); -1 outside 0..3.
  int counterSlot(SeatType seat) const;
  void updateSkin();
  int hitCard(const eng::Vec2& point, float stripWidth) const;
  bool onTouchBegan(eng::Touch* touch);
  void onTouchMoved(eng::Touch* touch);
  void onTouchEnded();
  void onTouchCancelled();
  void endRun();
  void smartOrUpdate(int start, int end);
  void cbBackCardUnSelecet();
  void cbIncOtherHandCards(eng::Node* back);
  void cbDealAnimExt();
  // Removes the cards and the touch run, keeping a running deal.
  void removeCards();
  // The batch of backs the deal flies, kept from one deal to the next.
  bool prepareDealBacks();
  void stepDeal(float now);
  void endDeal();
  void hideBombFires(int from);
  void postSelectionChanged();
  bool validIndex(int i) const { return i >= 0 && i < static_cast<int>(cards_.size()); }

  std::vector<PokerCard*> cards_;
  signed char touchStart_ = -1;
  signed char touchEnd_ = -1;
  float curGap_ = 0;
  signed char dealCards_[kMaxTableCards] = {};
  int dealCount_ = 0;
  eng::Label* counters_[kSeats] = {};
  eng::Sprite* smallBacks_[kSeats] = {};
  bool isFirstUser_ = false;
  bool isMyTurn_ = false;
  signed char lastOutCards_[kMaxTableCards] = {};
  int lastOutCount_ = 0;
  bool selfLord_ = false;
  bool selfMingPai_ = false;
  // One back in flight: from where, to where, from when.
  struct DealFlight {
    eng::Vec2 from;
    eng::Vec2 to;
    float start = 0;
  };
  static constexpr int kMaxDealBacks = 125;
  eng::SpriteBatchNode* dealBatch_ = nullptr;  // retained between deals
  std::string dealPicture_;
  eng::Sprite* dealBacks_[kMaxDealBacks] = {};
  DealFlight dealFlights_[kMaxDealBacks];
  int dealFlying_ = 0;  // the backs that fly to the seats; the hand's backs follow
  int dealLanded_ = 0;  // the hand's backs shown so far
  float dealTotal_ = 0;
  bool dealing_ = false;
  bool touchable_ = true;
  bool addedPause_ = false;
  signed char lizeLevel_ = 0;
  bool fourPlayer_ = false;
  IDiffCardParam param_;
  eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
