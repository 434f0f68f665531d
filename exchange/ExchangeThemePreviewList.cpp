/*
 * Turns a flat item list into a strip with one cell per theme group and reports the group a player
 * touches. setData copies the list and derives the group sizes, which createItemCell later uses to
 * cut out each cell's own entries. A finished touch hands the cell's group over through
 * g_exchangePropListData and an event that carries no data.
 */
#include "exchange/ExchangeThemePreviewList.h"

#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "exchange/ExchangeGrids.h"

ExchangeThemePreviewCell* ExchangeThemePreviewCell::create() { return eng::createWithInit<ExchangeThemePreviewCell>(); }

void ExchangeThemePreviewCell::initViews(const std::vector<ExchangeItemData>& items) {
  group = items;
  loadThumbnail(propAmountsOf(group), [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
}

void ExchangeThemePreviewCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // Written before the event goes out, so a receiver that reads the global finds the touched
  // group, not the previous one.
  g_exchangePropListData = group;
  eng::NotificationCenter::getInstance().postNotification(kEventSelectShopItem);
  showSelect(true);
}

ExchangeThemePreviewList* ExchangeThemePreviewList::create() { return eng::createWithInit<ExchangeThemePreviewList>(); }

void ExchangeThemePreviewList::setData(const std::vector<ExchangeItemData>& list) {
  items = list;
  getItemCount();
}

int ExchangeThemePreviewList::getItemCount() {
  // After a direct change to items, groupSizes is stale until this runs again.
  groupSizes = itemGroupSizes(items);
  return static_cast<int>(groupSizes.size());
}

void ExchangeThemePreviewList::clearData() {
  items.clear();
  groupSizes.clear();
}

std::vector<ExchangeItemData> ExchangeThemePreviewList::getItemDataByIndex(int group) const {
  return itemGroupAt(items, groupSizes, group);
}

eng::Node* ExchangeThemePreviewList::createItemCell(int item) {
  ExchangeThemePreviewCell* cell = ExchangeThemePreviewCell::create();
  if (cell != nullptr) cell->initViews(getItemDataByIndex(item));
  return cell;
}
