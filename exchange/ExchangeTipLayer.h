#pragma once
#include "app/ui/DialogRoot.h"

// How exchange tickets are won, with a get button that starts a quick match
// from the hall.
class ExchangeTipLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 49;

  static ExchangeTipLayer* create();
  void initViews();
  void onTouchGetBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  eng::Node* m_layout = nullptr;
};
