#pragma once
#include "app/ui/DialogRoot.h"

// The notice of a balance too low for an exchange: the tickets text or the
// beans text, and a start button that asks for a quick match in the hall.
class ExchangeFailNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 51;

  static ExchangeFailNode* create();
  // costPropId 1014 shows the tickets text, anything else the beans text.
  void initViews(int costPropId);
  void onTouchStartBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  eng::Node* m_layout = nullptr;
};
