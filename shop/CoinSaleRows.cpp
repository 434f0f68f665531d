/*
 * Fills up to three ready-made layout rows from a list of bean packs, tracks one selected index
 * and sends the purchase of that pack. bind comes first, because it stores the row pointers and
 * resting x positions that drawing needs. setPacks and select only change state, so the owner
 * calls draw after either one. Both keep selected_ inside a non-empty list, which is what lets
 * draw and buy index packs_ without a further check.
 */
#include "shop/CoinSaleRows.h"

#include <cstdio>
#include <string>

#include "app/java/JavaCalls.h"
#include "app/state/PropHelpers.h"
#include "app/state/ShopData.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "shop/OfferBuying.h"
#include "screens/ShopBuying.h"
#include "screens/ShopWidgets.h"

namespace {
// Bean counts are shown in units of 10000 by integer division, so 128000 beans read as 12.
constexpr long long kBeansPerUnit = 10000;
// At 1000000 beans the label reaches three digits (1000000 / 10000 = 100), and from there it is
// drawn at three quarters of its size.
constexpr float kBigBeans = 1000000.f;
constexpr float kBigBeansScale = 0.75f;
constexpr float kOneRowShift = 300.f;
constexpr float kTwoRowShift = 145.f;
constexpr const char* kBuyEvent = "特价金豆点击购买";
constexpr const char* kBuyEventText = "%d号房间，%d：情景";

template <typename T>
T* child(eng::Node* parent, const char* name) {
  return parent == nullptr ? nullptr : eng::ui::findChildAs<T>(parent, name);
}

std::string wholeText(double value) { return std::to_string(wholeInt64(value)); }
}  // namespace

void CoinSaleRows::bind(eng::Node* layout, std::initializer_list<const char*> rowParts,
                        const eng::ui::Widget::TouchCallback& onRow) {
  for (int i = 0; i < kRows; ++i) {
    const std::string name = "FileNode_" + std::to_string(i + 1);
    rows_[i] = child<eng::Node>(layout, name.c_str());
    // A layout lacking this row leaves a null slot, which drawRow and layOutRows skip.
    if (rows_[i] == nullptr) continue;
    // This x is the base for the shifts in layOutRows, so it has to be read before the first draw
    // moves the row.
    rowX_[i] = rows_[i]->getPositionX();
    for (const char* part : rowParts) {
      auto* bg = child<eng::ui::Widget>(rows_[i], part);
      if (bg == nullptr) continue;
      // Tags count from 0 while names count from 1: "FileNode_1" carries tag 0, which is directly
      // the pack index select expects.
      bg->setTag(i);
      bg->addTouchEventListener(onRow);
    }
  }
}

void CoinSaleRows::setPacks(const std::vector<tagTeJiaJinDouData>& packs) {
  packs_ = packs;
  // An index kept from a longer list could point past the end of the new one.
  selected_ = 0;
}

// With two packs, tag 1 selects the second, while -1 and 2 both fall back to 0. An empty list also
// gives 0, so users of the index test for emptiness first.
void CoinSaleRows::select(int tag) { selected_ = tag >= 0 && tag < static_cast<int>(packs_.size()) ? tag : 0; }

void CoinSaleRows::draw(eng::Node* layout, int priceTimes) {
  if (layout == nullptr || packs_.empty()) return;
  for (int i = 0; i < kRows && i < static_cast<int>(packs_.size()); ++i) drawRow(i, packs_[i], priceTimes);
  const tagTeJiaJinDouData& pack = packs_[selected_];
  if (const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(pack.nItemID)) {
    if (auto* money = child<eng::Node>(layout, "buyBtn")) {
      setAtlasText(money, "AtlasLabel_1", getNoPointNumber(pack.fNowPrice, kGlyphPriceUnit));
    }
    // The diamond price is the catalogue's, whereas the money label above shows the pack's own
    // sale price. Neither is multiplied by priceTimes, which affects the prices in the rows only.
    if (auto* diamond = child<eng::Node>(layout, "zuanshiBuyBtn")) {
      setAtlasText(diamond, "AtlasLabel_1",
                   kGlyphDiamondPrefix + getNoPointNumber(goods->diamondPrice, kGlyphDiamondUnit));
    }
  }
  layOutRows();
}

