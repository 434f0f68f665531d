/*
 * Loads the play-again layout and turns a finished press on either button into the same
 * kEventPlayAgain notification, told apart by its data.
 */
#include "table/views/GameoverBtnNode.h"

#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "net/link/SceneMessages.h"
#include "table/views/ViewEvents.h"
#include "table/views/WidgetButtons.h"

namespace {
constexpr const char* kLayout = "gameoverBtnNode.csb";
constexpr long kShowHand = 1;
}  // namespace

GameoverBtnNode* GameoverBtnNode::create() { return eng::createWithInit<GameoverBtnNode>(); }

bool GameoverBtnNode::init() {
  if (!Node::init()) return false;
  root_ = eng::ui::LayoutLoader::load(kLayout);
  // Failing here makes create return null, before a button is looked up under a missing root.
  if (root_ == nullptr) return false;
  addChild(root_);
  bindButton(root_, "mingpaiBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchMingPaiBtn(s, t); });
  bindButton(root_, "jixuBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchJixuBtn(s, t); });
  return true;
}

void GameoverBtnNode::onTouchMingPaiBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  // A press reports several touch phases; acting on the last alone posts once per press.
  if (type != eng::ui::TouchEventType::ENDED) return;
  eng::NotificationCenter::getInstance().postNotification(kEventPlayAgain, sceneMsgIntData(kShowHand));
}

void GameoverBtnNode::onTouchJixuBtn(eng::Ref* /*sender*/, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // Null data means a plain new game, while the other button sends kShowHand.
  eng::NotificationCenter::getInstance().postNotification(kEventPlayAgain, nullptr);
}
