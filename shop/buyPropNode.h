#pragma once
#include "shop/OfferNode.h"

// A prop pack (card counter or see-the-bottom-cards) of two lines.
class buyPropNode : public OfferNode {
 public:
  static constexpr int kDialogId = 54;
  static constexpr int kLines = 2;

  static buyPropNode* create();
  void initViews(short kind);
  short kind() const { return m_kind; }

 private:
  short m_kind = 0;
};
