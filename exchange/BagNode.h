#pragma once
#include <string>

#include "app/ui/DialogRoot.h"
#include "screens/ProfileChanges.h"

class BagList;

namespace eng::ui {
class TextField;
}

// The bag's pages.
enum BagTab {
  kBagTabNone = -1,
  kBagTabProp = 0,
  kBagTabCloth = 1,  // pages 1..5: dress-up kind page - 1
  kBagTabInfo = 6,
};

// The bag: owned props and dress-up items with a detail panel that equips
// dress-up items on the own seat, and the own profile page (rename, head
// picture and sex, "c80"/"s80").
class BagNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 47;
  static constexpr float kToastSeconds = 1.5f;

  static BagNode* create();
  void initViews(int page);
  void onEnter() override;
  void onExit() override;

  void showTabPage(int page);
  void updateThemeBtn();
  void showInfo(bool items);
  void updateLeftBg();
  bool isUsing() const;
  void updateInfo();

  void onNofitySelectBagItem(void* object);
  // An "s80" settled by the waiting profile changes.
  void onReceiveModifyInfo(int result, const ProfileChange* change);

  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchUseBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchInfoBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchModifyNameBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchCloseModifyNameBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchModifyHeadBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchCloseModifyHeadBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchSexTypeBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchHeadTypeBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchIdBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  int currentTab = kBagTabNone;
  int selectedPropId = 0;
  std::string pendingNickname;
  char pendingSex = 'm';

  BagList* bagList() const { return m_list; }

 private:
  eng::Node* node(const char* path) const;
  void placeHeadMark(int head);
  void showHeads(char sex);

  eng::Node* m_layout = nullptr;
  eng::Node* m_info = nullptr;
  BagList* m_list = nullptr;
  eng::ui::TextField* m_nameField = nullptr;
};
