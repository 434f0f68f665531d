#pragma once
#include <vector>

#include "app/state/RoomData.h"

class IDataX;

// The rooms of one room-list answer ("s748").
class EncodeRoomInfo {
 public:
  // Reads every element of the array -199 into rooms (emptied first). False
  // when an element is missing; the rooms read before it stay.
  bool decode(const IDataX* record);

  std::vector<RoomCellData> rooms;
};
