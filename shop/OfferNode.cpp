/*
 * Gives the purchase offers their shared behaviour: a notice is copied into m_offer, loadLayout
 * fills m_layout, and bindButtons and setButtonPrices then work on that layout, so they come after
 * a successful load. A buy touch hands the offer to buyRecommendOffer and may mark it bought;
 * onExit passes that mark to runOfferFallback.
 */
#include "shop/OfferNode.h"

#include "app/state/TextHelpers.h"
#include "app/ui/ShopEvents.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "screens/DialogLayout.h"
#include "shop/OfferFallback.h"

namespace {
// In character order these two follow '9', so in a sheet that starts at "0" they stand for the
// cells behind the digits.
constexpr const char* kUnitGlyphs = ":;";
constexpr float kCellWidth = 18.f;
constexpr float kCellHeight = 29.f;
constexpr int kTenThousand = 10000;

bool inRange(int id, int low, int high) { return id >= low && id <= high; }
}  // namespace

bool OfferNode::loadLayout(int id, bool queued, const char* file) {
  m_layout = loadDialogLayout(this, id, file, queued);
  return m_layout != nullptr;
}

void OfferNode::bindButtons(int style, float singleX) {
  if (auto* close = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "closeBtn")) {
    close->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { closeDialog(s, t); });
  }
  bindBuyButtons(m_layout, style, singleX, [this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchBuyBtn(s, t); });
}

void OfferNode::setButtonPrices() { setBuyButtonPrices(m_layout, m_offer.goodsId); }

// The id picks the digit sheet and its first character. An id outside all the groups leaves text
// and visibility as they were.
void OfferNode::setLineText(eng::ui::TextAtlas* atlas, int propId, int count, eng::ui::ImageView* unit) {
  if (atlas == nullptr) return;
  auto set = [&](const char* sheet, const char* first, const std::string& text) {
    atlas->setProperty(text, std::string("hallScene/vipNode/") + sheet, kCellWidth, kCellHeight, first);
  };
  auto hideUnit = [&] {
    if (unit != nullptr) unit->setVisible(false);
  };
  const std::string plain = std::to_string(count) + kUnitGlyphs;
  // A count of 9999 is written out without a unit; 25000 is passed on as 2.5 together with the
  // unit glyphs.
  if (propId == 0 || propId == 1016) {
    set("number_3.png", ".",
        count < kTenThousand ? std::to_string(count)
                             : getNoPointNumber(static_cast<float>(count) / kTenThousand, kUnitGlyphs));
    hideUnit();
    atlas->setVisible(true);
  } else if (propId == 1004 || propId == 1005 || propId == 3001) {
    set("number_zhang.png", "0", plain);
    hideUnit();
    atlas->setVisible(true);
  } else if (propId == 1013 || propId == 1014 || inRange(propId, 4001, 4008)) {
    set("number_ge.png", "0", plain);
    hideUnit();
    atlas->setVisible(true);
  } else if (inRange(propId, 5000, 5399)) {
    // From 10000 up the goods count as permanent: the text is emptied and hidden and the unit
    // picture takes its place. A count of 7 gives "7:;" and no picture.
    const bool counted = count < kTenThousand;
    set("number_tian.png", "0", counted ? plain : std::string());
    if (unit != nullptr) unit->setVisible(!counted);
    atlas->setVisible(counted);
  } else if (propId == 1011 || propId >= 5400) {
    set("number_tian.png", "0", plain);
    hideUnit();
  }
}

void OfferNode::onEnter() {
  DialogRoot::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void*) { closeDialog(nullptr, eng::ui::TouchEventType::ENDED); }, kEventCloseBuyNode);
}

void OfferNode::onExit() {
  // The switch must be exactly 1, while any nonzero bought value counts as bought.
  if (m_fallsBack) {
    runOfferFallback(*this, OfferFallback{m_offer.fallbackOn == 1, m_offer.bought != 0, m_offer.subsidyTimes,
                                          m_offer.subsidyLimit});
  }
  eng::NotificationCenter::getInstance().removeObserver(this, kEventCloseBuyNode);
  DialogRoot::onExit();
}

void OfferNode::onTouchBuyBtn(eng::Ref* sender, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  // One press passes through several touch phases, and only ENDED gets here. The mark is set once
  // the purchase is asked for, without waiting for a result.
  buyRecommendOffer(m_offer, m_orderPoint, sender);
  if (m_marksBought) m_offer.bought = 1;
}
