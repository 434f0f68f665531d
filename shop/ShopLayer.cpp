/*
 * Runs the store dialog, which has a row of tabs, a panel for each kind of goods and a detail pane
 * with options and buy buttons. initViews builds the panels hidden, and showTabPage shows and
 * fills the one that belongs to currentTab_. The props and skins pages share g_shopPropListData,
 * the group of goods in the detail pane, with selectIndex_ as the chosen option in it;
 * updateLeftBg redraws the pane from both. Between onEnter and onExit, notifications refresh the
 * currency bar, the themes, the ad goods and the selection.
 */
#include "shop/ShopLayer.h"

#include <string>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/RedNotes.h"
#include "app/ui/ScreenAdapt.h"
#include "app/ui/ShopEvents.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "screens/CurrencyBar.h"
#include "screens/DialogLayout.h"
#include "screens/HallEvents.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "shop/CoinSaleShopNode.h"
#include "screens/GoodsGroups.h"
#include "screens/ShopBuying.h"
#include "shop/ShopCoinList.h"
#include "shop/ShopPropList.h"
#include "screens/ShopThemeList.h"

namespace {

constexpr const char* kLayout = "storeNode.csb";
constexpr int kDiamondButtonOnly = 2;
const eng::Vec2 kSalePanelPosition(855.f, 340.f);
constexpr float kSkinListDrop = 50.f;
constexpr float kDetailYProps = 343.f;
constexpr float kDetailYSkins = 305.f;
constexpr float kSeeBottomCardsNumberScale = 0.75f;
const eng::Size kSelectedTabSize(208.f, 83.f);
const eng::Size kPlainTabSize(171.f, 64.f);
constexpr OptionPlaces kPlaces = {{130.f}, {88.f, 172.f}, {46.f, 130.f, 213.f}};

struct TabButton {
  const char* name;
  const char* plain;
  const char* selected;
};
// The order is fixed: an entry's index becomes its button's tag, and onTouchBtn passes that tag on
// as the tab number.
constexpr TabButton kTabs[ShopLayer::kTabCount] = {
    {"coinSaleBtn", "hallScene/storeNode/coinSaleBtn.png", "hallScene/storeNode/coinSaleBtn_1.png"},
    {"zuanshiBtn", "hallScene/storeNode/zuanshiBtn.png", "hallScene/storeNode/zuanshiBtn_1.png"},
    {"coinBtn", "hallScene/storeNode/coinBtn.png", "hallScene/storeNode/coinBtn_1.png"},
    {"propBtn", "hallScene/storeNode/propBtn.png", "hallScene/storeNode/propBtn_1.png"},
    {"skinBtn", "hallScene/storeNode/skinBtn.png", "hallScene/storeNode/skinBtn_1.png"},
};
// Entry i stands for tab number kShopTabSkin + i, so the first one is the skins tab itself, which
// shows the themes.
constexpr TabButton kSubTabs[ShopLayer::kSubTabCount] = {
    {"Button_1", "hallScene/storeNode/btn_1.png", "hallScene/storeNode/btn.png"},
    {"Button_2", "hallScene/storeNode/btn_3.png", "hallScene/storeNode/btn_2.png"},
    {"Button_3", "hallScene/storeNode/btn_5.png", "hallScene/storeNode/btn_4.png"},
    {"Button_4", "hallScene/storeNode/btn_7.png", "hallScene/storeNode/btn_6.png"},
    {"Button_5", "hallScene/storeNode/btn_9.png", "hallScene/storeNode/btn_8.png"},
};

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// Gives -1 for a null sender or one that is not a node; as a tab number that lies below the first
// tab and opens nothing.
int tagOf(eng::Ref* sender) {
  auto* node = dynamic_cast<eng::Node*>(sender);
  return node != nullptr ? node->getTag() : -1;
}

void showFace(eng::ui::Button* button, const TabButton& face, bool selected) {
  if (button == nullptr) return;
  const char* picture = selected ? face.selected : face.plain;
  button->loadTextures(picture, picture);
}

// Panels start hidden because showTabPage and updateSkinBtn decide which one is seen. A panel that
// cannot be created gives null, which is why the lists are tested before they are filled.
template <typename Panel>
Panel* addPanel(eng::Node* layout) {
  Panel* panel = Panel::create();
  if (panel == nullptr) return nullptr;
  panel->initViews();
  panel->setVisible(false);
  layout->addChild(panel);
  return panel;
}

// The store's dress-up kind of a skins sub-tab (5..8 give 1..4).
int kindOfSubTab(int tab) { return tab - kShopTabSkin; }

}  // namespace

