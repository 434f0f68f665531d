#pragma once
#include "shop/OfferNode.h"

// The first-charge gift: four pack lines, the price and the worth multiple.
class FirstPayLayer : public OfferNode {
 public:
  static constexpr int kDialogId = 31;
  static constexpr int kLines = 4;

  static FirstPayLayer* create();
  void initViews(short kind, bool queued);
  short kind() const { return m_kind; }

 private:
  short m_kind = 0;
};
