#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

// One room of a room list. A room that is not found is a record of zeros and empty texts.
struct RoomCellData {
  // A maximum of this many beans means the room has none.
  static constexpr int kNoMaxBeans = 2147483647;

  int roomId = 0;       // key -298
  int baseScore = 0;    // key -1991; a higher base score is a higher room
  int peopleCount = 0;  // key -1996
  std::string name;     // key -442
  std::string text;     // key -1999
  std::string extraText1;
  std::string extraText2;
  std::string extraText3;
  int minBeans = 0;        // key -1998
  int maxBeans = 0;        // key -1997
  int quickStartLow = 0;   // key -1990
  int quickStartHigh = 0;  // key -1989
  int level = 0;           // key -1978; 0 counts as 1
};

// Room-list locations (key -1980 of the room-list answer; also a room's rule).
enum RoomLocation : short {
  kRoomLocationP3 = 0,
  kRoomLocationSpecial = 1,
  kRoomLocationP4 = 2,
  kRoomLocationNoFresh = 6,
};

// Advice after a game (getRoomContinueStatus).
enum RoomContinueStatus {
  kRoomContinueNone = 0,
  kRoomContinueMoveDown = 1,
  kRoomContinueStay = 2,
  kRoomContinueMayMoveUp = 3,
  kRoomContinueMustMoveUp = 4,
};

// The rooms the server offers, one list per location, and the small-room set.
// Main thread only.
class RoomData {
 public:
  static constexpr size_t kMaxP3Rooms = 5;
  static constexpr size_t kMaxNoFreshRooms = 5;
  static constexpr size_t kMaxSpecialRooms = 3;
  static constexpr size_t kMaxP4Rooms = 2;

  static RoomData* getInstance();

  std::vector<RoomCellData>& getP3ListData() { return p3_; }
  std::vector<RoomCellData>& getP3ListData_NoFresh() { return noFresh_; }
  std::vector<RoomCellData>& getSpecialRoomListData() { return special_; }
  std::vector<RoomCellData>& getP4ListData() { return p4_; }

  // Replace a list with a copy, keeping at most the list's number of rooms.
  void setP3ListData(const std::vector<RoomCellData>& rooms);
  void setP3ListData_NoFresh(const std::vector<RoomCellData>& rooms);
  void setSpecialRoomListData(const std::vector<RoomCellData>& rooms);
  void setP4ListData(const std::vector<RoomCellData>& rooms);

  // Searched in the order three-player, NoFresh, special, four-player.
  RoomCellData getRoomInfoByRoomId(int roomId) const;
  // The location of the list holding the room; -1 when absent.
  int getRoomRuleByRoomId(int roomId) const;
  // Level (0 counts as 1) plus 0, 100, 200 or 300 by list; -1 when absent.
  int getRoomLevelByRoomID(int roomId) const;

  // The integer a room-list answer carries with its list (key -381); 0 until one came.
  void setListValue(short location, int value) { listValues_[location] = value; }
  int getListValue(short location) const {
    auto it = listValues_.find(location);
    return it == listValues_.end() ? 0 : it->second;
  }

  void addSmallRoomList(int roomId);
  bool isSmallRoom(int roomId) const;
  void clearSmallRoomList();

  bool isMaxHeightRoom(int roomId) const;
  // The last room of the location's list whose quick-start window holds the
  // beans; a one-room list gives its room; 0 when none.
  int getSuggestRoomByBeanAndLocation(int beans, short location) const;
  // A RoomContinueStatus.
  int getRoomContinueStatus(int beans, int roomId) const;

 private:
  struct ListRef {
    const std::vector<RoomCellData>* rooms;
    short location;
    int levelBase;
  };
  struct Found {
    const RoomCellData* room;
    ListRef list;
  };
  // The four lists in search order.
  std::array<ListRef, 4> searchOrder() const;
  // First match in search order; room is null when absent.
  Found findRoom(int roomId) const;

  std::vector<RoomCellData> p3_;
  std::vector<RoomCellData> noFresh_;
  std::vector<RoomCellData> special_;
  std::vector<RoomCellData> p4_;
  std::set<int> smallRooms_;
  std::map<short, int> listValues_;
};
