#pragma once
#include "app/ui/DialogRoot.h"

// The game-over panel's two offers, paid by rewarded ads that the table's ad
// callback has accepted.

// After a win: one watched ad ("kEventCloseWinDouble") claims the win again
// and closes.
class DoubleWinNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 63;

  static DoubleWinNode* create();
  void initViews(int win);
  void onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onRevDialog(void* object);

  void onEnter() override;
  void onExit() override;

  int win() const { return m_win; }

 private:
  int m_win = 0;
  bool m_claimed = false;
  eng::Node* m_layout = nullptr;
};

// After a loss: watched ads ("kEventFreshFreeCoin_NEW") pay the loss back in
// one, two or three steps by its tier, the last step paying the rest.
class FreeCoinForGameOverNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 62;
  static constexpr int kLowTierTop = 3000;
  static constexpr int kMiddleTierTop = 6000;

  static FreeCoinForGameOverNode* create();
  void initViews(int loss);
  void onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void freshFreeCoin(void* object);
  void updateProgress();

  void onEnter() override;
  void onExit() override;

  int loss() const { return m_loss; }
  int progress() const { return m_progress; }
  int steps() const { return m_steps; }
  int paidBack() const { return m_paidBack; }

 private:
  // Steps that pay the whole loss: 1, 2 or 3.
  int stepsToPay() const;
  // Progress at which mark n (1..3) is ticked in this tier.
  int markAt(int n) const;

  int m_loss = 0;
  int m_progress = 0;
  int m_steps = 0;
  int m_paidBack = 0;
  eng::Node* m_layout = nullptr;
};
