#pragma once
#include <vector>

#include "app/state/ShopData.h"
#include "app/ui/DialogRoot.h"
#include "app/ui/ShopTabs.h"
#include "screens/ShopWidgets.h"

class CoinSaleShopNode;
class ShopCoinList;
class ShopPropList;
class ShopThemeList;

namespace eng::ui {
class Button;
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// The store: five tabs (special-offer bean packs, diamond packs, bean packs,
// props, dress-up skins with five sub-tabs), a detail panel that sells the
// goods of one group for diamonds, and the currency bar. Purchases for money
// go out as payment orders, the rest for diamonds, the free goods for an ad.
class ShopLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 26;
  static constexpr int kTabCount = 5;
  static constexpr int kSubTabCount = 5;

  static ShopLayer* create();
  void initViews();
  // Switches the page; nothing when it is the shown one.
  void showTabPage(int tab);
  // The sub-tab bar and the page of the sub-tab in currentTab (4..8).
  void updateSkinBtn();
  // Draws the detail panel from g_shopPropListData; rebuild first takes the
  // page's first group.
  void updateLeftBg(bool rebuild);
  void showFirstSelect();
  static std::vector<ShopGoodsInfo> getFirstSelect(const std::vector<ShopGoodsInfo>& goods);
  void setTextAlts(eng::ui::TextAtlas* atlas, int propId, int amount, int index);
  void updateRedpoint();
  void updateInfo(void* object);

  void onEnter() override;
  void onExit() override;

  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchSkinBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type);
  void onNofitySelectShopItem(void* object);
  void onReceiveThemeData(void* object);
  void onReceiveFreshAd(void* object);
  void onReceiveShowZuanshiTab(void* object);

  short getCurrentTab() const { return currentTab_; }
  int getSelectIndex() const { return selectIndex_; }
  eng::Node* getLayoutRoot() const { return layout_; }
  CoinSaleShopNode* getSalePanel() const { return salePanel_; }
  ShopCoinList* getDiamondList() const { return diamondList_; }
  ShopCoinList* getCoinList() const { return coinList_; }
  ShopPropList* getPropList() const { return propList_; }
  ShopPropList* getSkinList() const { return skinList_; }
  ShopThemeList* getThemeList() const { return themeList_; }

 private:
  bool isSkinSubTab() const { return currentTab_ >= kShopSubTabPoke && currentTab_ <= kShopSubTabBubble; }
  // The goods group chosen in the detail panel, or null.
  const ShopGoodsInfo* chosenGoods();
  void fillCoinList();
  void showThemes();
  void drawTabButtons();

  short currentTab_ = -1;
  int selectIndex_ = 1;
  eng::Node* layout_ = nullptr;
  eng::Node* leftBg_ = nullptr;
  eng::Node* themeNode_ = nullptr;
  eng::Node* contentBg_ = nullptr;
  eng::ui::Button* tabs_[kTabCount] = {};
  eng::ui::Button* subTabs_[kSubTabCount] = {};
  eng::ui::Button* buyBtn_ = nullptr;
  eng::ui::Button* zuanshiBuyBtn_ = nullptr;
  OptionWidgets options_[kOptionSlots];
  CoinSaleShopNode* salePanel_ = nullptr;
  ShopCoinList* diamondList_ = nullptr;
  ShopCoinList* coinList_ = nullptr;
  ShopPropList* propList_ = nullptr;
  ShopPropList* skinList_ = nullptr;
  ShopThemeList* themeList_ = nullptr;
};
