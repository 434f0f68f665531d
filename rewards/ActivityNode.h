/*
 * Declares a dialog that keeps one open tab and page, changed by touches through showTaskTab,
 * while notifications refresh the currency bar and the festival page between onEnter and onExit.
 */
#pragma once
#include "app/ui/DialogRoot.h"

class FestivalActivityNode;
class SignActivityNode;

// The activity centre: tab 1 the sign-in and festival pages, tab 2 three
// notice pages, a currency bar and the activity red point.
class ActivityNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 55;

  static ActivityNode* create();
  void initViews();
  void showTaskTab(int tab, int page);
  void updateRedpoint();
  void updateInfo(void* object);
  void onTouchTypeBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchIndexBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type);
  void onReceiveFestivalData(void* object);

  void onEnter() override;
  void onExit() override;

  int currentTab() const { return m_tab; }
  int currentPage() const { return m_page; }
  eng::Node* layout() const { return m_layout; }
  SignActivityNode* signPage() const { return m_signPage; }
  FestivalActivityNode* festivalPage() const { return m_festivalPage; }

 private:
  void dress(const char* path, const char* picture, float w, float h);

  eng::Node* m_layout = nullptr;
  // Both start at 0, which matches no page, so the first showTaskTab(1, 1) is not taken for a
  // repeat.
  int m_tab = 0;
  int m_page = 0;
  // Null until initViews has loaded the layout and created the page.
  SignActivityNode* m_signPage = nullptr;
  FestivalActivityNode* m_festivalPage = nullptr;
};
