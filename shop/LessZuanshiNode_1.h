#pragma once
#include "app/ui/DialogRoot.h"

// Too few diamonds for a store purchase: offers the store's diamond tab.
class LessZuanshiNode_1 : public DialogRoot {
 public:
  static constexpr int kDialogId = 60;

  static LessZuanshiNode_1* create();
  void initViews();
  void onTouchOkBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchCancleBtn(eng::Ref* sender, eng::ui::TouchEventType type);
};
