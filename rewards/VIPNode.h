#pragma once
#include "app/ui/DialogRoot.h"
#include "rewards/VipList.h"

namespace eng {
class Sprite;
namespace ui {
class LoadingBar;
class TextAtlas;
}  // namespace ui
}  // namespace eng

// The VIP dialog: the player's level, the points toward a target level, and
// the strip of award cards. Asks for the VIP state on opening ("c105") and
// again after every award collected ("s106" result 0).
class VIPNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 50;

  static VIPNode* create();
  void initViews();
  void updateUI();

  void onReceiveVipListData(void* object);
  void onReceiveVipAwardListData(void* object);
  void onReceiveCloseDialog(void* object);
  void onReceiveChangeVIP(void* object);
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchRuleBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchMoveBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  void onEnter() override;
  void onExit() override;

  eng::Node* layout() const { return m_layout; }
  VipList* list() const { return m_list; }
  const VipAwardTable& awards() const { return m_awards; }

 private:
  // The progress text and bar for points out of target.
  void showProgress(int target);
  void showTargetBadge(int level);

  eng::Node* m_layout = nullptr;
  VipList* m_list = nullptr;
  eng::Sprite* m_vipStart = nullptr;
  eng::Sprite* m_vipEnd = nullptr;
  eng::ui::LoadingBar* m_bar = nullptr;
  eng::ui::TextAtlas* m_progress = nullptr;
  eng::ui::Widget* m_left = nullptr;
  eng::ui::Widget* m_right = nullptr;
  int m_vipPoints = 0;
  int m_targetPoints = 0;
  // 1: the target badge shows the current level.
  int m_badgeFlag = 0;
  VipAwardTable m_awards{};
};
