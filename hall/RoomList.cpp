/*
 * Feeds a horizontal table view with room cards and posts kEventEnterRoom when a card is tapped.
 * setData replaces rooms_ and reloads; the table then asks back for the count, the sizes and the
 * cards, with count and contents answered from rooms_. initViews creates the table, so a reload
 * before it has no effect.
 */
#include "hall/RoomList.h"

#include "app/frame/MusicController.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "screens/HallEvents.h"
#include "hall/RoomCell.h"
#include "net/link/SceneMessages.h"

namespace {
constexpr float kViewX = 320.f;
constexpr float kViewY = 180.f;
}  // namespace

RoomList* RoomList::create() { return eng::createWithInit<RoomList>(); }

void RoomList::initViews() {
  table_ = eng::TableView::create(this, eng::Size(kViewWidth, kViewHeight));
  if (table_ == nullptr) return;
  table_->setDirection(eng::TableView::Direction::HORIZONTAL);
  table_->setPosition(kViewX, kViewY);
  table_->setDelegate(this);
  table_->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TOP_DOWN);
  addChild(table_);
}

void RoomList::setData(const std::vector<RoomCellData>& rooms) {
  // Because this is a copy, later changes to the source list do not show until setData is called
  // again.
  rooms_ = rooms;
  reload();
}

void RoomList::reload() {
  if (table_ != nullptr) table_->reloadData();
}

ssize_t RoomList::numberOfCellsInTableView(eng::TableView*) { return static_cast<ssize_t>(rooms_.size()); }

eng::Size RoomList::tableCellSizeForIndex(eng::TableView*, ssize_t) { return eng::Size(kCellWidth, kCellHeight); }

eng::TableViewCell* RoomList::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  // Every card is built anew; a cell offered for reuse goes.
  if (eng::TableViewCell* reused = table->dequeueCell()) reused->removeFromParentAndCleanup(true);
  RoomCell* cell = RoomCell::create();
  if (cell == nullptr) return nullptr;
  // The sign is checked before the cast, as a negative index would turn into a huge size_t. An
  // index outside the list yields a blank card, not null.
  if (idx >= 0 && static_cast<size_t>(idx) < rooms_.size()) cell->initViews(rooms_[static_cast<size_t>(idx)]);
  return cell;
}

void RoomList::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
  if (cell == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  // The tag is the room id set by RoomCell::initViews, so no index into rooms_ is needed.
  eng::NotificationCenter::getInstance().postNotification(kEventEnterRoom, sceneMsgIntData(cell->getTag()));
}
