/*
 * Builds a grid of goods groups and tracks which one is marked. The list passes a group to a new
 * cell, which copies it and draws the picture and name of its first goods. A finished touch puts
 * the group into g_shopPropListData and posts kEventSelectShopItem, so the selected goods travel
 * through that shared global and not with the event.
 */
#include "shop/ShopPropList.h"

#include "app/state/PropHelpers.h"
#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "screens/ShopWidgets.h"

namespace {

constexpr const char* kCellLayout = "storeCellPropNode.csb";

const ShopGrid::Geometry kGeometry{
    eng::Size(940.f, 520.f), eng::Vec2(195.f, 83.f), eng::TableView::Direction::VERTICAL, eng::Size(220.f, 260.f),
    4, 118.f, 204.f, 15.f, false};

}  // namespace

ShopPropCell* ShopPropCell::create() { return eng::createWithInit<ShopPropCell>(); }

// Meant to be called once on a new cell, because a call loads a layout and adds it as a further
// child. An empty group leaves icon and name as the layout has them, yet the cell can still be
// touched.
void ShopPropCell::setTaskData(const std::vector<ShopGoodsInfo>& group) {
  group_ = group;
  layout_ = eng::ui::LayoutLoader::load(kCellLayout);
  if (layout_ == nullptr) return;
  addChild(layout_);
  if (!group_.empty()) {
    const ShopGoodsInfo& first = group_.front();
    setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(layout_, "icon"), first.propId, first.amount, 0);
    setPropName(eng::ui::findChildAs<eng::Sprite>(layout_, "name"), first.propId);
  }
  if (eng::ui::Widget* bg = bindWidget(layout_, "bg", -1, [this](eng::Ref* sender, eng::ui::TouchEventType type) {
        onTouchBtn(sender, type);
      })) {
    // The touch has to pass through to the table beneath, or a drag that starts on a cell could
    // not scroll it.
    bg->setSwallowTouches(false);
  }
  showSelect(false);
}

void ShopPropCell::showSelect(bool shown) {
  if (layout_ != nullptr) setShown(layout_->getChildByName("select"), shown);
}

bool ShopPropCell::isSelectShown() const {
  eng::Node* mark = layout_ != nullptr ? layout_->getChildByName("select") : nullptr;
  return mark != nullptr && mark->isVisible();
}

void ShopPropCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // Written before the event goes out, because the event carries no object and its receivers read
  // the group from here.
  g_shopPropListData = group_;
  // The store drops every mark and redraws its detail panel.
  eng::NotificationCenter::getInstance().postNotification(kEventSelectShopItem);
  // Must follow the post: the store drops the marks while handling the event, and a mark set
  // earlier would go with them.
  showSelect(true);
}

ShopPropList::ShopPropList() : ShopGrid(kGeometry) {}

ShopPropList* ShopPropList::create() { return eng::createWithInit<ShopPropList>(); }

eng::Node* ShopPropList::createItemCell(int item) {
  ShopPropCell* cell = ShopPropCell::create();
  if (cell != nullptr) cell->setTaskData(groups_.group(item));
  return cell;
}

void ShopPropList::showFirstSelect() {
  const std::vector<eng::Node*> first = itemCellsOfRow(0);
  if (first.empty()) return;
  if (auto* cell = dynamic_cast<ShopPropCell*>(first.front())) cell->showSelect(true);
}

// Walks the displayed rows alone; a cell built later starts unmarked through setTaskData.
void ShopPropList::hideAllSelect() {
  eng::TableView* table = getTableView();
  if (table == nullptr) return;
  for (ssize_t row : table->getDisplayedIndices()) {
    for (eng::Node* node : itemCellsOfRow(row)) {
      if (auto* cell = dynamic_cast<ShopPropCell*>(node)) cell->showSelect(false);
    }
  }
}
