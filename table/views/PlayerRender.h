#pragma once
#include <string>

#include "engine/Layer.h"
#include "net/proto/UserInfo.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace eng

class HeadNode;

// The players around the table: a head and a panel (nickname and beans) per
// seat, the desk and the landlord cap. A touch on a head turns it and opens
// the player's information.
class PlayerRender : public eng::Layer {
 public:
  static constexpr int kMaxSeats = 4;

  // Any count but 4 seats three players.
  static PlayerRender* create(signed char playerCount);
  explicit PlayerRender(signed char playerCount);
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // -1 clears the roles; the cap stays until hideLordCap.
  void setLord(SeatType seat);
  void setTrustee(SeatType seat);
  void resetTrustee(SeatType seat);
  void updateUserInfo(SeatType seat, const UserInfo& info);
  void updateUserName();
  void hideLordCap();
  void setIgnoreTouch(bool ignore) { ignoreTouch_ = ignore; }
  void backToNormal();
  void playMoeAnimate(SeatType seat);
  void playBombBlack(SeatType seat, bool atOnce);
  bool touchBegan(eng::Touch* touch, eng::Event* event);
  void onReceiveCloseDetail(void* sender);

  // The bean count as the panel shows it.
  static std::string beansText(int64_t beans);

  signed char getPlayerCount() const { return playerCount_; }
  // Null for a seat the table does not have.
  HeadNode* getHead(SeatType seat) const;
  eng::Sprite* getLordCap() const { return lordCap_; }
  const UserInfo& getUser(SeatType seat) const;

 private:
  bool hasSeat(SeatType seat) const { return seat >= 0 && seat < playerCount_; }

  HeadNode* heads_[kMaxSeats] = {};
  UserInfo users_[kMaxSeats];
  signed char playerCount_;
  eng::Sprite* lordCap_ = nullptr;
  bool ignoreTouch_ = false;
  eng::EventListenerTouchOneByOne* listener_ = nullptr;
};
