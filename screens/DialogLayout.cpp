/*
 * Puts a layout file on a dialog's root node, with or without setting the dialog up first.
 */
#include "screens/DialogLayout.h"

#include "app/state/AppGlobals.h"
#include "app/ui/DialogRoot.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"

eng::Node* loadDialogLayout(DialogRoot* dialog, const char* file) {
  // Checked before loading, so no layout is created without a parent to take it.
  if (dialog == nullptr || dialog->getRootNode() == nullptr) {
    eng::log("layout \"%s\" has no dialog root to go on", file);
    return nullptr;
  }
  eng::Node* layout = eng::ui::LayoutLoader::load(file);
  if (layout == nullptr) return nullptr;
  layout->setPosition(g_offsetWinSizeX, 0.f);
  dialog->getRootNode()->addChild(layout);
  return layout;
}

eng::Node* loadDialogLayout(DialogRoot* dialog, int dialogId, const char* file, bool queued) {
  // A null dialog skips initDialog; the other overload logs the file and returns null.
  if (dialog == nullptr) return loadDialogLayout(dialog, file);
  dialog->initDialog(dialogId, queued, kDialogSlideIn, eng::Color4B(0, 0, 0, kDialogMaskAlpha));
  return loadDialogLayout(dialog, file);
}
