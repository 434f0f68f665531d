/*
 * Fills a sideways strip with theme thumbnails, one goods group to a cell, and lets a touch choose
 * a group. The choice goes into the shared g_shopPropListData and is announced by
 * kEventSelectShopItem. Callers set the goods first, since scrolling and marking both turn a goods
 * index into a group through groups_.
 */
#include "shop/ShopThemePreviewList.h"

#include "app/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "shop/ShopThemeList.h"
#include "shop/ShopWidgets.h"

namespace {

constexpr float kThumbnailScale = 0.8f;

const ShopGrid::Geometry kGeometry{eng::Size(ShopThemePreviewList::kViewWidth, 260.f),
                                   eng::Vec2(50.f, -40.f),
                                   eng::TableView::Direction::HORIZONTAL,
                                   eng::Size(307.2f, 189.6f),
                                   1,
                                   0.f,
                                   0.f,
                                   -20.f,
                                   true};

}  // namespace

ShopThemePreviewCell* ShopThemePreviewCell::create() { return eng::createWithInit<ShopThemePreviewCell>(); }

void ShopThemePreviewCell::initViews(const std::vector<ShopGoodsInfo>& group) {
  group_ = group;
  layout_ = loadThemeThumbnail(
      this, group_, [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); });
  // Scales the thumbnail's root after loading, so the marks and texts inside it shrink with it.
  if (layout_ != nullptr) layout_->setScale(kThumbnailScale);
}

void ShopThemePreviewCell::showSelect(bool shown) {
  eng::Node* mark = layout_ != nullptr ? layout_->getChildByName("select") : nullptr;
  if (mark != nullptr) mark->setVisible(shown);
}

bool ShopThemePreviewCell::isSelectShown() const {
  eng::Node* mark = layout_ != nullptr ? layout_->getChildByName("select") : nullptr;
  return mark != nullptr && mark->isVisible();
}

void ShopThemePreviewCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // The group is stored before the post, as the event itself has no payload. The mark comes last,
  // so that a receiver that clears marks does not take this one away.
  g_shopPropListData = group_;
  eng::NotificationCenter::getInstance().postNotification(kEventSelectShopItem);
  showSelect(true);
}

ShopThemePreviewList::ShopThemePreviewList() : ShopGrid(kGeometry) {}

ShopThemePreviewList* ShopThemePreviewList::create() { return eng::createWithInit<ShopThemePreviewList>(); }

eng::Node* ShopThemePreviewList::createItemCell(int item) {
  ShopThemePreviewCell* cell = ShopThemePreviewCell::create();
  if (cell != nullptr) cell->initViews(groups_.group(item));
  return cell;
}

// Shifts the strip left by the group's share of kViewWidth, using the group of the goods one place
// before goodsIndex. With 7 groups and group 2 the offset is -1400 * 2 / 7 = -400. The check for
// zero groups also keeps the division valid.
void ShopThemePreviewList::updatePosition(int goodsIndex) {
  eng::TableView* table = getTableView();
  const int groups = groups_.count();
  if (table == nullptr || groups == 0) return;
  const int g = groups_.groupOf(goodsIndex - 1);
  table->setContentOffset(eng::Vec2(-kViewWidth * static_cast<float>(g) / static_cast<float>(groups), 0.f), false);
}

// The strip has one item to a row, so the group number serves as the row number. A row without
// cells is simply passed over.
void ShopThemePreviewList::markGroup(int group, bool shown) {
  for (eng::Node* node : itemCellsOfRow(group)) {
    if (auto* cell = dynamic_cast<ShopThemePreviewCell*>(node)) cell->showSelect(shown);
  }
}

// Adds a mark without removing others; call hideAllSelect first when a single mark is wanted.
void ShopThemePreviewList::showSelectIndex(int goodsIndex) { markGroup(groups_.groupOf(goodsIndex), true); }

void ShopThemePreviewList::hideAllSelect() {
  for (int g = 0; g < groups_.count(); ++g) markGroup(g, false);
}
