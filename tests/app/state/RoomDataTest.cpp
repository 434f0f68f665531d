/*
 * Exercises the store of room lists and the answers drawn from them: an id's rule and level, the
 * room suggested for a bean count, the advice to stay or move after a game, and the top room. Each
 * test fills a local RoomData through its setters and then queries it, so no state passes between
 * tests. The order in which the lists are searched decides many results, which is why several
 * cases put one id or one bean count in more than one place.
 */
#include "app/state/RoomData.h"

#include <gtest/gtest.h>

namespace {

// Arguments default to zero, so a test spells out only what its query reads. Level comes last, so
// level cases must write the zeros before it.
RoomCellData room(int id, int base = 0, int minBeans = 0, int maxBeans = 0, int low = 0, int high = 0, int level = 0) {
  RoomCellData r;
  r.roomId = id;
  r.baseScore = base;
  r.minBeans = minBeans;
  r.maxBeans = maxBeans;
  r.quickStartLow = low;
  r.quickStartHigh = high;
  r.level = level;
  return r;
}

// Ids run on from first, so the last id kept shows which end was cut: rooms(1, 7) cut to five must
// end in 5.
std::vector<RoomCellData> rooms(int first, int count) {
  std::vector<RoomCellData> v;
  for (int i = 0; i < count; ++i) v.push_back(room(first + i));
  return v;
}

TEST(RoomDataTest, SettersKeepTheFirstRoomsUpToTheListLimit) {
  RoomData d;
  d.setP3ListData(rooms(1, 7));
  d.setP4ListData(rooms(20, 3));
  d.setSpecialRoomListData(rooms(30, 4));
  d.setP3ListData_NoFresh(rooms(40, 2));
  ASSERT_EQ(d.getP3ListData().size(), 5u);
  EXPECT_EQ(d.getP3ListData().back().roomId, 5);
  ASSERT_EQ(d.getP4ListData().size(), 2u);
  EXPECT_EQ(d.getP4ListData().back().roomId, 21);
  EXPECT_EQ(d.getSpecialRoomListData().size(), 3u);
  EXPECT_EQ(d.getP3ListData_NoFresh().size(), 2u);
  // Setting a list from itself keeps it.
  d.setP4ListData(d.getP4ListData());
  EXPECT_EQ(d.getP4ListData().size(), 2u);
}

TEST(RoomDataTest, RuleAndLevelBySearchOrder) {
  RoomData d;
  // Room 7 is also in the special list with level 5. Getting rule 0 and level 2 back proves that
  // the three-player list is searched first.
  d.setP3ListData({room(7, 0, 0, 0, 0, 0, 2)});
  d.setSpecialRoomListData({room(7, 0, 0, 0, 0, 0, 5), room(8, 0, 0, 0, 0, 0, 3)});
  d.setP4ListData({room(9)});
  d.setP3ListData_NoFresh({room(10, 0, 0, 0, 0, 0, 1)});
  // The level handed out is not the stored one outside the three-player list: room 8 stores 3 and
  // gives 203, room 10 stores 1 and gives 101.
  struct Case {
    int id, rule, level;
  } cases[] = {{7, 0, 2}, {8, 1, 203}, {9, 2, 301}, {10, 6, 101}, {99, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(d.getRoomRuleByRoomId(c.id), c.rule) << c.id;
    EXPECT_EQ(d.getRoomLevelByRoomID(c.id), c.level) << c.id;
  }
  // An unknown id gives an empty record, not an error, so callers recognise a miss by roomId 0.
  EXPECT_EQ(d.getRoomInfoByRoomId(99).roomId, 0);
  EXPECT_EQ(d.getRoomInfoByRoomId(99).name, "");
}

TEST(RoomDataTest, SuggestedRoom) {
  RoomData d;
  EXPECT_EQ(d.getSuggestRoomByBeanAndLocation(5000, 0), 0);
  d.setP4ListData({room(20, 0, 0, 0, 100, 200)});
  EXPECT_EQ(d.getSuggestRoomByBeanAndLocation(0, 2), 20);  // one room: whatever the beans
  d.setP3ListData({room(1, 0, 0, 0, 0, 10000), room(2, 0, 0, 0, 5000, 20000), room(3, 0, 0, 0, 30000, 40000)});
  EXPECT_EQ(d.getSuggestRoomByBeanAndLocation(6000, 0), 2);  // both hold it: the later one
  EXPECT_EQ(d.getSuggestRoomByBeanAndLocation(6000, -1), 2);
  // 25000 lies in the gap between room 2, which ends at 20000, and room 3, which starts at 30000.
  EXPECT_EQ(d.getSuggestRoomByBeanAndLocation(25000, 0), 0);
  EXPECT_EQ(d.getSuggestRoomByBeanAndLocation(6000, 3), 0);
}

TEST(RoomDataTest, ContinueStatus) {
  RoomData d;
  // Current room 1: base 100, 1000..50000. Room 2 (base 500) suits 20000 and 60000.
  d.setP3ListData({room(1, 100, 1000, 50000, 0, 0), room(2, 500, 0, 0, 15000, 70000), room(3, 100, 0, 0, 0, 0)});
  // 999 is one bean short of room 1's minimum of 1000.
  EXPECT_EQ(d.getRoomContinueStatus(999, 1), kRoomContinueNone);
  EXPECT_EQ(d.getRoomContinueStatus(20000, 1), kRoomContinueMayMoveUp);
  // 60000 is above room 1's maximum of 50000, which turns "may" into "must"; the suggested room is
  // the same.
  EXPECT_EQ(d.getRoomContinueStatus(60000, 1), kRoomContinueMustMoveUp);
  EXPECT_EQ(d.getRoomContinueStatus(80000, 1), kRoomContinueMoveDown);  // none suits: base 0
  d.setP3ListData({room(1, 100, 1000, 50000, 0, 0), room(3, 100, 0, 0, 15000, 70000)});
  // Room 3 suits 20000 but has the same base of 100 as the current room, so there is no higher
  // room to move to.
  EXPECT_EQ(d.getRoomContinueStatus(20000, 1), kRoomContinueStay);
  // A room in no list: the three-player list is searched.
  EXPECT_EQ(d.getRoomContinueStatus(20000, 77), kRoomContinueMustMoveUp);
  // 90000 is above room 3's upper bound of 70000, so nothing is suggested.
  EXPECT_EQ(d.getRoomContinueStatus(90000, 77), kRoomContinueStay);
}

TEST(RoomDataTest, MaxHeightRoom) {
  RoomData d;
  d.setP3ListData({room(1, 0, 1000), room(2, 0, 50000), room(3, 0, 50000)});
  d.setP4ListData({room(20, 0, 900000)});
  // Room 20's minimum of 900000 is far higher, yet room 2 still counts as a top room.
  EXPECT_TRUE(d.isMaxHeightRoom(2));  // decided after the three-player list
  EXPECT_FALSE(d.isMaxHeightRoom(3));  // equal minimum does not replace
  EXPECT_FALSE(d.isMaxHeightRoom(1));
  EXPECT_TRUE(d.isMaxHeightRoom(20));
  EXPECT_FALSE(d.isMaxHeightRoom(99));
  RoomData empty;
  // With no rooms at all, id 0 must not match an unset result.
  EXPECT_FALSE(empty.isMaxHeightRoom(0));
}

TEST(RoomDataTest, SmallRooms) {
  RoomData d;
  d.addSmallRoomList(5);
  EXPECT_TRUE(d.isSmallRoom(5));
  EXPECT_FALSE(d.isSmallRoom(6));
  d.clearSmallRoomList();
  EXPECT_FALSE(d.isSmallRoom(5));
}

}  // namespace
