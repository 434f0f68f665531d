/*
 * Builds the gift dialog in one of two variants, chosen by kind, from the offer held in the
 * OfferNode base. The offer has to be set before initViews, because lines, price and multiple are
 * read from m_offer while building and are not refreshed here later. The buy style picks the
 * content picture, the button arrangement and the unit of the price.
 */
#include "shop/FirstPayLayer.h"

#include <string>

#include "app/state/OfferPoints.h"
#include "app/state/PropHelpers.h"
#include "app/state/ShopData.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"

namespace {
constexpr const char* kLayout = "firstChargeNode.csb";
constexpr float kContentScale = 1.2f;
constexpr float kSingleButtonX = 740.f;
}  // namespace

FirstPayLayer* FirstPayLayer::create() { return eng::createWithInit<FirstPayLayer>(); }

void FirstPayLayer::initViews(short kind, bool queued) {
  m_kind = kind;
  // The kind serves twice: it selects the variant below and is the order point of a purchase.
  m_orderPoint = kind;
  // These settings come before the layout is loaded, so they hold even if loading fails and the
  // method returns early.
  m_fallsBack = true;
  m_marksBought = true;
  if (!loadLayout(kDialogId, queued, kLayout)) return;
  getContentNode()->setScale(kContentScale);
  if (eng::Node* bg = eng::ui::findChild(m_layout, "bg")) {
    setSkeletonImage(bg, eng::Vec2(750.f, 310.f), "hallScene/firstChargeNode/animation/", "firstChargeNode", -1,
                     "newAnimation", 1.f, 1.f);
  }
  const int style = UserData::getInstance()->offerBuyMode;
  // Only this one kind gives the second variant; every other value builds the first.
  const bool second = kind == kPointFirstPay_1;
  if (auto* title = eng::ui::findChild(m_layout, "title_1")) title->setVisible(!second);
  if (auto* title = eng::ui::findChild(m_layout, "title_2")) title->setVisible(second);
  // The first variant needs no counterpart, as it keeps the tip picture and "newTip" as the layout
  // has them.
  if (second) {
    if (auto* tip = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "tip")) {
      tip->loadTexture("hallScene/firstChargeNode/tip_2.png");
    }
    if (auto* newTip = eng::ui::findChild(m_layout, "newTip")) newTip->setVisible(false);
  }
  if (auto* content = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "content")) {
    // The second variant in the diamond style loads "content_2_an.png"; the first in either other
    // style loads "content_1.png".
    content->loadTexture(std::string("hallScene/firstChargeNode/content_") + (second ? "2" : "1") +
                         (style == kBuyStyleDiamond ? "_an" : "") + ".png");
  }
  bindButtons(style, kSingleButtonX);
  for (int i = 0; i < kLines; ++i) {
    // Cell names start at 1 and goods at 0, so "goodsNode_1" shows goods[0].
    const std::string name = "goodsNode_" + std::to_string(i + 1);
    auto* cell = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, name);
    if (cell == nullptr) continue;
    // A notice with fewer lines leaves the rest of the cells hidden.
    const bool shown = i < static_cast<int>(m_offer.goods.size());
    cell->setVisible(shown);
    if (!shown) continue;
    const RecommendPresentGoods& line = m_offer.goods[i];
    setPropIcon(cell, line.propId, line.count, 0);
    setLineText(eng::ui::findChildAs<eng::ui::TextAtlas>(cell, "AtlasLabel"), line.propId, line.count,
                eng::ui::findChildAs<eng::ui::ImageView>(cell, "yongjiu"));
    setPropName(eng::ui::findChildAs<eng::Sprite>(cell, "nameBg/propName"), line.propId);
  }
  // Goods missing from the catalogue leave both the price and the multiple as the layout has them.
  if (const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(m_offer.goodsId)) {
    // A money price of 6 becomes 60 in the diamond style and stays 6 in the others.
    const float price = goods->moneyPrice * (style == kBuyStyleDiamond ? kDiamondsPerYuan : 1);
    if (auto* label = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_price")) {
      label->setString(getNoPointNumber(price, ""));
    }
    // The multiple of a goods without a money price keeps the layout's text.
    auto* base = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_base");
    // Worth and money price are both used without the diamond factor, so the multiple is the same
    // in every style: 60 over 6 shows 10. The price test also prevents a division by zero.
    if (base != nullptr && goods->moneyPrice > 0.f) {
      // A worth far above a tiny price is clamped, never overflows.
      base->setString(std::to_string(wholeInt(static_cast<double>(m_offer.worth) / goods->moneyPrice)));
    }
  }
  setButtonPrices();
}
