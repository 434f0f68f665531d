/*
 * Wraps the shared calendar page in a plain node and passes it data, layout and server answers.
 * Call setData before initViews, because initViews draws the page straight after binding it to the
 * layout. While the node is in the scene, the "s102" and "s109" notifications are handed to the
 * page, which handles the results itself.
 */
#include "rewards/SignActivityNode.h"

#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"

namespace {
constexpr const char* kLayout = "signActivityNode.csb";
}

SignActivityNode* SignActivityNode::create() { return eng::createWithInit<SignActivityNode>(); }

void SignActivityNode::setData(const std::vector<DailyAwardItem>& items, int signFlags, int currentDay) {
  m_page.load(items, signFlags, currentDay);
}

void SignActivityNode::initViews() {
  eng::Node* layout = eng::ui::LayoutLoader::load(kLayout);
  // Without a layout the page is neither bound nor drawn.
  if (layout == nullptr) return;
  layout->setPosition(0.f, 0.f);
  addChild(layout);
  m_page.bind(layout, nullptr);
  m_page.updateUI();
}

void SignActivityNode::onEnter() {
  eng::Node::onEnter();
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  // Before the refresh the page switches to its claimed buttons itself, so
  // that they show even with an empty calendar.
  centre.addObserver(
      this, [this](void* o) { m_page.onReceiveDailyRewardResult(o, [this] { m_page.showClaimedButtons(1.f); }); },
      "s102");
  centre.addObserver(this, [this](void* o) { m_page.onReceiveDailyRewardResult_1(o); }, "s109");
}

void SignActivityNode::onExit() {
  // The callbacks use m_page through this, so both must be removed under the names used in
  // onEnter.
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  centre.removeObserver(this, "s102");
  centre.removeObserver(this, "s109");
  eng::Node::onExit();
}
