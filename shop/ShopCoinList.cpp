/*
 * Shows shop goods as a scrolling grid in which each cell is built from one entry of the list's
 * own copy, so setData has to come before a reload. The goods' type and money price decide the
 * icon, the amount text, the prices and the visible button in setTaskData. The cell keeps its
 * goods, and onTouchBuyBtn decides from them again how the purchase is made.
 */
#include "shop/ShopCoinList.h"

#include "app/frame/MusicController.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "engine/Create.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "screens/ShopBuying.h"
#include "screens/ShopWidgets.h"

namespace {

constexpr const char* kCellLayout = "storeCellCoinNode.csb";
// What one unit of money buys at the base rate, for the discount mark.
constexpr float kDiamondsPerYuan = 10.f;
constexpr float kBeansPerYuan = 10000.f;
constexpr float kTenths = 10.f;
constexpr float kBeansPerWan = 10000.f;

const ShopGrid::Geometry kGeometry{
    eng::Size(1200.f, 520.f), eng::Vec2(220.f, 83.f), eng::TableView::Direction::VERTICAL, eng::Size(220.f, 350.f),
    4, 155.f, 250.f, 10.f, false};

}  // namespace

ShopCoinCell* ShopCoinCell::create() { return eng::createWithInit<ShopCoinCell>(); }

void ShopCoinCell::setTaskData(const ShopGoodsInfo& goods) {
  goods_ = goods;
  layout_ = eng::ui::LayoutLoader::load(kCellLayout);
  if (layout_ == nullptr) return;
  addChild(layout_);
  // -1 marks goods of neither type, which keep the icon and name of the layout itself.
  const int shownProp = goods_.type == kGoodsTypeBeans     ? kPropBeans
                        : goods_.type == kGoodsTypeDiamond ? kPropDiamond
                                                           : -1;
  if (shownProp >= 0) {
    setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(layout_, "icon"), shownProp, goods_.amount, 0);
    setPropName(eng::ui::findChildAs<eng::Sprite>(layout_, "propName"), shownProp);
  }
  // The three buttons share one handler, since the goods and not the pressed button decide how to
  // pay.
  auto onBuy = [this](eng::Ref* sender, eng::ui::TouchEventType type) { onTouchBuyBtn(sender, type); };
  eng::Node* buy = bindWidget(layout_, "buyBtn", -1, onBuy);
  eng::Node* ad = bindWidget(layout_, "adBtn", -1, onBuy);
  eng::Node* diamondBuy = bindWidget(layout_, "zuanshiBuyBtn", -1, onBuy);
  setSkeletonImage(ad, eng::Vec2(90.f, 38.f), "common/btnGuang/", "btnGuang", -1, "newAnimation", 0.6f, 1.f);

  if (auto* amount = eng::ui::findChildAs<eng::ui::TextAtlas>(layout_, "AtlasLabel_coin")) {
    // Above the limit the amount is counted in ten-thousands, so 250000 is passed on as 25. This
    // test comes first: free goods show adGoodsReward only when their own amount is not above the
    // limit.
    if (goods_.amount > kShopPlainAmountLimit) {
      amount->setString(getNoPointNumber(static_cast<float>(goods_.amount) / kBeansPerWan, kGlyphDays));
    } else if (goods_.moneyPrice == 0.f) {
      amount->setString(to_string_platform(adGoodsReward()));
    } else {
      amount->setString(format("%d", goods_.amount));
    }
  }

  // Hidden up front because showDiscount runs for priced goods only; free goods would otherwise
  // keep the mark in whatever state the layout has.
  setShown(layout_->getChildByName("discount"), false);
  const bool priced = goods_.moneyPrice != 0.f;
  setShown(buy, priced);
  setShown(diamondBuy, priced);
  setShown(ad, !priced);
  if (priced) {
    if (buy != nullptr) {
      if (auto* price = eng::ui::findChildAs<eng::ui::TextAtlas>(buy, "AtlasLabel_number")) {
        price->setString(getNoPointNumber(goods_.moneyPrice, kGlyphDays));
      }
    }
    if (diamondBuy != nullptr) {
      if (auto* price = eng::ui::findChildAs<eng::ui::TextAtlas>(diamondBuy, "AtlasLabel_1")) {
        price->setString(kGlyphDiamondPrefix + getNoPointNumber(goods_.diamondPrice, ""));
      }
    }
    showDiscount();
  }
  // The type has the last word on the buttons set above. Bean packs lose the money button and are
  // left with the diamond button when priced or the ad button when free.
  if (goods_.type == kGoodsTypeDiamond) {
    setShown(buy, true);
    setShown(diamondBuy, false);
  } else {
    setShown(buy, false);
  }
}

// The mark gives the price in tenths of the base rate. A bean pack of 120000 for 10 would cost 12
// at 10000 a unit, so the rate is 100000 / 120000 * 10, shown as 8.3. A diamond pack of 60 for 6
// is exactly at the base rate and gets no mark. The division runs only once the amount exceeds the
// base amount, so with a price of zero or more it never divides by zero.
void ShopCoinCell::showDiscount() {
  eng::Node* discount = layout_->getChildByName("discount");
  if (discount == nullptr) return;
  const float price = goods_.moneyPrice;
  const float amount = static_cast<float>(goods_.amount);
  float rate = 0.f;
  bool shown = false;
  if (goods_.type == kGoodsTypeDiamond) {
    shown = price * kDiamondsPerYuan < amount;
    if (shown) rate = price * kDiamondsPerYuan / amount * kTenths;
  } else if (goods_.type == kGoodsTypeBeans) {
    shown = amount > price * kBeansPerYuan;
    if (shown) rate = price * kBeansPerYuan / amount * kTenths;
  }
  discount->setVisible(shown);
  if (!shown) return;
  if (auto* text = eng::ui::findChildAs<eng::ui::TextAtlas>(discount, "AtlasLabel_discount")) {
    text->setString(format("%0.1f", rate));
  }
}

void ShopCoinCell::onTouchBuyBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (!touchEnded(type)) return;
  MusicController::getInstance()->playButtonClickEffect();
  // Free goods go to the advertisement before ownership is looked at.
  if (goods_.moneyPrice == 0.f) {
    playAdGoods();
    return;
  }
  if (refuseOwned(goods_.propId)) return;
  // Beans are paid for with diamonds; goods of other types are ordered for money.
  if (goods_.type != kGoodsTypeBeans) {
    orderForMoney(goods_);
  } else {
    buyWithDiamonds(goods_);
  }
}

ShopCoinList::ShopCoinList() : ShopGrid(kGeometry) {}

ShopCoinList* ShopCoinList::create() { return eng::createWithInit<ShopCoinList>(); }

// Item is an index into goods_ and has to lie below itemCount. The cell takes a copy of the entry,
// so a later setData does not alter cells already built.
eng::Node* ShopCoinList::createItemCell(int item) {
  ShopCoinCell* cell = ShopCoinCell::create();
  if (cell != nullptr) cell->setTaskData(goods_[static_cast<size_t>(item)]);
  return cell;
}
