/*
 * Wraps a SignCalendarPage in a queued dialog and forwards to it the data, the layout and the two
 * server results. setData comes before initViews, which ends by drawing the loaded calendar;
 * results reach the page only between onEnter and onExit.
 */
#include "rewards/DailySignNode.h"

#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "rewards/RewardWidgets.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "signNode.csb";
}

DailySignNode* DailySignNode::create() { return eng::createWithInit<DailySignNode>(); }

void DailySignNode::setData(const std::vector<DailyAwardItem>& items, int signFlags, int currentDay) {
  m_page.load(items, signFlags, currentDay);
}

void DailySignNode::initViews() {
  eng::Node* layout = loadDialogLayout(this, kDialogId, kLayout, true);
  if (layout == nullptr) return;
  bindTouch(layout, "closeBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  // The page cannot close the dialog itself, so it is given a callback that acts as a finished
  // touch. bind comes before updateUI so that the page has its layout when it draws.
  m_page.bind(layout, [this] { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); });
  m_page.updateUI();
}

void DailySignNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.addObserver(this, [this](void* o) { m_page.onReceiveDailyRewardResult(o); }, "s102");
  centre.addObserver(this, [this](void* o) { m_page.onReceiveDailyRewardResult_1(o); }, "s109");
}

void DailySignNode::onExit() {
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.removeObserver(this, "s102");
  centre.removeObserver(this, "s109");
  DialogRoot::onExit();
}