ShopLayer* ShopLayer::create() { return eng::createWithInit<ShopLayer>(); }

// Widgets and panels have to exist before the closing showTabPage call, which switches and fills
// them. When the layout does not load, the rest is skipped and the widget and panel members are
// not set here.
void ShopLayer::initViews() {
  layout_ = loadDialogLayout(this, kDialogId, kLayout);
  if (layout_ == nullptr) return;
  addScreenAdapt(eng::ui::findChild(layout_, "bg_1"), 0.5f);
  bindWidget(layout_, "title/backBtn", -1,
             [this](eng::Ref* sender, eng::ui::TouchEventType type) { closeDialog(sender, type); });
  auto onTab = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn(sender, type); };
  for (int i = 0; i < kTabCount; ++i) {
    tabs_[i] = dynamic_cast<eng::ui::Button*>(bindWidget(layout_, std::string("bg_1/") + kTabs[i].name, i, onTab));
  }
  leftBg_ = eng::ui::findChild(layout_, "leftBg");
  contentBg_ = eng::ui::findChild(layout_, "contentBg");
  themeNode_ = eng::ui::findChild(layout_, "themeNode");
  auto onBuy = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBuyBtn(sender, type); };
  buyBtn_ = dynamic_cast<eng::ui::Button*>(bindWidget(layout_, "leftBg/buyBtn", -1, onBuy));
  zuanshiBuyBtn_ = dynamic_cast<eng::ui::Button*>(bindWidget(layout_, "leftBg/zuanshiBuyBtn", -1, onBuy));
  auto onBar = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBtn_1(sender, type); };
  bindCurrencyBar(layout_, onBar);
  bindOptions(layout_, "leftBg/", options_,
              [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchSelectBtn(sender, type); });
  auto onSubTab = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchSkinBtn(sender, type); };
  for (int i = 0; i < kSubTabCount; ++i) {
    subTabs_[i] = dynamic_cast<eng::ui::Button*>(
        bindWidget(layout_, std::string("themeNode/") + kSubTabs[i].name, kShopTabSkin + i, onSubTab));
  }
  const bool diamondOnly = UserData::getInstance()->offerBuyMode == kDiamondButtonOnly;
  setShown(zuanshiBuyBtn_, diamondOnly);
  setShown(buyBtn_, !diamondOnly);

  salePanel_ = addPanel<CoinSaleShopNode>(layout_);
  if (salePanel_ != nullptr) salePanel_->setPosition(kSalePanelPosition);
  diamondList_ = addPanel<ShopCoinList>(layout_);
  coinList_ = addPanel<ShopCoinList>(layout_);
  propList_ = addPanel<ShopPropList>(layout_);
  skinList_ = addPanel<ShopPropList>(layout_);
  if (skinList_ != nullptr) skinList_->setPositionY(-kSkinListDrop);
  themeList_ = addPanel<ShopThemeList>(layout_);
  // The props list gets its goods once, here; showTabPage only reloads it. The diamonds and coins
  // lists are handed their goods anew whenever their page opens.
  if (propList_ != nullptr) propList_->setData(listedGoods(ShopData::getInstance()->propGoods));

  updateRedpoint();
  showTabPage(kShopTabCoinSale);
  updateInfo(nullptr);
}

// The callbacks hold this, so each name added here needs its counterpart in the list in onExit;
// otherwise the notification centre would keep a callback into a dialog that has left.
void ShopLayer::onEnter() {
  DialogRoot::onEnter();
  centre().addObserver(this, [this](void* o) { updateInfo(o); }, kEventFreshCoinAndTicket);
  centre().addObserver(this, [this](void* o) { onNofitySelectShopItem(o); }, kEventSelectShopItem);
  centre().addObserver(this, [this](void* o) { onReceiveThemeData(o); }, "s90");
  centre().addObserver(this, [this](void* o) { onReceiveFreshAd(o); }, kEventFreshAdGoods);
  centre().addObserver(this, [this](void* o) { onReceiveShowZuanshiTab(o); }, kEventShowZuanshiTab);
}

void ShopLayer::onExit() {
  for (const char* name :
       {kEventFreshCoinAndTicket, kEventSelectShopItem, "s90", kEventFreshAdGoods, kEventShowZuanshiTab}) {
    centre().removeObserver(this, name);
  }
  DialogRoot::onExit();
}

