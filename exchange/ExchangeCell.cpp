/*
 * Draws one offer of the store and starts its exchange on a tap. initViews keeps a copy of the
 * offer, fills the layout from it and chooses between the button with a price and the
 * advertisement button by whether the cost is 0. Both buttons lead to the same handler, which
 * passes the kept copy to startItemExchange.
 */
#include "exchange/ExchangeCell.h"

#include <string>

#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "engine/Create.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "exchange/CountSheets.h"

namespace {
constexpr const char* kLayout = "exchangePropCellNode.csb";
constexpr const char* kCoinIcon = "common/coin.png";
constexpr const char* kTicketIcon = "common/ticket.png";
const eng::Size kCoinIconSize(44, 42);
const eng::Size kTicketIconSize(38, 45);

// The range is closed at both ends, and prop 4008 is the last one inside it.
bool interactiveProp(int propId) { return propId >= kPropInteractiveFirst && propId <= kLastListedInteractive; }
}  // namespace

ExchangeCell* ExchangeCell::create() { return eng::createWithInit<ExchangeCell>(); }

void ExchangeCell::initViews(const ExchangeItemData& item) {
  // Copied before the layout is loaded, so item() is valid even when loading fails and the cell
  // stays empty.
  m_item = item;
  m_layout = eng::ui::LayoutLoader::load(kLayout);
  if (m_layout == nullptr) return;
  addChild(m_layout);
  setPropIcon(eng::ui::findChildAs<eng::ui::ImageView>(m_layout, "icon"), item.propId, item.propCount, 1);
  setPropName(eng::ui::findChildAs<eng::Sprite>(m_layout, "name"), item.propId);
  m_yongjiu = eng::ui::findChild(m_layout, "yongjiu");
  if (m_yongjiu != nullptr) m_yongjiu->setVisible(false);
  setTextAlts(eng::ui::findChildAs<eng::ui::TextAtlas>(m_layout, "AtlasLabel_1"), item.propId, item.propCount);

  auto* buy = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "buyBtn");
  auto* ad = eng::ui::findChildAs<eng::ui::Widget>(m_layout, "adBtn");
  for (eng::ui::Widget* button : {buy, ad}) {
    if (button == nullptr) continue;
    button->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { onTouchExchangeBtn(s, t); });
  }
  setSkeletonImage(ad, eng::Vec2(90, 38), "common/btnGuang/", "btnGuang", -1, "newAnimation", 0.6f, 1.f);
  if (buy != nullptr) {
    if (auto* icon = eng::ui::findChildAs<eng::ui::ImageView>(buy, "icon")) {
      // Beans and tickets set their icon and its size, since the two pictures differ in
      // proportion. Another cost prop keeps the icon that came with the layout.
      if (item.costPropId == kPropBeans) {
        icon->loadTexture(kCoinIcon);
        icon->setContentSize(kCoinIconSize);
      } else if (item.costPropId == kPropTicket) {
        icon->loadTexture(kTicketIcon);
        icon->setContentSize(kTicketIconSize);
      }
    }
    if (auto* cost = eng::ui::findChildAs<eng::ui::TextAtlas>(buy, "AtlasLabel_number")) {
      cost->setString(std::to_string(item.cost));
    }
    // A cost of 0 hides this button and shows the advertisement one below, so exactly one of the
    // two conditions holds.
    buy->setVisible(item.cost != 0);
  }
  if (ad != nullptr) ad->setVisible(item.cost == 0);
}

void ExchangeCell::setTextAlts(eng::ui::TextAtlas* label, int propId, int count) {
  if (m_yongjiu != nullptr) m_yongjiu->setVisible(false);
  if (label == nullptr) return;
  // The default covers the props counted in sheets; the branches below switch only the exceptions.
  // Beans keep this sheet but drop the unit.
  const char* sheet = kCountSheetSheets;
  std::string unit = kCountUnit;
  if (propId == kPropBeans) {
    unit.clear();
  } else if (propId == kPropSeeBottomCards || interactiveProp(propId)) {
    sheet = kCountSheetPieces;
  } else if (propId == kPropCardCounter) {
    sheet = kCountSheetDays;
  }
  label->setVisible(true);
  // "/", the ten digits, ":" and ";" are consecutive in ASCII, so a strip starting at "/" holds
  // prefix, digits and unit in order. A count of 5 becomes "/5:;", while 5 beans become "/5".
  label->setProperty(std::string(kCountSheetStart) + std::to_string(count) + unit, sheet, kCountGlyphWidth, kCountGlyphHeight,
                     kCountSheetStart);
}

void ExchangeCell::onTouchExchangeBtn(eng::Ref*, eng::ui::TouchEventType type) {
  if (type != eng::ui::TouchEventType::ENDED) return;
  startItemExchange(m_item);
}
