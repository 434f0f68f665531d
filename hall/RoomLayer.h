#pragma once
#include "app/ui/DialogRoot.h"

class RoomList;

namespace eng::ui {
class Button;
class TextAtlas;
}  // namespace eng::ui

// The room list dialog: a tab per table kind, the rooms of the shown tab as
// a strip of cards, quick start, the two table props, the rules and the
// currency bar. It asks nothing of the server: its taps post local events
// the hall handles.
class RoomLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 15;

  static RoomLayer* create();
  void initViews();
  void showTabPage(int tab);
  void updateInfo(void* object);
  void updatePropNumber();

  void onEnter() override;
  void onExit() override;

  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchQuickStartBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchPropBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchGameRuleBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type);

  short getCurrentTab() const { return currentTab_; }
  RoomList* getRoomList() const { return roomList_; }
  eng::Node* getLayoutRoot() const { return layout_; }

 private:
  short currentTab_ = -1;
  eng::Node* layout_ = nullptr;
  RoomList* roomList_ = nullptr;
  eng::ui::Button* tabs_[4] = {};
  eng::ui::TextAtlas* propCounts_[2] = {};
};
