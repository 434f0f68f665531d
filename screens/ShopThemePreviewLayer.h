#pragma once
#include "app/ui/DialogRoot.h"
#include "screens/ShopWidgets.h"

class ShopThemePreviewList;

namespace eng::ui {
class Button;
class ImageView;
}  // namespace eng::ui

// The store's theme preview: the theme of g_shopPropListData over its
// background, a strip of every theme on sale, arrows to the next and the
// previous theme, up to three durations and a buy button for diamonds.
class ShopThemePreviewLayer : public DialogRoot {
 public:
  // Shared with the read-only theme show and the exchange store's preview.
  static constexpr int kDialogId = 48;

  static ShopThemePreviewLayer* create();
  void initViews();
  void updateUI();

  void onEnter() override;
  void onExit() override;

  void onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchLeftBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchRightBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onSelectShopItem(void* object);

  int getOptionIndex() const { return optionIndex_; }
  int getGroupIndex() const { return groupIndex_; }
  eng::Node* getLayoutRoot() const { return layout_; }
  ShopThemePreviewList* getStrip() const { return strip_; }

 private:
  // Moves the selection to a group of the strip.
  void browseTo(int group);
  // The strip's group of the selection's theme, or -1 when it is not there.
  int selectionGoodsIndex() const;

  eng::Node* layout_ = nullptr;
  eng::ui::ImageView* bg_ = nullptr;
  ShopThemePreviewList* strip_ = nullptr;
  eng::ui::Button* buyBtn_ = nullptr;
  eng::ui::Button* zuanshiBuyBtn_ = nullptr;
  OptionWidgets options_[kOptionSlots];
  eng::Node* leftBtn_ = nullptr;
  eng::Node* rightBtn_ = nullptr;
  int optionIndex_ = 1;
  int groupIndex_ = 0;
};
