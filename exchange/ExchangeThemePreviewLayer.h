#pragma once
#include <vector>

#include "app/ui/DialogRoot.h"
#include "exchange/ExchangeItem.h"
#include "screens/ShopWidgets.h"

class ExchangeThemePreviewList;

namespace eng::ui {
class Button;
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// The exchange store's skin preview: the theme group of
// g_exchangePropListData full size, a strip of every theme the store
// offers, arrows to the next and the previous group, up to three options
// with their costs and an exchange button for tickets or beans. The store
// underneath answers the exchange.
class ExchangeThemePreviewLayer : public DialogRoot {
 public:
  static ExchangeThemePreviewLayer* create();
  void initViews();
  void updateUI();
  // Marks the strip's thumbnails of the group on show.
  void updateSelect();

  void onEnter() override;
  void onExit() override;

  void onTouchLeftBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchRightBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onNofitySelectShopItem(void* object);

  int getGroupIndex() const { return groupIndex; }
  int getOptionIndex() const { return optionIndex; }
  eng::Node* getLayoutRoot() const { return m_layout; }
  ExchangeThemePreviewList* getStrip() const { return m_strip; }

  std::vector<ExchangeItemData> allItems;
  int groupIndex = 0;
  int optionIndex = 1;

 private:
  // Shows a neighbouring group of the strip.
  void browseTo(int group);
  // The first position in allItems of the theme on show; -1 when none.
  int shownThemePosition() const;

  ExchangeThemePreviewList* m_strip = nullptr;
  eng::Node* m_layout = nullptr;
  eng::ui::ImageView* m_bg = nullptr;
  eng::ui::Button* m_buyBtn = nullptr;
  eng::ui::TextAtlas* m_costLabel = nullptr;
  OptionWidgets m_options[kOptionSlots];
  eng::Node* m_leftBtn = nullptr;
  eng::Node* m_rightBtn = nullptr;
};
