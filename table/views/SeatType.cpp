/*
 * Maps server chairs to seats by their distance from the player's own chair.
 */
#include "table/views/SeatType.h"

SeatType seatTypeForChair(int chair, int ownChair, int playerCount) {
  if (playerCount != 3 && playerCount != 4) return kNoSeat;
  if (chair < 0 || chair >= playerCount || ownChair < 0 || ownChair >= playerCount) return kNoSeat;
  int k = (chair - ownChair + playerCount) % playerCount;
  // Own chair 2 and chair 0 give k = (0 - 2 + 3) % 3 = 1, hence seat 2.
  if (playerCount == 3 && k != 0) return 3 - k;  // next chair left (2), the one after right (1)
  return k;
}

bool isSeatOf(SeatType seat, int playerCount) { return seat >= 0 && seat < playerCount; }
