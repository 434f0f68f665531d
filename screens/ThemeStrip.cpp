/*
 * Places and marks the thumbnails of a theme strip on top of ShopGrid's table. Callers speak in
 * list positions, which are turned into group indexes before the table is scrolled or a cell is
 * marked. The marks live in the cells themselves, so the strip keeps no record of the marked
 * group.
 */
#include "screens/ThemeStrip.h"

#include "screens/ShopThemeList.h"

namespace {

constexpr float kThumbnailScale = 0.8f;

// The view width is the constant that updatePosition scales its offset by, so the two change
// together.
const ShopGrid::Geometry kGeometry{eng::Size(ThemeStrip::kViewWidth, 260.f),
                                   eng::Vec2(50.f, -40.f),
                                   eng::TableView::Direction::HORIZONTAL,
                                   eng::Size(307.2f, 189.6f),
                                   1,
                                   0.f,
                                   0.f,
                                   -20.f,
                                   true};

}  // namespace

void ThemeThumbnail::loadThumbnail(const std::vector<PropAmount>& group, eng::ui::Widget::TouchCallback onTouch) {
  layout_ = loadThemeThumbnail(this, group, std::move(onTouch));
  if (layout_ != nullptr) layout_->setScale(kThumbnailScale);
}

void ThemeThumbnail::showSelect(bool shown) {
  setShown(layout_ != nullptr ? layout_->getChildByName("select") : nullptr, shown);
}

bool ThemeThumbnail::isSelectShown() const {
  eng::Node* mark = layout_ != nullptr ? layout_->getChildByName("select") : nullptr;
  return mark != nullptr && mark->isVisible();
}

ThemeStrip::ThemeStrip() : ShopGrid(kGeometry) {}

void ThemeStrip::updatePosition(int position) {
  eng::TableView* table = getTableView();
  const int groups = itemCount();
  // Without groups the offset below would divide by zero.
  if (table == nullptr || groups == 0) return;
  // With group sizes 3, 2 and 1, position 5 opens group 2; position 4 lies in group 1, so x =
  // -1400 * 1 / 3, about -466.7. Position 0 looks up -1, which counts as group 0.
  const int g = getItemIndexByCount(position - 1);
  table->setContentOffset(eng::Vec2(-kViewWidth * static_cast<float>(g) / static_cast<float>(groups), 0.f), false);
}

void ThemeStrip::markGroup(int group, bool shown) {
  for (eng::Node* node : itemCellsOfRow(group)) {
    if (auto* cell = dynamic_cast<ThemeThumbnail*>(node)) cell->showSelect(shown);
  }
}

void ThemeStrip::showSelectIndex(int position) { markGroup(getItemIndexByCount(position), true); }

void ThemeStrip::hideAllSelect() {
  // Goes through all the groups because the marked one is not remembered.
  for (int g = 0; g < itemCount(); ++g) markGroup(g, false);
}
