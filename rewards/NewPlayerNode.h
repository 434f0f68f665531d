#pragma once
#include <deque>
#include <vector>

#include "app/state/DialyAwardData.h"
#include "app/ui/DialogRoot.h"

// The seven-day new-player (or returning-player) gift: today's reward by the
// get button, a missed day after an advertisement, theme rewards previewed.
class NewPlayerNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 45;
  static constexpr int kDays = 7;

  static NewPlayerNode* create();
  void initViews(bool automatic);
  void updateUI();
  void onReceiveDailyAwardData(void* object);
  void onReceiveDailyRewardResult(void* object);
  void onFreshNewPlayer(void* object);
  void onTouchGetBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchWatchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  void onEnter() override;
  void onExit() override;

  const std::vector<DailyAwardItem>& days() const { return m_days; }
  eng::Node* layout() const { return m_layout; }

 private:
  bool collected(int day) const;

  eng::Node* m_layout = nullptr;
  std::vector<DailyAwardItem> m_days;
  std::vector<bool> m_collected;
  // The day whose advertisement button was tapped last; 0 none.
  int m_adDay = 0;
  // Claims waiting for their answer, oldest first: true for the get button,
  // false for a day made up by advertisement. Answers follow the requests.
  std::deque<bool> m_pendingClaims;
};
