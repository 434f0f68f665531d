/*
 * Keeps a store panel of bean packs in step with the server's notices. Entering the screen
 * subscribes to the update event and then requests an offer; the notice is copied, stored and
 * drawn through m_rows. Touches change the selection and redraw, or buy the selected pack with the
 * ids saved from the last notice. initViews belongs before the first notice, since it does not
 * draw packs that are already stored.
 */
#include "shop/CoinSaleShopNode.h"

#include "app/state/OfferPoints.h"
#include "app/state/UserData.h"
#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "net/SocketSend.h"
#include "shop/OfferBuying.h"

namespace {
constexpr const char* kLayout = "coinSaleShopNode.csb";
constexpr float kSingleButtonX = 0.f;
// The offer request names no room.
constexpr int kAnyRoom = 0;

// A sender that is null or not a node counts as tag 0: the first pack for a row touch, the diamond
// branch for a buy touch.
int tagOf(eng::Ref* sender) {
  auto* node = dynamic_cast<eng::Node*>(sender);
  return node != nullptr ? node->getTag() : 0;
}
}  // namespace

CoinSaleShopNode* CoinSaleShopNode::create() { return eng::createWithInit<CoinSaleShopNode>(); }

void CoinSaleShopNode::initViews() {
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  m_rows.bind(m_layout, {"bg"}, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchPack(s, t); });
  // The buy mode is read once here, so a later change of it does not rearrange the buttons of this
  // panel.
  bindBuyButtons(m_layout, UserData::getInstance()->coinSaleBuyMode, kSingleButtonX,
                 [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); });
}

void CoinSaleShopNode::setData(const OMsgTeJiaJinDouNotify& offer) {
  m_rows.setPacks(offer.packs);
  m_offerPointId = offer.sceneNumber;
  m_saleKind = offer.saleKind;
  updateUI();
}

// The panel's prices always read as diamonds.
void CoinSaleShopNode::updateUI() { m_rows.draw(m_layout, kDiamondsPerYuan); }

void CoinSaleShopNode::updateData(void* object) {
  // The cast checks nothing, so whoever posts this event must pass an OMsgTeJiaJinDouNotify or
  // null.
  const auto* notice = static_cast<const OMsgTeJiaJinDouNotify*>(object);
  if (notice == nullptr) return;
  // The sender's notice lives only for the call.
  const OMsgTeJiaJinDouNotify offer = *notice;
  setData(offer);
}

void CoinSaleShopNode::onEnter() {
  eng::Node::onEnter();
  // Subscribed before the request goes out, so the answer finds the observer in place. The
  // callback holds this, which is why onExit must remove it.
  eng::NotificationCenter::getInstance().addObserver(this, [this](void* o) { updateData(o); },
                                                     kEventUpdateShopCoinSale);
  SocketSend::instance().getGoodsRecommend(kPointCoinSaleShop, kAnyRoom);
}

void CoinSaleShopNode::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventUpdateShopCoinSale);
  eng::Node::onExit();
}

void CoinSaleShopNode::onTouchPack(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  m_rows.select(tagOf(sender));
  // A full redraw moves the tick mark and also switches the buy buttons to the prices of the new
  // pack.
  updateUI();
}

void CoinSaleShopNode::onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // Diamonds only for goods the catalogue lists.
  m_rows.buy(tagOf(sender), m_offerPointId, m_saleKind, true);
}
