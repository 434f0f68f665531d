#pragma once
#include "app/ui/DialogRoot.h"

// The rules dialog: one page of rules per room kind, picked by four tabs.
class GameRuleNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 56;
  static constexpr int kTabCount = 4;

  static GameRuleNode* create();
  void initViews();
  // Shows the page of tab t (0 classic, 1 no-fresh, 2 laizi, 3 four-player);
  // the tab shown again changes nothing, any other t is only recorded.
  void showTab(int t);
  int shownTab() const { return tab_; }
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  eng::Node* highlights_[kTabCount] = {};
  eng::Node* pages_[kTabCount] = {};
  int tab_ = -1;
};
