/*
 * Chooses between a looping animation and a still picture for a preview's background. An id has to
 * pass the theme table check and then the building of its animation; failing either one leads to
 * the same default picture at the end.
 */
#include "screens/ThemeBackground.h"

#include "app/state/AppGlobals.h"
#include "app/state/PropHelpers.h"
#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "engine/core/Log.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr const char* kThemeFolder = "common/propIcon/bg_";
constexpr const char* kStillPicture = "/bg.jpg";
constexpr const char* kAnimation = "newAnimation";
constexpr int kLoopForever = -1;
}  // namespace

void showThemeBackground(eng::ui::ImageView* bg, int propId) {
  if (bg == nullptr) return;
  if (!isThemePropById(kThemeKindTheme, propId)) {
    eng::log("theme %d is no table theme; showing the default", propId);
    propId = kDefaultTheme;
  }
  const std::string id = to_string_platform(propId);
  if (propId != kDefaultTheme) {
    const eng::Vec2 centre(g_winSize.width / 2.f, g_winSize.height / 2.f);
    // For id 5007 the folder is "common/propIcon/bg_5007/" and the animation's name "bg_5007".
    if (setSkeletonImage(bg, centre, kThemeFolder + id + "/", "bg_" + id, kLoopForever, kAnimation, 1.f, 1.f)) {
      return;
    }
    eng::log("theme %d has no animation; showing the default", propId);
  }
  // An animation left by an earlier theme is a child of bg and would go on playing over the
  // picture.
  bg->removeChildByName(kSkeletonNodeName);
  bg->loadTexture(kThemeFolder + to_string_platform(kDefaultTheme) + kStillPicture);
}
