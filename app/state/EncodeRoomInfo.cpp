/*
 * Turns a room-list record into plain room data, one array element at a time. Fields are read one
 * by one, and an integer that can't be read keeps its RoomCellData default instead of failing the
 * list.
 */
#include "app/state/EncodeRoomInfo.h"

#include <memory>
#include <string>

#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"

namespace {

// Goes through a local so that out is written only when the read succeeds.
void readInt(const IDataX& record, unsigned short k, int& out) {
  int32_t value = 0;
  if (record.GetInt(k, value)) out = value;
}

}  // namespace

bool EncodeRoomInfo::decode(const IDataX* record) {
  rooms.clear();
  if (record == nullptr) return false;
  // Starts at 0 so that a size call which writes nothing gives no rooms and still true.
  int count = 0;
  record->GetDataXArraySize(record_keys::kList, count);
  for (int i = 0; i < count; ++i) {
    IDataX* element = nullptr;
    if (!record->GetDataXArrayElement(record_keys::kList, i, &element) || element == nullptr) return false;
    // The loop owns each element it is handed; this frees it at the end of every turn.
    std::unique_ptr<IDataX> owned(element);
    RoomCellData room;
    readInt(*element, record_keys::kRoomId, room.roomId);
    readInt(*element, record_keys::kBaseScore, room.baseScore);
    readInt(*element, record_keys::kPeopleCount, room.peopleCount);
    record_reader::readText(*element, record_keys::kName, room.name);
    record_reader::readText(*element, record_keys::kRoomText, room.text);
    readInt(*element, record_keys::kMinBeans, room.minBeans);
    readInt(*element, record_keys::kMaxBeans, room.maxBeans);
    readInt(*element, record_keys::kQuickStartLow, room.quickStartLow);
    readInt(*element, record_keys::kQuickStartHigh, room.quickStartHigh);
    readInt(*element, record_keys::kRoomLevel, room.level);
    rooms.push_back(room);
  }
  return true;
}
