/*
 * Lets a touched thumbnail hand its theme to the rest of the preview through g_shopPropListData
 * and a notification instead of a direct call. The list builds one cell for each group, and a cell
 * keeps its own copy of that group.
 */
#include "screens/ShopThemePreviewList.h"

#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "screens/ShopWidgets.h"

ShopThemePreviewCell* ShopThemePreviewCell::create() { return eng::createWithInit<ShopThemePreviewCell>(); }

void ShopThemePreviewCell::initViews(const std::vector<ShopGoodsInfo>& group) {
  group_ = group;
  loadThumbnail(propAmountsOf(group_),
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); });
}

void ShopThemePreviewCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // The global is set before the post, so that a listener can read the new selection from it.
  g_shopPropListData = group_;
  eng::NotificationCenter::getInstance().postNotification(kEventSelectShopItem);
  showSelect(true);
}

ShopThemePreviewList* ShopThemePreviewList::create() { return eng::createWithInit<ShopThemePreviewList>(); }

eng::Node* ShopThemePreviewList::createItemCell(int item) {
  ShopThemePreviewCell* cell = ShopThemePreviewCell::create();
  if (cell != nullptr) cell->initViews(groups_.group(item));
  return cell;
}
