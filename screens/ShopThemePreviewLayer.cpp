/*
 * Previews a theme, lets the player pick one of its goods or browse to other themes, and buys the
 * choice for diamonds. g_shopPropListData holds the selected group and is shared with the theme
 * grid: browsing writes the new group there first, then brings the strip and groupIndex_ into
 * line, and updateUI redraws from them. groupIndex_ counts groups while selectionGoodsIndex counts
 * single goods, so the two must not be mixed.
 */
#include "screens/ShopThemePreviewLayer.h"

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "app/state/PropIds.h"
#include "app/state/ShopData.h"
#include "app/state/UserData.h"
#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "screens/DialogLayout.h"
#include "screens/ShopBuying.h"
#include "screens/ShopThemePreviewList.h"
#include "screens/ShopWidgets.h"
#include "screens/ThemeBackground.h"

namespace {

constexpr const char* kLayout = "themePreviewNode.csb";
constexpr int kDiamondButtonOnly = 2;
constexpr OptionPlaces kPlaces = {{212.f}, {168.f, 252.f}, {130.f, 212.f, 296.f}};

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

void clickSound() { MusicController::getInstance()->playButtonClickEffect(); }

}  // namespace

ShopThemePreviewLayer* ShopThemePreviewLayer::create() { return eng::createWithInit<ShopThemePreviewLayer>(); }

void ShopThemePreviewLayer::initViews() {
  layout_ = loadDialogLayout(this, kDialogId, kLayout);
  if (layout_ == nullptr) return;
  bg_ = eng::ui::findChildAs<eng::ui::ImageView>(layout_, "bg");
  bindWidget(layout_, "closeBtn", -1, [this](eng::Ref* sender, eng::ui::TouchEventType type) { closeDialog(sender, type); });
  bindOptions(layout_, "priceBg/", options_,
              [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchSelectBtn(sender, type); });
  auto onBuy = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBuyBtn(sender, type); };
  buyBtn_ = dynamic_cast<eng::ui::Button*>(bindWidget(layout_, "priceBg/buyBtn", -1, onBuy));
  zuanshiBuyBtn_ = dynamic_cast<eng::ui::Button*>(bindWidget(layout_, "priceBg/zuanshiBuyBtn", -1, onBuy));
  if (buyBtn_ != nullptr) {
    setShown(buyBtn_->getChildByName("AtlasLabel_2"), false);
    setShown(buyBtn_->getChildByName("ticket"), false);
  }
  // Just one of the two buttons shows; both call onTouchBuyBtn, which pays in diamonds either way.
  const bool diamondOnly = UserData::getInstance()->offerBuyMode == kDiamondButtonOnly;
  setShown(zuanshiBuyBtn_, diamondOnly);
  setShown(buyBtn_, !diamondOnly);
  leftBtn_ = bindWidget(layout_, "Button_left", -1,
                        [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchLeftBtn(sender, type); });
  rightBtn_ = bindWidget(layout_, "Button_right", -1,
                         [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchRightBtn(sender, type); });

  strip_ = ShopThemePreviewList::create();
  if (strip_ != nullptr) {
    strip_->initViews();
    layout_->addChild(strip_);
    // The strip needs its goods before selectionGoodsIndex can find the selected prop in its
    // groups.
    strip_->setData(ShopData::getInstance()->getThemePropList(kThemeKindTheme));
    strip_->reload();
    const int i = selectionGoodsIndex();
    if (i >= 0) {
      strip_->updatePosition(i);
      groupIndex_ = strip_->getItemIndexByCount(i);
    }
  }
  updateUI();
}

void ShopThemePreviewLayer::onEnter() {
  DialogRoot::onEnter();
  centre().addObserver(this, [this](void* o) { onSelectShopItem(o); }, kEventSelectShopItem);
  centre().addObserver(this, [this](void*) { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); },
                       kEventShowZuanshiTab);
}

