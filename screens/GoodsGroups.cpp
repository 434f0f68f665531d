/*
 * Splits a goods list into runs of one prop id and finds goods by group, position or prop. Only
 * the run lengths are kept, so a group's start is the sum of the lengths before it. That works
 * because setGoods and clear change both vectors together.
 */
#include "screens/GoodsGroups.h"

void GoodsGroups::setGoods(const std::vector<ShopGoodsInfo>& goods) {
  goods_ = goods;
  sizes_.clear();
  for (size_t i = 0; i < goods_.size(); ++i) {
    // Prop ids 7, 7, 9, 7 give the sizes 2, 1, 1, as only the entry just before is compared.
    if (i > 0 && goods_[i].propId == goods_[i - 1].propId) {
      ++sizes_.back();
    } else {
      sizes_.push_back(1);
    }
  }
}

void GoodsGroups::clear() {
  goods_.clear();
  sizes_.clear();
}

std::vector<ShopGoodsInfo> GoodsGroups::group(int g) const {
  if (g < 0 || g >= count()) return {};
  size_t first = 0;
  for (int k = 0; k < g; ++k) first += static_cast<size_t>(sizes_[static_cast<size_t>(k)]);
  const auto begin = goods_.begin() + static_cast<std::ptrdiff_t>(first);
  return std::vector<ShopGoodsInfo>(begin, begin + sizes_[static_cast<size_t>(g)]);
}

int groupOfPosition(const std::vector<int>& sizes, int position) {
  long long total = 0;
  const int groups = static_cast<int>(sizes.size());
  for (int g = 0; g < groups; ++g) {
    total += sizes[static_cast<size_t>(g)];
    // With sizes 3 and 2, position 2 is in group 0 (3 > 2) and position 3 in group 1 (5 > 3).
    if (total > position) return g;
  }
  return groups;
}

int GoodsGroups::firstOfProp(int propId) const {
  for (size_t i = 0; i < goods_.size(); ++i) {
    if (goods_[i].propId == propId) return static_cast<int>(i);
  }
  return -1;
}

std::vector<ShopGoodsInfo> firstGoodsGroup(const std::vector<ShopGoodsInfo>& goods) {
  std::vector<ShopGoodsInfo> out;
  for (const ShopGoodsInfo& g : goods) {
    if (!out.empty() && g.propId != out.front().propId) break;
    out.push_back(g);
  }
  return out;
}

std::vector<ShopGoodsInfo> listedGoods(const std::vector<ShopGoodsInfo>& goods) {
  std::vector<ShopGoodsInfo> out;
  for (const ShopGoodsInfo& g : goods) {
    if (g.status == kGoodsListed) out.push_back(g);
  }
  return out;
}
