#pragma once
#include "app/ui/DialogRoot.h"

namespace eng::ui {
class TextAtlas;
}

// The room list's prop quick-buy: two tabs, the card counter and
// see-the-bottom-cards, each with the amount owned. Buying asks the server
// for the prop's offer and closes.
class AddPropNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 53;
  static constexpr int kTabCardCounter = 0;
  static constexpr int kTabSeeBottomCards = 1;

  static AddPropNode* create();
  void initViews(int tab);
  void shopTabIndex(int tab);
  int shownTab() const { return m_tab; }

  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  // The count followed by the unit glyphs, on the prop's unit sheet.
  static void setTextAlts(eng::ui::TextAtlas* atlas, int propId, int count);

 private:
  eng::Node* m_layout = nullptr;
  int m_tab = -1;
};
