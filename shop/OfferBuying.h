#pragma once
#include <string>

#include "engine/ui/Widget.h"

struct RecommendOffer;

namespace eng {
class Node;
class Ref;
}  // namespace eng

// Buy-button styles: money only, both, diamonds only (money amounts x 10).
constexpr int kBuyStyleMoney = 0;
constexpr int kBuyStyleBoth = 1;
constexpr int kBuyStyleDiamond = 2;
constexpr int kDiamondsPerYuan = 10;
// Tags of the money and diamond buy buttons.
constexpr int kBuyTagMoney = 1;
constexpr int kBuyTagDiamond = 2;

// True for the three styles that lay the buttons out; other values leave
// the layout as it is.
bool isKnownBuyStyle(int style);
// Lays the two buy buttons out by style: one style shows the single button
// at singleX; other values leave them as laid out.
void layOutBuyButtons(eng::Node* money, eng::Node* diamond, int style, float singleX);
// Tags the layout's "buyBtn" and "zuanshiBuyBtn", hands their touches to
// onBuy and lays them out by style.
void bindBuyButtons(eng::Node* layout, int style, float singleX, const eng::ui::Widget::TouchCallback& onBuy);
// The picture pair a style swaps: the diamond style shows only diamondPart,
// the other two only plainPart; other values leave both as laid out.
void showPartsByBuyStyle(eng::Node* layout, int style, const char* plainPart, const char* diamondPart);
// Sets the text of the glyph label at path under root, when there is one.
void setAtlasText(eng::Node* root, const std::string& path, const std::string& text);
// The buy buttons' price labels of a goods (0 prices when the catalogue lacks it).
void setBuyButtonPrices(eng::Node* layout, int goodsId);
// A buy press on a recommended offer: an order for money ("c83") on the money
// button, else a diamond exchange ("c107").
void buyRecommendOffer(const RecommendOffer& offer, int orderPoint, eng::Ref* button);
