#pragma once
#include <vector>

#include "app/ui/DialogRoot.h"
#include "rewards/SignCalendarPage.h"

// The daily sign-in as a queued dialog: the seven-day calendar with its
// packets, claims, make-up and quick start.
class DailySignNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 12;

  static DailySignNode* create();
  void setData(const std::vector<DailyAwardItem>& items, int signFlags, int currentDay);
  void initViews();
  void updateUI() { m_page.updateUI(); }
  bool isHaveBuQian() const { return m_page.calendar().isHaveBuQian(); }
  int getFirstBuQian() const { return m_page.calendar().getFirstBuQian(); }

  void onEnter() override;
  void onExit() override;

  SignCalendarPage& page() { return m_page; }

 private:
  SignCalendarPage m_page;
};
