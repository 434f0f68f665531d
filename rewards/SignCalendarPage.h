#pragma once
#include <functional>

#include "engine/ui/Widget.h"
#include "rewards/SignCalendar.h"

namespace eng::ui {
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// The sign-in calendar drawn into a loaded sign-in layout, with its buttons
// and its answers: what the sign-in dialog and the activity centre's page
// share. The owner loads the layout, calls bind and forwards "s102" and
// "s109" while it is on screen.
class SignCalendarPage {
 public:
  static constexpr int kMakeUpFirstTag = -1000;
  static constexpr float kQuickX = 802.f;

  // quickStart runs after the quick-start button's sound, before the event.
  void bind(eng::Node* layout, std::function<void()> quickStart);
  void load(const std::vector<DailyAwardItem>& items, int signFlags, int currentDay) {
    m_calendar.load(items, signFlags, currentDay);
  }
  void updateUI();
  void setTextAlts(eng::ui::TextAtlas* label, int propId, int amount, eng::ui::ImageView* mark);
  void updateAwardTip(int packet, int prop1, int count1, int prop2, int count2, int prop3, int count3);
  // The claim buttons give way to quick start (and make-up when one is
  // possible); the quick-start animation at the given scale.
  void showClaimedButtons(float animationScale);

  void onGetReward(eng::Ref* sender, eng::ui::TouchEventType type);
  void onGetReward_double(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuQianBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchPacketBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchStartGameBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  // "s102"; beforeRefresh runs on result 0 before the refresh.
  void onReceiveDailyRewardResult(void* object, const std::function<void()>& beforeRefresh = nullptr);
  void onReceiveDailyRewardResult_1(void* object);

  const SignCalendar& calendar() const { return m_calendar; }
  eng::Node* layout() const { return m_layout; }

 private:
  // True for result 0; toasts the others.
  bool resultOk(int result);

  SignCalendar m_calendar;
  eng::Node* m_layout = nullptr;
  std::function<void()> m_quickStart;
};
