#pragma once
#include <array>
#include <vector>

#include "app/DialogRoot.h"
#include "net/proto/HallRecords.h"

// The special-offer bean packs as a dialog: up to three packs, one selected,
// bought with money or diamonds. Closed unbought in a small room it falls
// back to the subsidy help.
class CoinSaleNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 42;
  static constexpr int kRows = 3;

  static CoinSaleNode* create();
  void initViews();
  void setData(const OMsgTeJiaJinDouNotify& offer);
  void updateUI();

  void onEnter() override;
  void onExit() override;

  void onTouchPack(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  int selected() const { return m_selected; }
  bool bought() const { return m_bought != 0; }
  bool hasPacks() const { return !m_packs.empty(); }

 private:
  void updateRow(int row, const tagTeJiaJinDouData& pack);
  void updateRowLayout();

  eng::Node* m_layout = nullptr;
  std::array<eng::Node*, kRows> m_rows{};
  std::array<float, kRows> m_rowX{};
  std::vector<tagTeJiaJinDouData> m_packs;
  int m_offerPointId = 0;
  int m_saleKind = 0;
  int m_bought = 0;
  int m_fallbackOn = 0;
  int m_subsidyLimit = 0;
  int m_subsidyTimes = 0;
  int m_selected = 0;
};
