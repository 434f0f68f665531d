/*
 * Decodes a server record into the room list, one nested record per room. Each call starts by
 * emptying the list, and each nested record is freed once its fields are copied.
 */
#include "app/EncodeRoomInfo.h"

#include <memory>
#include <string>

#include "net/proto/IDataX.h"
#include "net/proto/RecordReader.h"

namespace {

enum RoomKey : short {
  kKeyRooms = -199,
  kKeyRoomId = -298,
  kKeyBaseScore = -1991,
  kKeyPeopleCount = -1996,
  kKeyName = -442,
  kKeyText = -1999,
  kKeyMinBeans = -1998,
  kKeyMaxBeans = -1997,
  kKeyQuickStartLow = -1990,
  kKeyQuickStartHigh = -1989,
  kKeyLevel = -1978,
};

// Keys are negative but looked up unsigned, so they wrap: -199 becomes 65337.
unsigned short key(RoomKey k) { return static_cast<unsigned short>(k); }

// An absent key leaves out untouched, so the room keeps its default for that field.
void readInt(const IDataX& record, RoomKey k, int& out) {
  int32_t value = 0;
  if (record.GetInt(key(k), value)) out = value;
}

}  // namespace

bool EncodeRoomInfo::decode(const IDataX* record) {
  rooms.clear();
  if (record == nullptr) return false;
  int count = 0;
  record->GetDataXArraySize(key(kKeyRooms), count);
  for (int i = 0; i < count; ++i) {
    IDataX* element = nullptr;
    // Rooms decoded before the failing element stay in the list, so false does not imply an empty
    // one.
    if (!record->GetDataXArrayElement(key(kKeyRooms), i, &element) || element == nullptr) return false;
    // Takes ownership, so the element is deleted at the end of each pass.
    std::unique_ptr<IDataX> owned(element);
    RoomCellData room;
    readInt(*element, kKeyRoomId, room.roomId);
    readInt(*element, kKeyBaseScore, room.baseScore);
    readInt(*element, kKeyPeopleCount, room.peopleCount);
    record_reader::readText(*element, kKeyName, room.name);
    record_reader::readText(*element, kKeyText, room.text);
    readInt(*element, kKeyMinBeans, room.minBeans);
    readInt(*element, kKeyMaxBeans, room.maxBeans);
    readInt(*element, kKeyQuickStartLow, room.quickStartLow);
    readInt(*element, kKeyQuickStartHigh, room.quickStartHigh);
    readInt(*element, kKeyLevel, room.level);
    rooms.push_back(room);
  }
  return true;
}
