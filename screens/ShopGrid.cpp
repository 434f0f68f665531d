/*
 * Lays a flat list of items out as table rows and builds a row when the table asks for it. reload
 * does nothing until initViews has made the table, and a subclass must have its new data in place
 * before reload, since the rows are counted from itemCount.
 */
#include "screens/ShopGrid.h"

void ShopGrid::initViews() {
  table_ = eng::TableView::create(this, geometry_.view);
  if (table_ == nullptr) return;
  table_->setDirection(geometry_.direction);
  table_->setPosition(geometry_.position);
  table_->setDelegate(this);
  table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TOP_DOWN);
  addChild(table_);
}

void ShopGrid::reload() {
  if (table_ != nullptr) table_->reloadData();
}

std::vector<eng::Node*> ShopGrid::itemCellsOfRow(ssize_t row) const {
  eng::TableViewCell* cell = table_ != nullptr ? table_->cellAtIndex(row) : nullptr;
  return cell != nullptr ? cell->getChildren() : std::vector<eng::Node*>();
}

eng::Size ShopGrid::tableCellSizeForIndex(eng::TableView*, ssize_t) { return geometry_.row; }

ssize_t ShopGrid::numberOfCellsInTableView(eng::TableView*) {
  const int columns = geometry_.columns;
  // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and 0 items give none. columns must
  // be at least 1.
  return (itemCount() + columns - 1) / columns;
}

eng::TableViewCell* ShopGrid::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  eng::TableViewCell* row = table->dequeueCell();
  if (row != nullptr && geometry_.freshRows) {
    row->removeFromParentAndCleanup(true);
    row = nullptr;
  }
  if (row == nullptr) row = eng::TableViewCell::create();
  if (row == nullptr) return nullptr;
  row->removeAllChildren();
  for (int k = 0; k < geometry_.columns; ++k) {
    const ssize_t item = idx * geometry_.columns + k;
    // The last row may be short: with 7 items in 3 columns, row 2 holds item 6 and stops at 7.
    if (item < 0 || item >= itemCount()) break;
    eng::Node* cell = createItemCell(static_cast<int>(item));
    // A missing cell leaves a gap, as the positions follow k.
    if (cell == nullptr) continue;
    cell->setPosition(geometry_.firstX + geometry_.stepX * static_cast<float>(k), geometry_.y);
    row->addChild(cell);
  }
  return row;
}
