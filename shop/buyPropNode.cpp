/*
 * Fills a pack offer dialog with its title, goods lines, worth and price. The kind passed in picks
 * the title and also serves as the order point, while the user's buy mode decides the buttons, the
 * visible price parts and the unit of the amounts.
 */
#include "shop/buyPropNode.h"

#include <string>

#include "app/state/OfferPoints.h"
#include "app/state/PropHelpers.h"
#include "app/state/ShopData.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/Create.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

namespace {
constexpr const char* kLayout = "buyPropNode.csb";
constexpr float kSingleButtonX = 750.f;
constexpr const char* kUnitGlyphs = ":;";
}  // namespace

buyPropNode* buyPropNode::create() { return eng::createWithInit<buyPropNode>(); }

void buyPropNode::initViews(short kind) {
  m_kind = kind;
  m_orderPoint = kind;
  if (!loadLayout(kDialogId, false, kLayout)) return;
  // Read once and used for buttons, price parts and amounts, so the three agree on one buy style.
  const int style = UserData::getInstance()->offerBuyMode;
  bindButtons(style, kSingleButtonX);
  showPartsByBuyStyle(m_layout, style, "priceBg", "priceBg_1");
  if (auto* title = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "title")) {
    title->loadTexture(kind == kPointSeeBottomCardsPack ? "hallScene/addPropNode/title_2.png"
                                                       : "hallScene/addPropNode/title_1.png");
  }
  for (int i = 0; i < kLines; ++i) {
    const std::string n = std::to_string(i + 1);
    auto* icon = eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon_" + n);
    auto* atlas = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_" + std::to_string(i + 3));
    const bool shown = i < static_cast<int>(m_offer.goods.size());
    if (icon != nullptr) icon->setVisible(shown);
    if (atlas != nullptr) atlas->setVisible(shown);
    // An offer with one goods hides the second line's icon and label here; goods beyond kLines are
    // not drawn.
    if (!shown) continue;
    const RecommendPresentGoods& line = m_offer.goods[i];
    setPropIcon(icon, line.propId, line.count, 0);
    setLineText(atlas, line.propId, line.count, eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "yongjiu_" + n));
  }
  // Without a goods entry both labels keep the layout's text, but the button prices are still set
  // below.
  if (const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(m_offer.goodsId)) {
    // Amounts are kept in money; the diamond style multiplies them for display. A price of 6
    // becomes 6 * kDiamondsPerYuan there and stays 6 in the other styles.
    const float times = style == kBuyStyleDiamond ? kDiamondsPerYuan : 1;
    if (auto* worth = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_1")) {
      worth->setString(getNoPointNumber(m_offer.worth * times, kUnitGlyphs));
    }
    if (auto* price = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_2")) {
      price->setString(getNoPointNumber(goods->moneyPrice * times, kUnitGlyphs));
    }
  }
  setButtonPrices();
}