// Takes main tabs only; the skins sub-tabs above kShopTabSkin are set by onTouchSkinBtn. A call
// for the open tab returns early, so its list is not reloaded and its selection stays. While a
// sub-tab is open currentTab_ differs from kShopTabSkin, so pressing the skins tab leads back to
// the themes.
void ShopLayer::showTabPage(int tab) {
  if (tab == currentTab_) return;
  if (tab < kShopTabCoinSale || tab > kShopTabSkin) {
    eng::log("store: no tab %d", tab);
    return;
  }
  currentTab_ = static_cast<short>(tab);
  const RedNote& note = UserData::getInstance()->redNotes[kRedNoteStore];
  // The note's value is the tab number plus one, and 0 fits every tab. A value of 3 is therefore
  // marked clicked when tab 2 opens, and the red points are redrawn at once.
  if (note.value == 0 || note.value == tab + 1) {
    markRedNoteClicked(kRedNoteStore);
    updateRedpoint();
  }
  setShown(contentBg_, true);
  drawTabButtons();

  setShown(salePanel_, tab == kShopTabCoinSale);
  setShown(diamondList_, tab == kShopTabDiamond);
  setShown(coinList_, tab == kShopTabCoin);
  setShown(propList_, tab == kShopTabProp);
  // Both skins lists go off here, whatever the tab; updateSkinBtn then turns on the one it needs.
  setShown(themeList_, false);
  setShown(skinList_, false);
  setShown(leftBg_, tab == kShopTabProp);
  setShown(themeNode_, tab == kShopTabSkin);
  ShopData* shop = ShopData::getInstance();
  switch (tab) {
    // The sale page alone goes without the content background that was shown above.
    case kShopTabCoinSale: setShown(contentBg_, false); break;
    case kShopTabDiamond:
      if (diamondList_ != nullptr) {
        diamondList_->setData(listedGoods(shop->diamondGoods));
        diamondList_->reload();
      }
      break;
    case kShopTabCoin:
      fillCoinList();
      break;
    case kShopTabProp:
      // The list is reloaded before its first entry is selected. The layer's own showFirstSelect
      // then resets the detail pane to the first group, so list and pane agree.
      if (propList_ != nullptr) {
        propList_->reload();
        propList_->showFirstSelect();
      }
      showFirstSelect();
      if (leftBg_ != nullptr) leftBg_->setPositionY(kDetailYProps);
      break;
    case kShopTabSkin: updateSkinBtn(); break;
    default: break;
  }
}

// Called from showTabPage only, so the skins tab keeps its selected face and size while the user
// moves among the sub-tabs, whose numbers match no main tab.
void ShopLayer::drawTabButtons() {
  for (int i = 0; i < kTabCount; ++i) {
    if (tabs_[i] == nullptr) continue;
    const bool selected = i == currentTab_;
    showFace(tabs_[i], kTabs[i], selected);
    tabs_[i]->setContentSize(selected ? kSelectedTabSize : kPlainTabSize);
  }
}

// The ad goods, when allowed, go in first and so take the first cell. The list is built from
// scratch on each call, which lets a refresh add or remove them; its visibility is left alone.
void ShopLayer::fillCoinList() {
  if (coinList_ == nullptr) return;
  std::vector<ShopGoodsInfo> goods;
  if (isAdGoodsAllowed()) goods.push_back(adGoodsEntry());
  for (const ShopGoodsInfo& g : listedGoods(ShopData::getInstance()->beanGoods)) goods.push_back(g);
  coinList_->setData(goods);
  coinList_->reload();
}

void ShopLayer::showThemes() {
  if (themeList_ == nullptr) return;
  themeList_->setData(ShopData::getInstance()->getThemePropList(kThemeKindTheme));
  themeList_->reload();
}

// Draws the skins page for currentTab_. The first sub-tab shows themes and has no detail pane; the
// others share skinList_, filled with the goods of their kind, for example kind 2 for tab 6.
void ShopLayer::updateSkinBtn() {
  setShown(leftBg_, currentTab_ != kShopTabSkin);
  for (int i = 0; i < kSubTabCount; ++i) showFace(subTabs_[i], kSubTabs[i], kShopTabSkin + i == currentTab_);
  if (currentTab_ == kShopTabSkin) {
    setShown(themeList_, true);
    setShown(skinList_, false);
    // With no themes stored, the list is drawn empty and the themes are asked for;
    // onReceiveThemeData fills it when the "s90" answer comes.
    if (ShopData::getInstance()->getThemePropList(kThemeKindTheme).empty()) {
      if (themeList_ != nullptr) themeList_->reload();
      SocketSend::instance().getThemeInfo();
    } else {
      showThemes();
    }
    return;
  }
  if (!isSkinSubTab()) return;
  setShown(themeList_, false);
  if (skinList_ != nullptr) {
    skinList_->setData(ShopData::getInstance()->getThemePropList(kindOfSubTab(currentTab_)));
    skinList_->reload();
    skinList_->setVisible(true);
  }
  // The pane is shared with the props page, which places it at another height, so each page sets
  // the height again.
  if (leftBg_ != nullptr) leftBg_->setPositionY(kDetailYSkins);
  if (skinList_ != nullptr) skinList_->showFirstSelect();
  showFirstSelect();
}

