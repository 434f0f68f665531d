/*
 * Runs a sale dialog with several bean packs, of which the player selects one and buys it.
 * initViews has to come before setData, since the title is changed only on a loaded layout;
 * setData then stores the offer and draws the rows. The rows object keeps the packs and the
 * selection, while this class keeps the offer's state for the purchase and for the fallback on
 * leaving. That fallback runs in onExit, so it does not depend on which way the dialog was closed.
 */
#include "shop/CoinSaleNode.h"

#include "app/state/UserData.h"
#include "app/ui/ShopEvents.h"
#include "engine/Create.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "screens/DialogLayout.h"
#include "shop/OfferBuying.h"
#include "shop/OfferFallback.h"

namespace {
constexpr const char* kLayout = "coinSaleNode.csb";
constexpr float kSingleButtonX = 729.f;

// Kinds 101 and 157 share a title, and a kind not listed gets the fourth one, so a new kind still
// has a picture.
const char* titleFor(int saleKind) {
  switch (saleKind) {
    case 101:
    case 157: return "hallScene/coinSaleNode/title_1.png";
    case 103: return "hallScene/coinSaleNode/title_2.png";
    case 158: return "hallScene/coinSaleNode/title_3.png";
    default: return "hallScene/coinSaleNode/title_4.png";
  }
}

int tagOf(eng::Ref* sender) {
  auto* node = dynamic_cast<eng::Node*>(sender);
  // A sender that is no node counts as tag 0.
  return node != nullptr ? node->getTag() : 0;
}
}  // namespace

CoinSaleNode* CoinSaleNode::create() { return eng::createWithInit<CoinSaleNode>(); }

void CoinSaleNode::initViews() {
  m_layout = loadDialogLayout(this, kDialogId, kLayout);
  if (m_layout == nullptr) return;
  const int style = UserData::getInstance()->coinSaleBuyMode;
  m_rows.bind(m_layout, {"bg", "bg_1"}, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchPack(s, t); });
  for (int i = 0; i < kRows; ++i) {
    // Each row has its own pair of backgrounds, so the buy style is applied row by row; a row that
    // the layout lacks is skipped.
    if (eng::Node* row = m_rows.row(i)) showPartsByBuyStyle(row, style, "bg", "bg_1");
  }
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  bindBuyButtons(m_layout, style, kSingleButtonX,
                 [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); });
}

void CoinSaleNode::setData(const OMsgTeJiaJinDouNotify& offer) {
  m_rows.setPacks(offer.packs);
  m_offerPointId = offer.sceneNumber;
  m_saleKind = offer.saleKind;
  // The offer brings the bought state with it, so a pack can count as bought before a button is
  // pressed here.
  m_bought = offer.value194;
  m_fallbackOn = offer.status;
  m_subsidyLimit = offer.subsidyLimit;
  m_subsidyTimes = offer.subsidyTimes;
  if (m_layout != nullptr) {
    if (auto* title = eng::ui::findChildAs<eng::Sprite>(m_layout, "title_1")) title->setTexture(titleFor(m_saleKind));
  }
  updateUI();
}

void CoinSaleNode::updateUI() {
  // Money amounts read as diamonds only where the diamond button stands alone.
  const bool diamonds = UserData::getInstance()->coinSaleBuyMode == kBuyStyleDiamond;
  // The factor turns yuan into diamonds; 1 leaves the amounts as they are, also when both buttons
  // are shown.
  m_rows.draw(m_layout, diamonds ? kDiamondsPerYuan : 1);
}

void CoinSaleNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void*) { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); }, kEventCloseBuyNode);
}

void CoinSaleNode::onExit() {
  // Reads the members as they stand at the moment of leaving: whether the fallback is on, whether
  // the offer was bought, and the subsidy's times and limit.
  runOfferFallback(*this, OfferFallback{m_fallbackOn == 1, m_bought != 0, m_subsidyTimes, m_subsidyLimit});
  eng::NotificationCenter::getInstance().removeObserver(this, kEventCloseBuyNode);
  DialogRoot::onExit();
}

void CoinSaleNode::onTouchPack(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // The selection has to change before the redraw, which takes it from the rows.
  m_rows.select(tagOf(sender));
  updateUI();
}

void CoinSaleNode::onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  // Without packs there is nothing to buy, so a tap before setData has delivered some is dropped
  // and does not count as bought.
  if (type != eng::ui::TouchEventType::ENDED || m_rows.empty()) return;
  // Set before the purchase starts, so that if the dialog closes during it, onExit already sees
  // the offer as bought.
  m_bought = 1;
  m_rows.buy(tagOf(sender), m_offerPointId, m_saleKind, false);
}
