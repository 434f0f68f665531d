#pragma once
#include "app/ui/DialogRoot.h"

// The hall's free-bean dialog: each watched ad ("kEventFreshFreeCoin") fills
// the day's bar by a random step; three boxes along it (25, 60, 100) are
// claimed once each a day. The day's state lives in the local store.
class FreeCoinNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 44;
  static constexpr int kBoxes = 3;
  static constexpr int kFull = 100;

  static FreeCoinNode* create();
  void initViews();
  void onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void freshFreeCoin(void* object);
  void updateProgress();

  void onEnter() override;
  void onExit() override;

  int progress() const { return m_progress; }
  int claimedBoxes() const { return m_claimed; }

 private:
  eng::Node* m_layout = nullptr;
  int m_progress = 0;
  int m_claimed = 0;
};
