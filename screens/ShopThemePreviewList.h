#pragma once
#include <vector>

#include "app/state/ShopData.h"
#include "screens/GoodsGroups.h"
#include "screens/ThemeStrip.h"

// One theme of the preview's strip; a touch makes its group the selection.
class ShopThemePreviewCell : public ThemeThumbnail {
 public:
  static ShopThemePreviewCell* create();
  void initViews(const std::vector<ShopGoodsInfo>& group);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  const std::vector<ShopGoodsInfo>& getGroup() const { return group_; }

 private:
  std::vector<ShopGoodsInfo> group_;
};

// The theme preview's horizontal strip of every theme on sale, a group a cell.
class ShopThemePreviewList : public ThemeStrip {
 public:
  static ShopThemePreviewList* create();
  void setData(const std::vector<ShopGoodsInfo>& goods) { groups_.setGoods(goods); }
  const GoodsGroups& getGroups() const { return groups_; }
  // The number of groups.
  int getItemCount() const { return groups_.count(); }
  // A copy of a group's goods.
  std::vector<ShopGoodsInfo> getItemDataByIndex(int group) const { return groups_.group(group); }

 protected:
  const std::vector<int>& stripGroupSizes() const override { return groups_.sizes(); }
  eng::Node* createItemCell(int item) override;

 private:
  GoodsGroups groups_;
};
