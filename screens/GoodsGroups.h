#pragma once
#include <vector>

#include "app/state/ShopData.h"

// The group of a list position, from the groups' lengths in order: the first
// whose running total exceeds it (0 below the first, -1 included; the number
// of groups past the end; 0 without groups).
int groupOfPosition(const std::vector<int>& sizes, int position);

// Goods and their groups: a group is a maximal run of consecutive goods with
// one prop id (one item in several amounts or durations). Two runs of one
// prop apart from each other are two groups.
class GoodsGroups {
 public:
  // Copies the goods and regroups them.
  void setGoods(const std::vector<ShopGoodsInfo>& goods);
  void clear();

  const std::vector<ShopGoodsInfo>& goods() const { return goods_; }
  const std::vector<int>& sizes() const { return sizes_; }
  int count() const { return static_cast<int>(sizes_.size()); }
  // A copy of the group's goods; empty for a group that is not there.
  std::vector<ShopGoodsInfo> group(int g) const;
  // The group of a goods index (groupOfPosition).
  int groupOf(int goodsIndex) const { return groupOfPosition(sizes_, goodsIndex); }
  // The first goods index of a prop; -1 when none.
  int firstOfProp(int propId) const;

 private:
  std::vector<ShopGoodsInfo> goods_;
  std::vector<int> sizes_;
};

// A copy of the leading group of a list; empty for an empty list.
std::vector<ShopGoodsInfo> firstGoodsGroup(const std::vector<ShopGoodsInfo>& goods);
// The goods of a list that the store lists (status 1), in order.
std::vector<ShopGoodsInfo> listedGoods(const std::vector<ShopGoodsInfo>& goods);
