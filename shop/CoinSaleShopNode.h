#pragma once
#include "engine/Node.h"

// The store's special-offer bean packs, shown as its tab 0. Holds nothing
// yet: the store places it and shows it on that tab.
class CoinSaleShopNode : public eng::Node {
 public:
  static CoinSaleShopNode* create();
  void initViews();
};
