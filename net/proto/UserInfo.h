#pragma once
#include <cstdint>
#include <string>

// One player at the table as the server describes it.
struct UserInfo {
  int64_t userId = 0;
  short chairId = 0;  // server chair 0..3
  std::string nickname;
  char sex = 'm';  // 'm' male, anything else female
  int winCount = 0;
  int loseCount = 0;
  int64_t beans = 0;
  short vipLevel = 0;
  std::string headIndex;  // avatar picture index as text ("0" is the first)
};

// A seat counted from the local player: 0 the player, then 1 right; at three
// players 2 left; at four players 2 top and 3 left; -1 no seat.
using SeatType = int;
