#pragma once
#include "shop/OfferNode.h"

struct ShopGoodsInfo;

// The bean packs the server offers against a reference amount: the peak pack
// and the return-coin pack. Both fall back to the subsidy when closed unbought.
class BeanPackOffer : public OfferNode {
 public:
  static constexpr int kDialogId = 31;

 protected:
  // Loads the layout, binds the buttons by the pack style and swaps "bg" and
  // "bg_1"; false when the layout cannot load.
  bool build(const char* file, int orderPoint, float singleX);
  // The price of the listed goods by the pack style; nothing at other styles.
  void setPrice(const ShopGoodsInfo& goods);
};

class PeakNode : public BeanPackOffer {
 public:
  static PeakNode* create();
  void initViews();
};

class ReturnCoinNode : public BeanPackOffer {
 public:
  static ReturnCoinNode* create();
  void initViews();
};