std::vector<ShopGoodsInfo> ShopLayer::getFirstSelect(const std::vector<ShopGoodsInfo>& goods) {
  return firstGoodsGroup(goods);
}

// Index 1 prefers the second option of the group; chosenGoods lowers it to 0 when the group has
// just one.
void ShopLayer::showFirstSelect() {
  g_shopPropListData.clear();
  selectIndex_ = 1;
  updateLeftBg(true);
}

// Brings selectIndex_ into range and keeps the result: in a group of three, 5 becomes 2 and -1
// becomes 0. The pointer leads into g_shopPropListData and holds only until that vector changes,
// so callers copy the goods. An empty group gives null.
const ShopGoodsInfo* ShopLayer::chosenGoods() {
  if (g_shopPropListData.empty()) return nullptr;
  const int last = static_cast<int>(g_shopPropListData.size()) - 1;
  if (selectIndex_ > last) selectIndex_ = last;
  if (selectIndex_ < 0) selectIndex_ = 0;
  return &g_shopPropListData[static_cast<size_t>(selectIndex_)];
}

// With rebuild the group is replaced by the first one of the current page. Without it the group
// stays as it is, so that touching an option or picking another entry does not throw the pane back
// to the first goods.
void ShopLayer::updateLeftBg(bool rebuild) {
  if (rebuild) {
    ShopData* shop = ShopData::getInstance();
    if (currentTab_ == kShopTabProp) {
      g_shopPropListData = getFirstSelect(listedGoods(shop->propGoods));
    } else if (isSkinSubTab()) {
      g_shopPropListData = getFirstSelect(shop->getThemePropList(kindOfSubTab(currentTab_)));
    }
  }
  // An empty group leaves the pane as it was last drawn.
  const ShopGoodsInfo* chosen = chosenGoods();
  if (chosen == nullptr || leftBg_ == nullptr) return;
  // The group's first entry decides the icon and which card count is used, while the content
  // picture and the prices follow the chosen option.
  const ShopGoodsInfo chosenGoods = *chosen;
  const ShopGoodsInfo first = g_shopPropListData.front();

  eng::Node* content = leftBg_->getChildByName("content");
  auto* contentPicture = dynamic_cast<eng::ui::ImageView*>(content);
  auto* cardCount = content != nullptr ? content->getChildByName<eng::ui::TextAtlas*>("AtlasLabel_1") : nullptr;
  auto* bonusCount = content != nullptr ? content->getChildByName<eng::ui::TextAtlas*>("AtlasLabel_2") : nullptr;
  // Both counts are hidden first and a branch below shows its own; otherwise the count of the
  // goods seen before would remain.
  setShown(cardCount, false);
  setShown(bonusCount, false);
  setPropIcon(leftBg_->getChildByName<eng::ui::ImageView*>("icon"), first.propId, first.amount, 0);
  if (first.propId == kPropWeekCard || first.propId == kPropMonthCard) {
    setShown(cardCount, true);
    setPropContentIcon(contentPicture, chosenGoods.propId, chosenGoods.amount, cardCount);
  } else if (first.propId == kPropBonusCard) {
    setShown(bonusCount, true);
    if (bonusCount != nullptr) bonusCount->setString(to_string_platform(g_sendCardForCount));
  } else {
    setPropContentIcon(contentPicture, chosenGoods.propId, 0, nullptr);
  }

  // The labels are reused for every group, so the scale is set back to 1 for other goods as well.
  const float numberScale = first.propId == kPropSeeBottomCards ? kSeeBottomCardsNumberScale : 1.f;
  for (OptionWidgets& o : options_) {
    if (o.label != nullptr) o.label->setScale(numberScale);
  }
  // A range test, which relies on the sub-tab numbers from head to bubble following one another.
  const bool allPermanent = currentTab_ >= kShopSubTabHead && currentTab_ <= kShopSubTabBubble;
  showOptions(options_, g_shopPropListData, selectIndex_, kPlaces, allPermanent);
  showGoodsPrices(buyBtn_, zuanshiBuyBtn_, chosenGoods);
}

