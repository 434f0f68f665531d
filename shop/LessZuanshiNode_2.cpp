/*
 * Presents one diamond pack and, on ok, orders it for money. initViews loads the layout first,
 * then setData stores the offer with its count and type and fills the two labels. The ok handler
 * sends what setData stored and then closes the dialog; the other two buttons close it without an
 * order.
 */
#include "shop/LessZuanshiNode_2.h"

#include "app/frame/MusicController.h"
#include "app/state/TextHelpers.h"
#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "screens/DialogLayout.h"
#include "screens/ShopBuying.h"
#include "shop/OfferBuying.h"

namespace {
constexpr const char* kLayout = "lessZuanshiNode_2.csb";
}  // namespace

LessZuanshiNode_2* LessZuanshiNode_2::create() { return eng::createWithInit<LessZuanshiNode_2>(); }

void LessZuanshiNode_2::initViews() {
  // Kept in a member because setData writes the price and amount labels into it later.
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout == nullptr) return;
  auto bind = [this](const char* name, eng::ui::Widget::TouchCallback callback) {
    if (auto* button = eng::ui::findChildAs<eng::ui::Widget>(m_layout, name)) button->addTouchEventListener(callback);
  };
  bind("closeBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  bind("okBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchOkBtn(s, t); });
  bind("cancleBtn", [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchCancleBtn(s, t); });
}

void LessZuanshiNode_2::setData(const OMsgRecommendItemNotify& offer, int count, int type) {
  m_offer = RecommendOffer::from(offer);
  m_count = count;
  m_type = type;
  const ShopGoodsInfo* goods = ShopData::getInstance()->findGoodsEntry(m_offer.goodsId);
  // Remembered for the ok press, which must not order when the lookup failed.
  m_goodsFound = goods != nullptr;
  if (!m_goodsFound || m_layout == nullptr) return;
  // A copy of the catalogue entry, so the order is made for the same goods whose price was shown,
  // without a second lookup.
  m_goods = *goods;
  if (auto* price = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_1")) {
    price->setString(getNoPointNumber(m_goods.moneyPrice, ""));
  }
  if (auto* amount = eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_2")) {
    amount->setString(getNoPointNumber(static_cast<float>(m_goods.amount), ""));
  }
}

void LessZuanshiNode_2::onTouchOkBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  // An offer of goods the catalogue lacks orders nothing.
  if (!m_goodsFound) {
    closeDialog(nullptr, type);
    return;
  }
  // Sent before the close because it reads members of this dialog. The count and type go out just
  // as setData received them.
  SocketSend::instance().getOrderInfo_zuanshi(kPayTypeMoney, m_goods.goodsId, m_offer.subPointId, 0, m_count,
                                              OMsgRecommendItemNotify::kDefaultPayRule, m_type);
  closeDialog(nullptr, type);
  // Reached only after an order was sent; the branch for missing goods returns earlier and leaves
  // the buy node alone.
  eng::NotificationCenter::getInstance().postNotification(kEventCloseBuyNode);
}

void LessZuanshiNode_2::onTouchCancleBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  MusicController::getInstance()->playButtonClickEffect();
  closeDialog(nullptr, type);
}
