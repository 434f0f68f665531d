#pragma once
#include "app/ui/DialogRoot.h"
#include "net/proto/HallRecords.h"
#include "shop/CoinSaleRows.h"

// The special-offer bean packs as a dialog: up to three packs, one selected,
// bought with money or diamonds. Closed unbought in a small room it falls
// back to the subsidy help.
class CoinSaleNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 42;
  static constexpr int kRows = CoinSaleRows::kRows;

  static CoinSaleNode* create();
  void initViews();
  void setData(const OMsgTeJiaJinDouNotify& offer);
  void updateUI();

  void onEnter() override;
  void onExit() override;

  void onTouchPack(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  int selected() const { return m_rows.selected(); }
  bool bought() const { return m_bought != 0; }
  bool hasPacks() const { return !m_rows.empty(); }

 private:
  eng::Node* m_layout = nullptr;
  CoinSaleRows m_rows;
  int m_offerPointId = 0;
  int m_saleKind = 0;
  int m_bought = 0;
  int m_fallbackOn = 0;
  int m_subsidyLimit = 0;
  int m_subsidyTimes = 0;
};
