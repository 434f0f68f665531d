/*
 * Shows the background of one theme in a dialog with a close button; initViews stores the prop id
 * and finds the bg view, and updateUI then paints from those two fields.
 */
#include "shop/ThemePreviewLayer.h"

#include "app/state/AppGlobals.h"
#include "engine/Create.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "screens/DialogLayout.h"
#include "screens/ShopWidgets.h"
#include "screens/ThemeBackground.h"

namespace {
constexpr const char* kLayout = "themePreviewNode_1.csb";
}  // namespace

ThemePreviewLayer* ThemePreviewLayer::create() { return eng::createWithInit<ThemePreviewLayer>(); }

void ThemePreviewLayer::initViews(int propId) {
  propId_ = propId;
  layout_ = loadDialogLayout(this, kDialogId, kLayout);
  if (layout_ == nullptr) return;
  bg_ = eng::ui::findChildAs<eng::ui::ImageView>(layout_, "bg");
  bindWidget(layout_, "closeBtn", -1, [this](eng::Ref* sender, eng::ui::TouchEventType type) { closeDialog(sender, type); });
  updateUI();
}

// Needs initViews first: before it the id is 0 and the view null.
void ThemePreviewLayer::updateUI() { showThemeBackground(bg_, propId_); }
