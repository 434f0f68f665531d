/*
 * Reads the three balances from UserData at the moment of the call and writes them into the
 * layout's labels, so a later change of balance shows only after another call.
 */
#include "hall/CurrencyBar.h"

#include "app/TextHelpers.h"
#include "app/UserData.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"

namespace {
constexpr const char* kUnitGlyphs = ":;";
}  // namespace

void showCurrencyBar(eng::Node* layout) {
  if (layout == nullptr) return;
  UserData* user = UserData::getInstance();
  const struct {
    const char* path;
    long long value;
  } bar[] = {
      {"topRightNode/coinBg/coinTextAtlas", user->beans},
      {"topRightNode/ticketBg/ticketTextAtlas", user->tickets},
      {"topRightNode/zuanshiBg/zuanshiTextAtlas", user->diamonds},
  };
  for (const auto& b : bar) {
    // A label the layout lacks is skipped, and the others are still filled.
    if (auto* atlas = eng::ui::findChildAs<eng::ui::TextAtlas>(layout, b.path)) {
      atlas->setString(getNoPointNumberForAtHall(b.value, kUnitGlyphs));
    }
  }
}
