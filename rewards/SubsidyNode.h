#pragma once
#include "app/ui/DialogRoot.h"

// The choice of a player short of beans: the ordinary subsidy (ok or close)
// or an advertisement for the subsidy pool's amount. The back key closes it
// without a request.
class SubsidyNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 64;
  static constexpr int kOrdinarySubsidy = 1000;

  static SubsidyNode* create();
  void initViews();
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchCloseBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  void takeSubsidy(eng::Ref* sender, eng::ui::TouchEventType type);

  eng::Node* m_layout = nullptr;
};
