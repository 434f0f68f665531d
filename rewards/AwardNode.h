#pragma once
#include <cstdint>

#include "app/ui/DialogRoot.h"

struct GameRewardItem;

namespace eng::ui {
class ImageView;
}

// The reward display: up to five slots of what the server has just granted,
// all beans summed into one slot. Rewards that arrive while it stands on the
// running scene are added to it. Ordinary mode closes 3 s after the last
// reward; claim mode shows the ok and advertisement buttons and stays.
class AwardNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 46;
  static constexpr int kSlots = 5;
  static constexpr float kCloseSeconds = 3.f;

  static AwardNode* create();
  void initViews();
  // Adds one reward; flag 1 switches claim mode on for good.
  void setData(GameRewardItem& item, int flag);
  void onTouchAdBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onReceiveCloseDialog(void* object);

  void onEnter() override;
  void onExit() override;

  int slotsInUse() const { return m_slotsInUse; }
  int64_t beanTotal() const { return m_beanTotal; }
  bool claimMode() const { return m_claimMode != 0; }

 private:
  eng::ui::ImageView* slot(int number) const;
  void placeSlots();
  void equip(int propId, eng::ui::ImageView* frame);

  eng::Node* m_layout = nullptr;
  int m_slotsInUse = 0;
  bool m_haveBeanSlot = false;
  int m_beanSlot = 0;
  int64_t m_beanTotal = 0;
  int m_claimMode = 0;
};
