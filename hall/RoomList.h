#pragma once
#include <vector>

#include "app/state/RoomData.h"
#include "engine/ui/TableView.h"

// The horizontal strip of room cards: its own copy of the shown rooms, and
// the data source and delegate of its table view.
class RoomList : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  static constexpr float kViewWidth = 1060.f;
  static constexpr float kViewHeight = 420.f;
  static constexpr float kCellWidth = 366.f;
  static constexpr float kCellHeight = 396.f;

  static RoomList* create();
  void initViews();
  // Copies the rooms, then reloads.
  void setData(const std::vector<RoomCellData>& rooms);
  void reload();

  ssize_t numberOfCellsInTableView(eng::TableView* table) override;
  eng::Size tableCellSizeForIndex(eng::TableView* table, ssize_t idx) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
  void scrollViewDidScroll(eng::TableView*) override {}
  void scrollViewDidZoom(eng::TableView*) override {}

  const std::vector<RoomCellData>& getRooms() const { return rooms_; }
  eng::TableView* getTableView() const { return table_; }

 private:
  std::vector<RoomCellData> rooms_;
  eng::TableView* table_ = nullptr;
};
