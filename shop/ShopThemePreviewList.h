#pragma once
#include <vector>

#include "app/ShopData.h"
#include "shop/GoodsGroups.h"
#include "shop/ShopGrid.h"

// One theme of the preview's strip; a touch makes its group the selection.
class ShopThemePreviewCell : public eng::Node {
 public:
  static ShopThemePreviewCell* create();
  void initViews(const std::vector<ShopGoodsInfo>& group);
  void showSelect(bool shown);
  bool isSelectShown() const;
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  const std::vector<ShopGoodsInfo>& getGroup() const { return group_; }

 private:
  std::vector<ShopGoodsInfo> group_;
  eng::Node* layout_ = nullptr;
};

// The theme preview's horizontal strip of every theme on sale, a group a cell.
class ShopThemePreviewList : public ShopGrid {
 public:
  static constexpr float kViewWidth = 1400.f;

  ShopThemePreviewList();
  static ShopThemePreviewList* create();
  void setData(const std::vector<ShopGoodsInfo>& goods) { groups_.setGoods(goods); }
  const GoodsGroups& getGroups() const { return groups_; }
  // The number of groups.
  int getItemCount() const { return groups_.count(); }
  // The group of a goods index.
  int getItemIndexByCount(int goodsIndex) const { return groups_.groupOf(goodsIndex); }
  // A copy of a group's goods.
  std::vector<ShopGoodsInfo> getItemDataByIndex(int group) const { return groups_.group(group); }
  // Scrolls, without animation, to the group before the one of the goods
  // index (the first group for index 0).
  void updatePosition(int goodsIndex);
  // The shown cells of the goods index's group show their mark.
  void showSelectIndex(int goodsIndex);
  // Every shown cell drops its mark.
  void hideAllSelect();

 protected:
  int itemCount() const override { return groups_.count(); }
  eng::Node* createItemCell(int item) override;

 private:
  void markGroup(int group, bool shown);

  GoodsGroups groups_;
};
