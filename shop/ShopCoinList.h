#pragma once
#include <vector>

#include "app/state/ShopData.h"
#include "screens/ShopGrid.h"

// One goods of the coins or diamonds list: its picture, amount, prices and
// discount, and the buy button of its kind (money for diamond packs,
// diamonds for bean packs, an advertisement for the free goods).
class ShopCoinCell : public eng::TableViewCell {
 public:
  static ShopCoinCell* create();
  void setTaskData(const ShopGoodsInfo& goods);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  const ShopGoodsInfo& getGoods() const { return goods_; }
  eng::Node* getLayoutRoot() const { return layout_; }

 private:
  void showDiscount();

  ShopGoodsInfo goods_;
  eng::Node* layout_ = nullptr;
};

// The store's coins list (the ad goods and bean packs) and diamonds list:
// one cell a goods, four to a row.
class ShopCoinList : public ShopGrid {
 public:
  ShopCoinList();
  static ShopCoinList* create();
  void setData(const std::vector<ShopGoodsInfo>& goods) { goods_ = goods; }
  void clearData() { goods_.clear(); }
  const std::vector<ShopGoodsInfo>& getGoods() const { return goods_; }

 protected:
  int itemCount() const override { return static_cast<int>(goods_.size()); }
  eng::Node* createItemCell(int item) override;

 private:
  std::vector<ShopGoodsInfo> goods_;
};
