#pragma once
#include "net/proto/UserInfo.h"

constexpr SeatType kNoSeat = -1;

// The seat of server chair `chair` seen from the player's own chair: at three
// players the next chair sits left (2) and the one after right (1); at four
// players chair own + k sits at seat k. A chair or own chair outside the
// table, or a player count other than 3 or 4, gives kNoSeat.
SeatType seatTypeForChair(int chair, int ownChair, int playerCount);

// Whether `seat` is a seat of a table of `playerCount` players.
bool isSeatOf(SeatType seat, int playerCount);
