#pragma once
#include <string>

#include "app/state/RoomData.h"
#include "engine/ui/TableView.h"

// One room card of the room strip; its tag is the room id.
class RoomCell : public eng::TableViewCell {
 public:
  // The largest bean limit: the room has no upper limit.
  static constexpr int kNoMaxBeans = RoomCellData::kNoMaxBeans;

  static RoomCell* create();
  void initViews(const RoomCellData& room);

  // The art of a room id (1..5), 0 for the layout's own.
  static int artForRoom(int roomId);
  // The bean window in the card's glyphs: "5000<=", "2;:100;".
  static std::string beanRangeText(int minBeans, int maxBeans);
};