// The permanent picture is looked up beside the text, under the same button. The glyphs depend on
// whether index is the chosen option, so selectIndex_ has to be up to date before the call.
void ShopLayer::setTextAlts(eng::ui::TextAtlas* atlas, int propId, int, int index) {
  if (atlas == nullptr) return;
  eng::Node* button = atlas->getParent();
  auto* permanent = button != nullptr ? button->getChildByName<eng::ui::ImageView*>("yongjiu") : nullptr;
  setOptionGlyphs(atlas, permanent, propId, index == selectIndex_);
}

// A note is pending once shown and until clicked. Tabs compare with 1 and up, so a note of value 0
// puts no point on a tab although opening any tab marks it clicked.
void ShopLayer::updateRedpoint() {
  const RedNote& note = UserData::getInstance()->redNotes[kRedNoteStore];
  const bool pending = note.shown != 0 && note.clicked == 0;
  for (int i = 0; i < kTabCount; ++i) {
    if (tabs_[i] != nullptr) setShown(tabs_[i]->getChildByName("redpoint"), pending && note.value == i + 1);
  }
}

void ShopLayer::updateInfo(void*) { showCurrencyBar(layout_); }

void ShopLayer::onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  MusicController::getInstance()->playButtonClickEffect();
  const int tab = tagOf(sender);
  if (tab != currentTab_) showTabPage(tab);
}

// Sets currentTab_ itself, because showTabPage turns down numbers above kShopTabSkin. The panels
// of the other pages are already hidden at this point, so only the skins part is redrawn.
void ShopLayer::onTouchSkinBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  const int tab = tagOf(sender);
  if (tab < kShopTabSkin || tab > kShopSubTabBubble) return;
  currentTab_ = static_cast<short>(tab);
  updateSkinBtn();
}

void ShopLayer::onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  // The tag is the option's place in the group; updateLeftBg has it brought into range before use.
  selectIndex_ = tagOf(sender);
  updateLeftBg(false);
}

// Takes the selection marks off both lists, whichever one is showing. selectIndex_ is kept, so a
// user who had the third option sees the third one of the new group too, or its last if the group
// is shorter.
void ShopLayer::onNofitySelectShopItem(void*) {
  if (propList_ != nullptr) propList_->hideAllSelect();
  if (skinList_ != nullptr) skinList_->hideAllSelect();
  updateLeftBg(false);
}

void ShopLayer::onTouchBuyBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  const ShopGoodsInfo* chosen = chosenGoods();
  if (chosen == nullptr) return;
  // A copy, since the pointer leads into the shared group and would not survive a change to it.
  const ShopGoodsInfo goods = *chosen;
  // The order of the tests matters: goods for VIPs lead to the VIP offer whatever their price, and
  // free goods go to the advertisement without the ownership check.
  if (isVipOnlyGoods(goods.propId)) {
    openVipForGoods();
  } else if (goods.moneyPrice == 0.f) {
    playAdGoods();
  } else if (!refuseOwned(goods.propId)) {
    buyWithDiamonds(goods);
  }
}

void ShopLayer::onTouchBtn_1(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  MusicController::getInstance()->playButtonClickEffect();
  const int tag = tagOf(sender);
  // Diamonds are sold in this dialog, so their button switches the tab instead of opening an offer
  // on top.
  if (tag == kTagCurrencyDiamonds) {
    showTabPage(kShopTabDiamond);
  } else {
    openCurrencyOffer(tag);
  }
}

// The answer is stored before the list is looked at, so the themes are kept even when there is no
// list to show them. An object without an "s90" record is ignored.
void ShopLayer::onReceiveThemeData(void* object) {
  IDataX* record = commandRecord(object, "s90");
  if (record == nullptr) return;
  ShopData::getInstance()->readThemeAnswer(*record);
  if (themeList_ == nullptr) return;
  themeList_->clearData();
  // Only the themes page shows the list; on another page it waits filled.
  themeList_->setVisible(currentTab_ == kShopTabSkin);
  showThemes();
}

// Refills the coins list even while another page is open; it stays hidden there.
void ShopLayer::onReceiveFreshAd(void*) { fillCoinList(); }

void ShopLayer::onReceiveShowZuanshiTab(void*) { showTabPage(kShopTabDiamond); }
