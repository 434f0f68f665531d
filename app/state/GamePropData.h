#pragma once
#include <map>

#include "net/proto/TableRecords.h"
#include "net/proto/UserInfo.h"

// While a table is open: each seat's player and the table's interactive
// props with their counts. Main thread only.
class GamePropData {
 public:
  static constexpr int kSeatCount = 4;

  static GamePropData* getInstance();

  // Copies info into the seat's slot; a seat outside 0..3 is ignored.
  void updateUserInfo(SeatType seat, const UserInfo& info);
  // Replaces the table props with a copy.
  void updateGameProps(const std::map<int, GameProp>& props);
  // Sets the owned count of a prop in the map; an unknown id is ignored.
  void updateGamePropNum(int propId, int count);

  // The seat's player; a seat outside 0..3 gives an empty record.
  const UserInfo& getUserInfo(SeatType seat) const;
  const std::map<int, GameProp>& getGameProps() const { return props_; }

 private:
  UserInfo seats_[kSeatCount];
  std::map<int, GameProp> props_;
};
