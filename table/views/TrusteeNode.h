#pragma once
#include "app/ui/DialogRoot.h"

// The cover over the table while auto-play is on: a mask that keeps the table
// from being touched and the button that cancels auto-play. Closing it (the
// back key) cancels auto-play like its button.
class TrusteeNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 43;

  static TrusteeNode* create();
  void initViews();

  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void closeDialog(eng::Ref* sender, eng::ui::TouchEventType type) override;
};
