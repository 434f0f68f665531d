/*
 * Builds the page for one offer: copies the record, swaps in a fresh layout, wires the buy buttons
 * and fills the goods lines and prices. Everything after the copy reads m_offer, and so does a buy
 * press long after the notification has ended. The buy style is read once per build, so buttons,
 * background and price labels agree with each other.
 */
#include "shop/FestivalActivityNode.h"

#include <string>

#include "app/state/OfferPoints.h"
#include "app/state/PropHelpers.h"
#include "app/state/ShopData.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "shop/OfferBuying.h"

namespace {
constexpr const char* kLayout = "festivalActivityNode.csb";
constexpr float kSingleButtonX = 23.8f;
// The line icons draw the theme's background picture.
constexpr int kIconStyle = 1;
}  // namespace

FestivalActivityNode* FestivalActivityNode::create() { return eng::createWithInit<FestivalActivityNode>(); }

void FestivalActivityNode::initViews(OMsgRecommendItemNotify* offer) {
  if (offer == nullptr) return;
  // Copied ahead of the layout work, so offer() and goodsId() report the new offer even when the
  // layout fails to load.
  m_offer = RecommendOffer::from(*offer);
  // Without this a second offer would stack its layout on top of the first.
  if (m_layout != nullptr) m_layout->removeFromParent();
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  const int style = UserData::getInstance()->offerBuyMode;
  bindBuyButtons(m_layout, style, kSingleButtonX,
                 [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); });
  showPartsByBuyStyle(m_layout, style, "bg", "bg_1");
  for (int i = 0; i < kLines; ++i) {
    // Icon names start at 1 and goods at 0, so "icon_1" shows goods[0].
    auto* icon = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon_" + std::to_string(i + 1));
    if (icon == nullptr) continue;
    // A notice with fewer lines leaves the rest of the icons hidden.
    const bool shown = i < static_cast<int>(m_offer.goods.size());
    icon->setVisible(shown);
    if (!shown) continue;
    const RecommendPresentGoods& line = m_offer.goods[i];
    setPropIcon(icon, line.propId, line.count, kIconStyle);
    setPropName(eng::ui::findChildAs<eng::Sprite>(icon, "name"), line.propId);
    setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(icon, "AtlasLabel_1"), line.propId, line.count,
                eng::ui::findChildAs<eng::ui::ImageView>(icon, "yongjiu"));
  }
  // For goods missing from the catalogue these two labels keep the layout's text, while the button
  // prices set below become 0.
  if (const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(m_offer.goodsId)) {
    // In the diamond style a worth of 30 is shown as 300; the style with both buttons keeps money
    // amounts.
    const float times = style == kBuyStyleDiamond ? kDiamondsPerYuan : 1;
    setAtlasText(m_layout, "AtlasLabel_1", getNoPointNumber(m_offer.worth * times, ""));
    setAtlasText(m_layout, "AtlasLabel_2", getNoPointNumber(goods->moneyPrice * times, ""));
  }
  setBuyButtonPrices(m_layout, m_offer.goodsId);
}

void FestivalActivityNode::onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // The tag that bindBuyButtons put on the pressed button decides between money and diamonds.
  buyRecommendOffer(m_offer, kPointFestival, sender);
}
