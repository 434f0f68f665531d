#pragma once
#include "app/ui/DialogRoot.h"

// The prompt of an activity box ready to open: its two rewards and a claim
// button (shown as an advertisement button for the later boxes; both claim
// at once).
class ActiveAwardNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 31;

  static ActiveAwardNode* create();
  void initViews();
  void setData(int prop1, int count1, int prop2, int count2, int taskId, bool showAd);
  void onTouchGetBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  void claim(eng::ui::TouchEventType type);
  void placeGlow();

  eng::Node* m_layout = nullptr;
  int m_taskId = 0;
  bool m_showAd = false;
};
