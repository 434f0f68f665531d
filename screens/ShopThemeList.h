#pragma once
#include <vector>

#include "app/state/ShopData.h"
#include "engine/ui/Widget.h"
#include "screens/GoodsGroups.h"
#include "screens/ShopGrid.h"
#include "screens/ShopWidgets.h"

// Loads the theme thumbnail of a group onto parent: the first entry's theme
// picture on "icon" (which takes the touches without swallowing them, so a
// drag still scrolls) and a hidden "select" mark. The layout root, or null.
eng::Node* loadThemeThumbnail(eng::Node* parent, const std::vector<PropAmount>& group,
                              eng::ui::Widget::TouchCallback onTouch);

// One theme of the store's theme grid; a touch opens the theme preview on it.
class ShopThemeCell : public eng::Node {
 public:
  static ShopThemeCell* create();
  void initViews(const std::vector<ShopGoodsInfo>& group);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  const std::vector<ShopGoodsInfo>& getGroup() const { return group_; }

 private:
  std::vector<ShopGoodsInfo> group_;
  eng::Node* layout_ = nullptr;
};

// The grid of the skins tab's theme page: one cell a theme group, three to a row.
class ShopThemeList : public ShopGrid {
 public:
  ShopThemeList();
  static ShopThemeList* create();
  void setData(const std::vector<ShopGoodsInfo>& goods) { groups_.setGoods(goods); }
  void clearData() { groups_.clear(); }
  const GoodsGroups& getGroups() const { return groups_; }

 protected:
  int itemCount() const override { return groups_.count(); }
  eng::Node* createItemCell(int item) override;

 private:
  GoodsGroups groups_;
};
