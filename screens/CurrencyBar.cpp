/*
 * Fills and wires the currency bar of a dialog. The tags set on the "+" buttons are the ones
 * openCurrencyOffer switches on, so one handler can serve the whole bar by passing on its sender's
 * tag. The amounts are read from UserData at the moment they are shown and are not followed
 * afterwards, so a changed balance needs another showCurrencyBar.
 */
#include "screens/CurrencyBar.h"

#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/ShopTabs.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "screens/HallOffers.h"

namespace {
constexpr const char* kUnitGlyphs = ":;";
}  // namespace

void bindCurrencyBar(eng::Node* layout, eng::ui::Widget::TouchCallback handler) {
  if (layout == nullptr) return;
  const struct {
    const char* path;
    int tag;
  } plus[] = {
      {"topRightNode/coinBg/addBtn", kTagCurrencyBeans},
      {"topRightNode/ticketBg/addBtn", kTagCurrencyTickets},
      {"topRightNode/zuanshiBg/addBtn", kTagCurrencyDiamonds},
  };
  for (const auto& p : plus) {
    auto* button = eng::ui::findChildAs<eng::ui::Widget>(layout, p.path);
    // A layout without one of these buttons still gets the others bound.
    if (button == nullptr) continue;
    button->setTag(p.tag);
    button->setTouchEnabled(true);
    button->addTouchEventListener(handler);
  }
}

void showCurrencyBar(eng::Node* layout) {
  if (layout == nullptr) return;
  UserData* user = UserData::getInstance();
  // Beans go through shownBeans first; tickets and diamonds are formatted as stored.
  const struct {
    const char* path;
    long long value;
  } bar[] = {
      {"topRightNode/coinBg/coinTextAtlas", shownBeans(user->beans)},
      {"topRightNode/ticketBg/ticketTextAtlas", user->tickets},
      {"topRightNode/zuanshiBg/zuanshiTextAtlas", user->diamonds},
  };
  for (const auto& b : bar) {
    if (auto* atlas = eng::ui::findChildAs<eng::ui::TextAtlas>(layout, b.path)) {
      atlas->setString(getNoPointNumberForAtHall(b.value, kUnitGlyphs));
    }
  }
}

void openCurrencyOffer(int tag) {
  switch (tag) {
    case kTagCurrencyBeans: openBeanOffer(kPointBeans); break;
    case kTagCurrencyTickets: DialogLoader::addExchangeTipLayer(); break;
    case kTagCurrencyDiamonds: DialogLoader::addShopLayer(kShopTabDiamond); break;
    default: break;
  }
}
