#pragma once
#include <vector>

#include "engine/Node.h"
#include "rewards/SignCalendarPage.h"

// The sign-in calendar as a page of the activity centre: the dialog's
// calendar without its mask, queue and close button; quick start closes
// nothing.
class SignActivityNode : public eng::Node {
 public:
  static SignActivityNode* create();
  void setData(const std::vector<DailyAwardItem>& items, int signFlags, int currentDay);
  void initViews();
  void updateUI() { m_page.updateUI(); }

  void onEnter() override;
  void onExit() override;

  SignCalendarPage& page() { return m_page; }

 private:
  SignCalendarPage m_page;
};
