#pragma once
#include <vector>

#include "app/state/ShopData.h"
#include "screens/GoodsGroups.h"
#include "screens/ShopGrid.h"

// One goods group of the props or skins list: the item's picture and name
// and a selection mark. A touch selects the group for the detail panel.
class ShopPropCell : public eng::TableViewCell {
 public:
  static ShopPropCell* create();
  void setTaskData(const std::vector<ShopGoodsInfo>& group);
  void showSelect(bool shown);
  bool isSelectShown() const;
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  const std::vector<ShopGoodsInfo>& getGroup() const { return group_; }
  eng::Node* getLayoutRoot() const { return layout_; }

 private:
  std::vector<ShopGoodsInfo> group_;
  eng::Node* layout_ = nullptr;
};

// The store's props list and skins list: one cell a goods group, four to a row.
class ShopPropList : public ShopGrid {
 public:
  ShopPropList();
  static ShopPropList* create();
  // Copies the goods and regroups them.
  void setData(const std::vector<ShopGoodsInfo>& goods) { groups_.setGoods(goods); }
  void clearData() { groups_.clear(); }
  const GoodsGroups& getGroups() const { return groups_; }
  // The first cell of the first row, when shown, gets its mark.
  void showFirstSelect();
  // Every shown cell drops its mark.
  void hideAllSelect();

 protected:
  int itemCount() const override { return groups_.count(); }
  eng::Node* createItemCell(int item) override;

 private:
  GoodsGroups groups_;
};
