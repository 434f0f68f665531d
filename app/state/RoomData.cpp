/*
 * Keeps one room list per location and answers questions about a room by searching the lists in a
 * fixed order. Lookups by id go through findRoom, so a room held by two lists counts for the
 * earlier one. The advice after a game combines that lookup with the room suggested for the
 * player's beans and compares base scores.
 */
#include "app/state/RoomData.h"

namespace {
void assignLimited(std::vector<RoomCellData>& list, const std::vector<RoomCellData>& rooms, size_t limit) {
  // The getters hand out the stored lists themselves, so a caller may pass one back; it is then
  // only cut to the limit, dropping rooms from the end.
  if (&list != &rooms) list = rooms;
  if (list.size() > limit) list.resize(limit);
}

constexpr int kMinBeansForAdvice = 1000;
}  // namespace

RoomData* RoomData::getInstance() {
  static RoomData* instance = new RoomData();
  return instance;
}

void RoomData::setP3ListData(const std::vector<RoomCellData>& rooms) { assignLimited(p3_, rooms, kMaxP3Rooms); }
void RoomData::setP3ListData_NoFresh(const std::vector<RoomCellData>& rooms) {
  assignLimited(noFresh_, rooms, kMaxNoFreshRooms);
}
void RoomData::setSpecialRoomListData(const std::vector<RoomCellData>& rooms) {
  assignLimited(special_, rooms, kMaxSpecialRooms);
}
void RoomData::setP4ListData(const std::vector<RoomCellData>& rooms) { assignLimited(p4_, rooms, kMaxP4Rooms); }

std::array<RoomData::ListRef, 4> RoomData::searchOrder() const {
  return {{{&p3_, kRoomLocationP3, 0},
           {&noFresh_, kRoomLocationNoFresh, 100},
           {&special_, kRoomLocationSpecial, 200},
           {&p4_, kRoomLocationP4, 300}}};
}

// The result points into the stored lists and holds only until one of them changes; the public
// lookups therefore return copies or numbers.
RoomData::Found RoomData::findRoom(int roomId) const {
  for (const ListRef& ref : searchOrder()) {
    for (const RoomCellData& room : *ref.rooms) {
      if (room.roomId == roomId) return {&room, ref};
    }
  }
  return {nullptr, {nullptr, -1, 0}};
}

RoomCellData RoomData::getRoomInfoByRoomId(int roomId) const {
  Found found = findRoom(roomId);
  return found.room ? *found.room : RoomCellData();
}

int RoomData::getRoomRuleByRoomId(int roomId) const {
  Found found = findRoom(roomId);
  return found.room ? found.list.location : -1;
}

int RoomData::getRoomLevelByRoomID(int roomId) const {
  Found found = findRoom(roomId);
  if (!found.room) return -1;
  // A special room of level 0 gives 1 + 200 = 201.
  return (found.room->level == 0 ? 1 : found.room->level) + found.list.levelBase;
}

void RoomData::addSmallRoomList(int roomId) { smallRooms_.insert(roomId); }
bool RoomData::isSmallRoom(int roomId) const { return smallRooms_.count(roomId) != 0; }
void RoomData::clearSmallRoomList() { smallRooms_.clear(); }

bool RoomData::isMaxHeightRoom(int roomId) const {
  const RoomCellData* kept = nullptr;
  bool first = true;
  for (const ListRef& ref : searchOrder()) {
    for (const RoomCellData& room : *ref.rooms) {
      // The highest minimum carries over from list to list, so a room must beat those of the
      // earlier lists too. With equal minimums the room met first stays.
      if (!kept || room.minBeans > kept->minBeans) kept = &room;
    }
    // The three-player list always decides when it holds the room; the
    // others only when they are not empty.
    if ((first || !ref.rooms->empty()) && kept && kept->roomId == roomId) return true;
    first = false;
  }
  return false;
}

int RoomData::getSuggestRoomByBeanAndLocation(int beans, short location) const {
  const std::vector<RoomCellData>* list = nullptr;
  switch (location) {
    case kRoomLocationSpecial: list = &special_; break;
    case kRoomLocationNoFresh: list = &noFresh_; break;
    case kRoomLocationP3:
    // -1 is what getRoomRuleByRoomId gives for a room in no list.
    case -1: list = &p3_; break;
    case kRoomLocationP4: list = &p4_; break;
    default: return 0;
  }
  if (list->empty()) return 0;
  if (list->size() == 1) return list->front().roomId;
  // Walking backwards lets the later room win where windows overlap: with 1000..5000 and then
  // 3000..9000, 4000 beans give the second room.
  for (auto it = list->rbegin(); it != list->rend(); ++it) {
    if (it->quickStartLow <= beans && beans <= it->quickStartHigh) return it->roomId;
  }
  return 0;
}

int RoomData::getRoomContinueStatus(int beans, int roomId) const {
  if (beans < kMinBeansForAdvice) return kRoomContinueNone;
  short location = static_cast<short>(getRoomRuleByRoomId(roomId));
  RoomCellData current = getRoomInfoByRoomId(roomId);
  // If no window fits, the suggested id is 0. Unless a listed room has that id, the result is a
  // zero record, and a current room with a positive base score gets kRoomContinueMoveDown.
  RoomCellData suggested = getRoomInfoByRoomId(getSuggestRoomByBeanAndLocation(beans, location));
  if (suggested.baseScore < current.baseScore) return kRoomContinueMoveDown;
  if (suggested.baseScore == current.baseScore) return kRoomContinueStay;
  // From here the suggested room is higher. Beans within the current limits make the move
  // optional, beans at or above the maximum make it due, and beans below the minimum mean staying.
  if (current.minBeans <= beans && beans < current.maxBeans) return kRoomContinueMayMoveUp;
  if (beans >= current.maxBeans) return kRoomContinueMustMoveUp;
  return kRoomContinueStay;
}
