/*
 * Checks the starting values of a user record and the mapping from a table chair to a seat counted
 * from the player's own chair, which is seat 0, including chairs that have no seat.
 */
#include "table/views/SeatType.h"

#include <gtest/gtest.h>

TEST(UserInfo, DefaultIsAnEmptyMalePlayerAtChairZero) {
  UserInfo u;
  EXPECT_EQ(u.userId, 0);
  EXPECT_EQ(u.chairId, 0);
  EXPECT_EQ(u.nickname, "");
  EXPECT_EQ(u.headIndex, "");
  EXPECT_EQ(u.sex, 'm');
  EXPECT_EQ(u.winCount, 0);
  EXPECT_EQ(u.loseCount, 0);
  EXPECT_EQ(u.beans, 0);
  EXPECT_EQ(u.vipLevel, 0);
}

TEST(SeatType, ChairToSeatAtThreePlayers) {
  struct Case { int own, chair, seat; };
  for (Case c : {Case{2, 2, 0}, Case{2, 0, 2}, Case{2, 1, 1}, Case{0, 1, 2}, Case{0, 2, 1},
                 Case{1, 2, 2}, Case{1, 0, 1}}) {
    EXPECT_EQ(seatTypeForChair(c.chair, c.own, 3), c.seat) << "own " << c.own << " chair " << c.chair;
  }
}

// With four players the seats count upward from the own chair, so own 3 and chair 0 give seat 1.
// With three they count downward, so own 0 and chair 1 give seat 2.
TEST(SeatType, ChairToSeatAtFourPlayers) {
  for (int own = 0; own < 4; ++own)
    for (int k = 0; k < 4; ++k) EXPECT_EQ(seatTypeForChair((own + k) % 4, own, 4), k);
}

TEST(SeatType, UnmappableChairsGiveNoSeat) {
  EXPECT_EQ(seatTypeForChair(3, 0, 3), kNoSeat);
  EXPECT_EQ(seatTypeForChair(-1, 0, 3), kNoSeat);
  EXPECT_EQ(seatTypeForChair(0, 4, 4), kNoSeat);
  EXPECT_EQ(seatTypeForChair(0, -1, 4), kNoSeat);
  EXPECT_EQ(seatTypeForChair(0, 0, 2), kNoSeat);
  EXPECT_TRUE(isSeatOf(2, 3));
  EXPECT_FALSE(isSeatOf(3, 3));
  EXPECT_FALSE(isSeatOf(kNoSeat, 4));
}
