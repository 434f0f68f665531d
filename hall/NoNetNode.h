#pragma once
#include "app/ui/DialogRoot.h"

// The no-network dialog: restart the application or end it.
class NoNetNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 19;

  static NoNetNode* create();
  void initViews();
  void onTouchGetBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchCloseBtn(eng::Ref* sender, eng::ui::TouchEventType type);
};
