#pragma once
#include "app/ui/DialogRoot.h"

// The rewarded-ad prompt: one panel per ad kind with the amount it pays, an
// ad button that asks the Java part for the ad, and for the exit kinds a
// cancel button that hands the back key on. It grants nothing itself: the
// running scene's ad callback claims. Closed without a button, a subsidy
// prompt takes the ordinary subsidy and a task prompt posts
// "kEventAddTaskAd".
class AdNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 59;
  static constexpr int kCancelTag = 0;
  static constexpr int kAdTag = 1;
  static constexpr float kExitAdButtonX = 879.f;

  static AdNode* create();
  void initViews(int kind, bool queued);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  void onEnter() override;
  void onExit() override;

  int adKind() const { return m_adKind; }
  bool buttonUsed() const { return m_buttonUsed; }

 private:
  void showPanel();

  int m_adKind = 0;
  bool m_buttonUsed = false;
  eng::Node* m_layout = nullptr;
};