// Undoes the registration of onEnter, so the callbacks holding this are not called once the dialog
// has left the scene.
void ShopThemePreviewLayer::onExit() {
  centre().removeObserver(this, kEventSelectShopItem);
  centre().removeObserver(this, kEventShowZuanshiTab);
  DialogRoot::onExit();
}

// Finds the selection by the prop id of its first entry. -1 also stands for a missing strip, so a
// result of 0 or more means that strip_ can be used, as updateUI does without another check.
int ShopThemePreviewLayer::selectionGoodsIndex() const {
  if (strip_ == nullptr || g_shopPropListData.empty()) return -1;
  return strip_->getGroups().firstOfProp(g_shopPropListData.front().propId);
}

void ShopThemePreviewLayer::updateUI() {
  const int groups = strip_ != nullptr ? strip_->getItemCount() : 0;
  setShown(leftBtn_, groupIndex_ > 0);
  setShown(rightBtn_, groupIndex_ == 0 || groups != groupIndex_ + 1);

  const std::vector<ShopGoodsInfo>& group = g_shopPropListData;
  const int n = static_cast<int>(group.size());
  // With an empty selection the arrows are already set, but options, prices and background stay as
  // they were.
  if (n == 0) return;
  // The chosen option is kept while browsing and cut to the new group: option 2 in a group of two
  // becomes 1.
  if (optionIndex_ >= n) optionIndex_ = n - 1;
  showOptions(options_, group, optionIndex_, kPlaces, false);

  const ShopGoodsInfo& chosen = group[static_cast<size_t>(optionIndex_)];
  showGoodsPrices(buyBtn_, zuanshiBuyBtn_, chosen);
  const int shown = selectionGoodsIndex();
  if (shown >= 0) strip_->showSelectIndex(shown);
  showThemeBackground(bg_, chosen.propId);
}

void ShopThemePreviewLayer::onTouchSelectBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  clickSound();
  if (auto* button = dynamic_cast<eng::Node*>(sender)) optionIndex_ = button->getTag();
  updateUI();
}

// Callers must check that strip_ exists and that the group is in range. The selection is replaced
// first because selectionGoodsIndex reads it, and the old mark is cleared before updateUI sets the
// new one.
void ShopThemePreviewLayer::browseTo(int group) {
  g_shopPropListData = strip_->getItemDataByIndex(group);
  const int i = selectionGoodsIndex();
  strip_->updatePosition(i);
  groupIndex_ = group;
  strip_->hideAllSelect();
  updateUI();
}

void ShopThemePreviewLayer::onTouchLeftBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  clickSound();
  if (strip_ == nullptr || groupIndex_ <= 0) return;
  browseTo(groupIndex_ - 1);
}

void ShopThemePreviewLayer::onTouchRightBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  clickSound();
  if (strip_ == nullptr || groupIndex_ + 1 >= strip_->getItemCount()) return;
  browseTo(groupIndex_ + 1);
}

// The event's argument is not used, so the new selection must be in g_shopPropListData before the
// event is posted.
void ShopThemePreviewLayer::onSelectShopItem(void*) {
  if (strip_ == nullptr) return;
  strip_->hideAllSelect();
  const int i = selectionGoodsIndex();
  if (i >= 0) groupIndex_ = strip_->getItemIndexByCount(i);
  updateUI();
}

void ShopThemePreviewLayer::onTouchBuyBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  clickSound();
  if (g_shopPropListData.empty()) return;
  const int n = static_cast<int>(g_shopPropListData.size());
  // A copy, so the goods stay the same through the calls below even if the shared list is
  // replaced.
  const ShopGoodsInfo chosen = g_shopPropListData[static_cast<size_t>(std::min(optionIndex_, n - 1))];
  // Tested before ownership: a VIP-only prop opens the VIP dialog even when the player owns it.
  if (isVipOnlyGoods(chosen.propId)) {
    openVipForGoods();
    return;
  }
  if (refuseOwned(chosen.propId)) return;
  buyWithDiamonds(chosen);
}
