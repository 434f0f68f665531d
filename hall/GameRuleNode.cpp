/*
 * Loads the rules dialog, keeps pointers to its highlights and pages, and shows one pair at a
 * time. The name tables share one index, so entry i of each belongs to tab i, and a button's tag
 * carries that index from initViews to onTouchBtn and on to showTab. A node missing from the
 * layout stays null and is passed over.
 */
#include "hall/GameRuleNode.h"

#include <string>

#include "app/frame/MusicController.h"
#include "engine/Create.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "screens/DialogLayout.h"

namespace {
constexpr const char* kLayout = "gameRuleNode.csb";
constexpr const char* kHighlights[GameRuleNode::kTabCount] = {"threeBtn", "noFreshBtn", "laiziBtn", "fourBtn"};
constexpr const char* kPages[GameRuleNode::kTabCount] = {"ScrollView_1", "ScrollView_2", "ScrollView_3",
                                                         "ScrollView_4"};
constexpr const char* kTabButtons[GameRuleNode::kTabCount] = {"Button_1", "Button_2", "Button_3", "Button_4"};
}  // namespace

GameRuleNode* GameRuleNode::create() { return eng::createWithInit<GameRuleNode>(); }

void GameRuleNode::initViews() {
  eng::Node* layout = loadDialogLayout(this, kDialogId, kLayout);
  if (layout == nullptr) return;
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  for (int i = 0; i < kTabCount; ++i) {
    if (auto* button = eng::ui::findChildAs<eng::ui::Widget>(layout, kTabButtons[i])) {
      button->setTag(i);
      button->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBtn(s, t); });
    }
    highlights_[i] = eng::ui::findChild(layout, kHighlights[i]);
    pages_[i] = eng::ui::findChild(layout, kPages[i]);
    // A page that is not a ScrollView gives null here and keeps its own clipping.
    if (auto* scroll = dynamic_cast<eng::ui::ScrollView*>(pages_[i])) scroll->setClippingEnabled(true);
  }
  // tab_ starts at -1, so this first call is not taken for a repeat and hides the other three
  // pages.
  showTab(0);
}

void GameRuleNode::showTab(int t) {
  if (t == tab_) return;
  tab_ = t;
  // The value is already recorded here. After showTab(7) on tab 2, shownTab() is 7 while page 2
  // stays visible, and showTab(2) then runs the loop again.
  if (t < 0 || t >= kTabCount) return;
  for (int i = 0; i < kTabCount; ++i) {
    if (highlights_[i] != nullptr) highlights_[i]->setVisible(i == t);
    if (pages_[i] != nullptr) pages_[i]->setVisible(i == t);
  }
}

void GameRuleNode::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  auto* node = dynamic_cast<eng::Node*>(sender);
  if (node == nullptr) return;
  MusicController::getInstance()->playButtonClickEffect();
  showTab(node->getTag());
}
