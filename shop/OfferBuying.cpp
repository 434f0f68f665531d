/*
 * Gives the offer pages one way to arrange a money and a diamond button, label them and send the
 * purchase. bindBuyButtons tags the buttons, and buyRecommendOffer later reads that tag to choose
 * the request, so both must use the same constants. Labels and pictures a layout lacks are passed
 * over silently, which lets differing layouts share these functions.
 */
#include "shop/OfferBuying.h"

#include <string>
#include <utility>

#include "app/frame/MusicController.h"
#include "app/state/ShopData.h"
#include "app/state/TextHelpers.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "screens/ShopBuying.h"
#include "screens/ShopWidgets.h"
#include "shop/RecommendOffer.h"

bool isKnownBuyStyle(int style) {
  return style == kBuyStyleMoney || style == kBuyStyleBoth || style == kBuyStyleDiamond;
}

void layOutBuyButtons(eng::Node* money, eng::Node* diamond, int style, float singleX) {
  // With either button missing, the other keeps its laid-out place and visibility, although
  // bindBuyButtons has still given it a tag and a handler.
  if (money == nullptr || diamond == nullptr) return;
  if (style == kBuyStyleMoney) {
    money->setVisible(true);
    money->setPositionX(singleX);
    diamond->setVisible(false);
  } else if (style == kBuyStyleBoth) {
    // No position is set here, so both buttons stay where they are; this relies on a layout whose
    // buttons have not been moved to singleX before.
    money->setVisible(true);
    diamond->setVisible(true);
  } else if (style == kBuyStyleDiamond) {
    money->setVisible(false);
    diamond->setVisible(true);
    diamond->setPositionX(singleX);
  }
}

void bindBuyButtons(eng::Node* layout, int style, float singleX, const eng::ui::Widget::TouchCallback& onBuy) {
  auto* money = eng::ui::findChildAs<eng::ui::Widget>(layout, "buyBtn");
  auto* diamond = eng::ui::findChildAs<eng::ui::Widget>(layout, "zuanshiBuyBtn");
  // Both buttons share one callback, so the tag is what tells them apart in the handler.
  for (auto [button, tag] : {std::pair{money, kBuyTagMoney}, std::pair{diamond, kBuyTagDiamond}}) {
    if (button == nullptr) continue;
    button->setTag(tag);
    button->addTouchEventListener(onBuy);
  }
  layOutBuyButtons(money, diamond, style, singleX);
}

void showPartsByBuyStyle(eng::Node* layout, int style, const char* plainPart, const char* diamondPart) {
  // Without this test an unknown style would count as not diamond and show plainPart.
  if (!isKnownBuyStyle(style)) return;
  if (eng::Node* part = eng::ui::findChild(layout, plainPart)) part->setVisible(style != kBuyStyleDiamond);
  if (eng::Node* part = eng::ui::findChild(layout, diamondPart)) part->setVisible(style == kBuyStyleDiamond);
}

// The path may lead through children, as in "buyBtn/AtlasLabel_1".
void setAtlasText(eng::Node* root, const std::string& path, const std::string& text) {
  if (root == nullptr) return;
  if (auto* atlas = eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)) atlas->setString(text);
}

void setBuyButtonPrices(eng::Node* layout, int goodsId) {
  const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(goodsId);
  const float moneyPrice = goods != nullptr ? goods->moneyPrice : 0.f;
  const float diamondPrice = goods != nullptr ? goods->diamondPrice : 0.f;
  setAtlasText(layout, "buyBtn/AtlasLabel_1", getNoPointNumber(moneyPrice, kGlyphPriceUnit));
  setAtlasText(layout, "zuanshiBuyBtn/AtlasLabel_1",
               kGlyphDiamondPrefix + getNoPointNumber(diamondPrice, kGlyphDiamondUnit));
}

void buyRecommendOffer(const RecommendOffer& offer, int orderPoint, eng::Ref* button) {
  MusicController::getInstance()->playButtonClickEffect();
  auto* node = dynamic_cast<eng::Node*>(button);
  // A null sender, or one without the money tag, goes to the diamond exchange.
  if (node != nullptr && node->getTag() == kBuyTagMoney) {
    SocketSend::instance().getOrderInfo(kPayTypeMoney, offer.goodsId, orderPoint, offer.subPointId, offer.pointId,
                                        offer.payRule);
  } else {
    // The exchange carries just the goods and the point id; orderPoint, subPointId and payRule
    // matter for money orders only.
    SocketSend::instance().exchangeForZuanshi(offer.goodsId, offer.pointId);
  }
}
