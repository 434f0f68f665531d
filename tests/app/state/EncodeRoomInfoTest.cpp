/*
 * Feeds EncodeRoomInfo::decode with hand-built QzDataX records and checks the room list it fills:
 * one entry per record, in array order, replacing whatever the list held.
 */
#include "app/state/EncodeRoomInfo.h"

#include <gtest/gtest.h>

#include <cstring>

#include "net/proto/QzDataX.h"

namespace {

// The caller gets a raw new record. A negative level leaves that key out, so a missing field can
// be tested. The negative ids wrap when cast to unsigned short: -298 becomes 65238.
QzDataX* roomRecord(int id, const char* name, int level) {
  auto* r = new QzDataX();
  r->PutInt(static_cast<unsigned short>(-298), id);
  r->PutInt(static_cast<unsigned short>(-1991), 100);
  r->PutInt(static_cast<unsigned short>(-1996), 321);
  // The length is in bytes, not characters: three Chinese characters take nine bytes in UTF-8.
  r->PutUTF8String(-442, name, static_cast<int>(std::strlen(name)));
  r->PutInt(static_cast<unsigned short>(-1998), 1000);
  r->PutInt(static_cast<unsigned short>(-1997), 50000);
  r->PutInt(static_cast<unsigned short>(-1990), 2000);
  r->PutInt(static_cast<unsigned short>(-1989), 40000);
  if (level >= 0) r->PutInt(static_cast<unsigned short>(-1978), level);
  return r;
}

TEST(EncodeRoomInfoTest, ReadsEveryRoomOfTheArray) {
  QzDataX answer;
  IDataX* rooms[] = {roomRecord(11, "初级场", 2), roomRecord(12, "", -1)};
  ASSERT_TRUE(answer.PutDataXArray(static_cast<unsigned short>(-199), rooms, 2, true));
  EncodeRoomInfo info;
  // Five stale entries go in first; two must remain, so decoding may not append.
  info.rooms.resize(5);
  ASSERT_TRUE(info.decode(&answer));
  ASSERT_EQ(info.rooms.size(), 2u);
  const RoomCellData& a = info.rooms[0];
  EXPECT_EQ(a.roomId, 11);
  EXPECT_EQ(a.baseScore, 100);
  EXPECT_EQ(a.peopleCount, 321);
  EXPECT_EQ(a.name, "初级场");
  EXPECT_EQ(a.minBeans, 1000);
  EXPECT_EQ(a.maxBeans, 50000);
  EXPECT_EQ(a.quickStartLow, 2000);
  EXPECT_EQ(a.quickStartHigh, 40000);
  EXPECT_EQ(a.level, 2);
  EXPECT_EQ(info.rooms[1].roomId, 12);
  EXPECT_EQ(info.rooms[1].level, 0);  // missing key keeps the default
  EXPECT_EQ(info.rooms[1].name, "");
}

TEST(EncodeRoomInfoTest, NoArrayIsAnEmptyListAndNullFails) {
  QzDataX answer;
  EncodeRoomInfo info;
  info.rooms.resize(3);
  // A record without the room array is a valid answer: it returns true and still clears the three
  // old entries. Only the null record fails.
  EXPECT_TRUE(info.decode(&answer));
  EXPECT_TRUE(info.rooms.empty());
  EXPECT_FALSE(info.decode(nullptr));
}

}  // namespace
