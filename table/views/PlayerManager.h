#pragma once
#include <cstdint>

#include "net/proto/UserInfo.h"

namespace eng {
class Layer;
}
class PlayerRender;

// The table's players by seat, the chair-to-seat mapping and the landlord;
// drives the heads and panels of its render layer. Owned by the table scene.
class PlayerManager {
 public:
  static constexpr int kSeats = 4;

  PlayerManager(eng::Layer* tableLayer, signed char playerCount);
  ~PlayerManager();
  PlayerManager(const PlayerManager&) = delete;
  PlayerManager& operator=(const PlayerManager&) = delete;

  void setSelfChairId(short chair) { users_[0].chairId = chair; }
  short getSelfChairId() const { return users_[0].chairId; }
  SeatType getSeatType(int chair) const;

  // A seat outside 0..3 gives an empty record that is not kept.
  UserInfo& getUserInfo(SeatType seat);
  // The player with that id, or the own record when nobody has it.
  UserInfo& getUserInfoById(int64_t userId);
  SeatType getSeatTypeByPlayerId(int64_t userId);

  signed char getLordChair() const { return lordChair_; }
  void setLordChair(signed char chair);
  SeatType getLordSeatType() const { return getSeatType(lordChair_); }
  void resetLordChair();

  void setTrustee(int chair);
  void resetTrustee(int chair);

  // Seats the record by its chair; a chair without a seat changes nothing.
  void updateData(const UserInfo& info);
  void updateData(SeatType seat);
  void updateSelfBean(int64_t beans);
  void updateAllBean(SeatType seat, int64_t beans);

  void backToNormal();
  void setIgnoreTouch(bool ignore);
  void hideLordFlag();
  void playMoeAnim(SeatType seat);
  void playBombBlack(SeatType seat, bool atOnce);

  PlayerRender* getRender() const { return render_; }
  signed char getPlayerCount() const { return playerCount_; }

 private:
  bool hasSeat(SeatType seat) const { return seat >= 0 && seat < kSeats; }

  UserInfo users_[kSeats];
  UserInfo noSeat_;
  PlayerRender* render_ = nullptr;
  eng::Layer* layer_;
  signed char lordChair_ = -1;
  signed char playerCount_;
};
