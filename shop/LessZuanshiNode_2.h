/*
 * Declares a dialog that keeps its own copies of the offer and its catalogue entry between being
 * filled and being confirmed.
 */
#pragma once
#include "app/state/ShopData.h"
#include "app/ui/DialogRoot.h"
#include "shop/RecommendOffer.h"

// The server's diamond-pack offer when the player lacks diamonds.
class LessZuanshiNode_2 : public DialogRoot {
 public:
  static constexpr int kDialogId = 61;

  static LessZuanshiNode_2* create();
  void initViews();
  void setData(const OMsgRecommendItemNotify& offer, int count, int type);
  void onTouchOkBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchCancleBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  eng::Node* m_layout = nullptr;
  RecommendOffer m_offer;
  ShopGoodsInfo m_goods;
  // m_goods holds a catalogue entry only while this is true; each setData call decides it anew.
  bool m_goodsFound = false;
  int m_count = 0;
  int m_type = 0;
};
