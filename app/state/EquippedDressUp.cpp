/*
 * Builds, on first use, one table tying each dress-up kind to its text key, its live global and
 * its default.
 */
#include "app/state/EquippedDressUp.h"

#include "app/state/AppGlobals.h"
#include "app/state/PropIds.h"

const std::array<EquippedDressUp, kDressUpKinds>& equippedDressUps() {
  static const std::array<EquippedDressUp, kDressUpKinds> kinds = {{
      {kThemeKindTheme, "selectTheme", &g_selectTheme, kDefaultTheme},
      {kThemeKindPoke, "selectPoke", &g_selectPoke[0], kDefaultPoke},
      {kThemeKindHead, "selectHead", &g_selectHead[0], kDefaultHead},
      {kThemeKindClock, "selectClock", &g_selectClock[0], kDefaultClock},
      {kThemeKindBubble, "selectBubble", &g_selectBubble[0], kDefaultBubble},
  }};
  return kinds;
}
