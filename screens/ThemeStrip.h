#pragma once
#include <vector>

#include "engine/ui/Widget.h"
#include "screens/GoodsGroups.h"
#include "screens/ShopGrid.h"
#include "screens/ShopWidgets.h"

// A thumbnail of a theme previews' strip: the theme's cell layout at the
// strip's scale, its "select" mark hidden until the strip marks it.
class ThemeThumbnail : public eng::Node {
 public:
  void showSelect(bool shown);
  bool isSelectShown() const;

 protected:
  // Loads the thumbnail of a group (its first entry's icon) with the touch
  // handler of its icon.
  void loadThumbnail(const std::vector<PropAmount>& group, eng::ui::Widget::TouchCallback onTouch);

 private:
  eng::Node* layout_ = nullptr;
};

// The strip of the theme previews (the store's and the exchange store's): a
// horizontal table of every theme group, one thumbnail a cell, every cell
// built anew. Positions are indexes into the strip's list.
class ThemeStrip : public ShopGrid {
 public:
  static constexpr float kViewWidth = 1400.f;

  // The group that holds a list position: 0 before the end of group 0
  // (negative positions too), the number of groups past the end.
  int getItemIndexByCount(int position) const { return groupOfPosition(stripGroupSizes(), position); }
  // Scrolls, without animation, so that the group before the position's one
  // leads (the first group for position 0): x = -1400 * g / groups.
  void updatePosition(int position);
  // The shown thumbnails of the position's group show their mark.
  void showSelectIndex(int position);
  // Every shown thumbnail drops its mark.
  void hideAllSelect();

 protected:
  ThemeStrip();
  // The lengths of the strip's groups, in order.
  virtual const std::vector<int>& stripGroupSizes() const = 0;
  int itemCount() const override { return static_cast<int>(stripGroupSizes().size()); }

 private:
  void markGroup(int group, bool shown);
};
