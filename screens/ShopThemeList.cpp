/*
 * Shows the store's themes as a grid of thumbnails and opens the preview for the touched one.
 * ShopGrid asks for items; an item is one group of the list's goods, and its ShopThemeCell keeps a
 * copy of that group. A touch hands the copy to the preview through g_shopPropListData. Call
 * setData before reload so that the grid counts the new groups.
 */
#include "screens/ShopThemeList.h"

#include "app/state/PropHelpers.h"
#include "app/ui/DialogLoader.h"
#include "engine/Create.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/ShopWidgets.h"

namespace {

constexpr const char* kThumbnailLayout = "storeCellSkinNode.csb";

// Cells sit at x 99, 459 and 819; with rows 280 high in a view of 490, two full rows do not fit at
// once.
const ShopGrid::Geometry kGeometry{
    eng::Size(1220.f, 490.f), eng::Vec2(212.f, 57.f), eng::TableView::Direction::VERTICAL, eng::Size(375.f, 280.f),
    3, 99.f, 360.f, 40.f, false};

}  // namespace

eng::Node* loadThemeThumbnail(eng::Node* parent, const std::vector<PropAmount>& group,
                              eng::ui::Widget::TouchCallback onTouch) {
  eng::Node* layout = eng::ui::LayoutLoader::load(kThumbnailLayout);
  if (layout == nullptr) return nullptr;
  parent->addChild(layout);
  setShown(layout->getChildByName("select"), false);
  if (eng::ui::Widget* icon = bindWidget(layout, "icon", -1, std::move(onTouch))) {
    icon->setSwallowTouches(false);
    // An empty group has no front entry to take a picture from.
    if (!group.empty()) {
      setPropIcon(dynamic_cast<eng::ui::ImageView*>(icon), group.front().propId, group.front().amount, 0);
    }
  }
  return layout;
}

ShopThemeCell* ShopThemeCell::create() { return eng::createWithInit<ShopThemeCell>(); }

void ShopThemeCell::initViews(const std::vector<ShopGoodsInfo>& group) {
  group_ = group;
  layout_ = loadThemeThumbnail(
      this, propAmountsOf(group_), [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); });
}

void ShopThemeCell::onTouchBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // Must be set before the preview opens, which looks up its selection there in initViews.
  g_shopPropListData = group_;
  DialogLoader::addThemePreviewLayer();
}

ShopThemeList::ShopThemeList() : ShopGrid(kGeometry) {}

ShopThemeList* ShopThemeList::create() { return eng::createWithInit<ShopThemeList>(); }

eng::Node* ShopThemeList::createItemCell(int item) {
  ShopThemeCell* cell = ShopThemeCell::create();
  if (cell != nullptr) cell->initViews(groups_.group(item));
  return cell;
}
