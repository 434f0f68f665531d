#pragma once
#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "net/proto/HallRecords.h"
#include "shop/CoinSaleRows.h"

// The store's special-offer bean packs, shown as its tab 0: up to three
// packs, one selected, bought with money or diamonds. It asks for its offer
// when it enters the screen and is filled by the "updateShopCoinSale"
// notices the hall forwards; empty until the first one.
class CoinSaleShopNode : public eng::Node {
 public:
  static CoinSaleShopNode* create();
  void initViews();
  void setData(const OMsgTeJiaJinDouNotify& offer);
  void updateUI();
  // "updateShopCoinSale": the notice (an OMsgTeJiaJinDouNotify) is copied.
  void updateData(void* object);

  void onEnter() override;
  void onExit() override;

  void onTouchPack(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  int selected() const { return m_rows.selected(); }
  bool hasPacks() const { return !m_rows.empty(); }
  eng::Node* getLayoutRoot() const { return m_layout; }

 private:
  eng::Node* m_layout = nullptr;
  CoinSaleRows m_rows;
  int m_offerPointId = 0;
  int m_saleKind = 0;
};
