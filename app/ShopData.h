#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One goods of the shop catalogue.
struct ShopGoodsInfo {
  int32_t goodsId = 0;
  float moneyPrice = 0.f;  // yuan
  std::string name;
};

// The goods catalogue, filled from the server's goods answers. Created empty
// on first use, never freed. Main thread only.
class ShopData {
 public:
  static ShopData* getInstance();

  std::vector<ShopGoodsInfo> beanGoods;     // goods type 0
  std::vector<ShopGoodsInfo> propGoods;     // goods type 20
  std::vector<ShopGoodsInfo> themeGoods;    // goods type 50
  std::vector<ShopGoodsInfo> diamondGoods;  // goods type 60
};
