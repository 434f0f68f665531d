/*
 * Fills two bean pack dialogs that compare the listed goods' amount with the offer's reference
 * amount and show the difference. Both run build first, then look up the goods by the offer's id,
 * and write prices and amounts only if it is found. The offer in m_offer therefore has to be in
 * place before initViews runs. packBuyMode decides the buttons, the background and the currency of
 * the price.
 */
#include "shop/BeanPackOffers.h"

#include <cstdio>
#include <string>

#include "app/state/OfferPoints.h"
#include "app/state/PropHelpers.h"
#include "app/state/ShopData.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

namespace {
constexpr float kPeakSingleX = 840.f;
constexpr float kReturnCoinSingleX = 747.f;
constexpr float kTenThousand = 10000.f;
const eng::Vec2 kAnimationAt(750.f, 100.f);

// Rounds to one decimal and always writes it: 125000 becomes "12.5" and 80000 becomes "8.0".
std::string tenThousands(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f", value / kTenThousand);
  return text;
}
}  // namespace

bool BeanPackOffer::build(const char* file, int orderPoint, float singleX) {
  // These are set before the layout is loaded, so they hold even when build returns false.
  m_orderPoint = orderPoint;
  m_fallsBack = true;
  m_marksBought = true;
  if (!loadLayout(kDialogId, false, file)) return false;
  const int style = UserData::getInstance()->packBuyMode;
  bindButtons(style, singleX);
  showPartsByBuyStyle(m_layout, style, "bg", "bg_1");
  return true;
}

void BeanPackOffer::setPrice(const ShopGoodsInfo& goods) {
  const int style = UserData::getInstance()->packBuyMode;
  // With the diamond style the yuan price is converted at kDiamondsPerYuan; with the money style,
  // or with both buttons, the label stays in yuan.
  if (style == kBuyStyleDiamond) {
    setAtlasText(m_layout, "AtlasLabel_price", getNoPointNumber(goods.moneyPrice * kDiamondsPerYuan, ""));
  } else if (style == kBuyStyleMoney || style == kBuyStyleBoth) {
    setAtlasText(m_layout, "AtlasLabel_price", getNoPointNumber(goods.moneyPrice, ""));
  }
}

PeakNode* PeakNode::create() { return eng::createWithInit<PeakNode>(); }

void PeakNode::initViews() {
  if (!build("peakNode.csb", kPointPeak, kPeakSingleX)) return;
  // Both backgrounds get an animation of their own as a child, so the one that the buy style shows
  // brings its animation along. The chat animation hangs on the layout instead and does not depend
  // on the style.
  if (eng::Node* bg = eng::ui::findChild(m_layout, "bg")) {
    setSkeletonImage(bg, kAnimationAt, "hallScene/peakNode/animation/", "peakNode", 1, "newAnimation", 1.f, 1.f);
  }
  setSkeletonImage(m_layout, kAnimationAt, "hallScene/peakNode/chatAnimation/", "chatAnimation", -1, "newAnimation",
                   1.f, 1.f);
  if (eng::Node* bg = eng::ui::findChild(m_layout, "bg_1")) {
    setSkeletonImage(bg, kAnimationAt, "hallScene/peakNode/animation_1/", "peakNode1", 1, "newAnimation", 1.f, 1.f);
  }
  const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(m_offer.goodsId);
  // When the goods is not in the shop list, the labels and button prices stay as laid out, while
  // the dialog and its buttons remain in place.
  if (goods == nullptr) return;
  setPrice(*goods);
  // For a goods of 150000 beans against a reference of 100000, the three labels read "15.0",
  // "10.0" and "5.0".
  setAtlasText(m_layout, "AtlasLabel_coin_1", tenThousands(goods->amount));
  setAtlasText(m_layout, "AtlasLabel_coin_2", tenThousands(static_cast<double>(m_offer.beans)));
  setAtlasText(m_layout, "AtlasLabel_coin_3", tenThousands(static_cast<double>(goods->amount - m_offer.beans)));
  setButtonPrices();
}

ReturnCoinNode* ReturnCoinNode::create() { return eng::createWithInit<ReturnCoinNode>(); }

void ReturnCoinNode::initViews() {
  if (!build("returnCoinNode.csb", kPointReturnCoin, kReturnCoinSingleX)) return;
  const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(m_offer.goodsId);
  if (goods == nullptr) return;
  setPrice(*goods);
  // Dividing by a float keeps the fraction: 125000 beans gives 12.5, where a whole-number division
  // would give 12.
  setAtlasText(m_layout, "AtlasLabel_coin_1", getNoPointNumber(goods->amount / kTenThousand, ""));
  // Unlike the first label, the reference and the difference are passed on as full bean counts.
  setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_coin_2"), 0, m_offer.beans, nullptr);
  setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_coin_3"), 0,
              goods->amount - m_offer.beans, nullptr);
  setButtonPrices();
}