void CoinSaleRows::drawRow(int row, const tagTeJiaJinDouData& pack, int priceTimes) {
  eng::Node* node = rows_[row];
  if (node == nullptr) return;
  if (auto* gou = child<eng::Node>(node, "gou")) gou->setVisible(row == selected_);
  if (auto* coin = child<eng::ui::TextAtlas>(node, "AtlasLabel_coin")) {
    coin->setString(std::to_string(wholeInt64(pack.nJinDouNum) / kBeansPerUnit));
    coin->setScale(pack.nJinDouNum < kBigBeans ? 1.f : kBigBeansScale);
  }
  setAtlasText(node, "AtlasLabel_newPrice", wholeText(static_cast<double>(pack.fNowPrice) * priceTimes));
  setAtlasText(node, "AtlasLabel_oldPrice", wholeText(static_cast<double>(pack.fOldPrice) * priceTimes));
  // The discount is the sale price in tenths of the full price; a pack
  // without a full price keeps the layout's text.
  if (pack.fOldPrice > 0) {
    char discount[32];
    // A sale price of 6 against a full price of 30 gives 6 * 10 / 30, shown as 2.0. As a ratio it
    // needs no priceTimes.
    std::snprintf(discount, sizeof discount, "%0.1f", pack.fNowPrice * 10.f / static_cast<float>(pack.fOldPrice));
    setAtlasText(node, "AtlasLabel_discount", discount);
  }
  setAtlasText(node, "AtlasLabel_buyTime", std::to_string(pack.nlimitNum));
  setPropIcon(child<eng::ui::ImageView>(node, "icon"), 0, wholeInt(pack.nJinDouNum), 0);
  if (auto* circle = child<eng::Node>(node, "circleBg")) {
    // Set both ways because row nodes are reused: a badge shown for one offer must vanish when the
    // next pack in that row has no bonus.
    circle->setVisible(pack.nBonusNum != 0);
    if (pack.nBonusNum != 0) {
      setPropIcon(child<eng::ui::ImageView>(circle, "propIcon"), pack.nBonusPropId, pack.nBonusNum, 0);
      if (auto* text = child<eng::ui::Text>(circle, "textNumber")) text->setString("*" + std::to_string(pack.nBonusNum));
    }
  }
}

void CoinSaleRows::layOutRows() {
  // The shift is added to every row: a first row resting at x 100 moves to 400 for one pack and
  // 245 for two, and stays at 100 for three or more.
  const size_t count = packs_.size();
  // Shifted from the laid-out places, so a redraw never moves a row further.
  const float shift = count == 1 ? kOneRowShift : count == 2 ? kTwoRowShift : 0.f;
  for (int i = 0; i < kRows; ++i) {
    if (rows_[i] == nullptr) continue;
    rows_[i]->setVisible(static_cast<size_t>(i) < count);
    rows_[i]->setPositionX(rowX_[i] + shift);
  }
}

// The result tells only that there was a pack to buy. It is true even when listedOnly holds back
// the diamond request, and the analytics event has been reported by then too.
bool CoinSaleRows::buy(int buttonTag, int offerPointId, int saleKind, bool listedOnly) const {
  if (packs_.empty()) return false;
  char text[128];
  std::snprintf(text, sizeof text, kBuyEventText, UserData::getInstance()->roomId, offerPointId);
  xOnEvent(kBuyEvent, text);
  const tagTeJiaJinDouData& pack = packs_[selected_];
  // Only the exact money tag orders for money; any other tag, including 0, goes to the diamond
  // branch.
  if (buttonTag == kBuyTagMoney) {
    SocketSend::instance().getOrderInfo(kPayTypeMoney, pack.nItemID, offerPointId, saleKind, pack.nSaleID,
                                        pack.nPayTypeRule);
  } else if (!listedOnly || ShopData::getInstance()->findGoodsEntry(pack.nItemID) != nullptr) {
    SocketSend::instance().exchangeForZuanshi(pack.nItemID, pack.nSaleID);
  }
  return true;
}
