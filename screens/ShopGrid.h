#pragma once
#include <vector>

#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"

// The store's goods tables: rows of up to a fixed number of item cells each,
// the table view's data source and delegate. A subclass says how many items
// there are and builds the cell of one; the rows and their places are here.
class ShopGrid : public eng::Node, public eng::TableViewDataSource, public eng::TableViewDelegate {
 public:
  struct Geometry {
    eng::Size view;
    eng::Vec2 position;
    eng::TableView::Direction direction;
    eng::Size row;
    int columns;
    // Item k of a row sits at (firstX + k * stepX, y) in it.
    float firstX;
    float stepX;
    float y;
    // Every row is built anew (a reused one is removed); else a reused row
    // only drops its item cells.
    bool freshRows;
  };

  // Builds the table view and adds it.
  void initViews();
  void reload();
  eng::TableView* getTableView() const { return table_; }
  // The item cells of a displayed row, in column order; empty otherwise.
  std::vector<eng::Node*> itemCellsOfRow(ssize_t row) const;

  void scrollViewDidScroll(eng::TableView*) override {}
  void scrollViewDidZoom(eng::TableView*) override {}
  void tableCellTouched(eng::TableView*, eng::TableViewCell*) override {}
  eng::Size tableCellSizeForIndex(eng::TableView* table, ssize_t idx) override;
  eng::TableViewCell* tableCellAtIndex(eng::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(eng::TableView* table) override;

 protected:
  explicit ShopGrid(const Geometry& geometry) : geometry_(geometry) {}
  virtual int itemCount() const = 0;
  // The filled cell of an item; null when it cannot be made.
  virtual eng::Node* createItemCell(int item) = 0;

 private:
  Geometry geometry_;
  eng::TableView* table_ = nullptr;
};
