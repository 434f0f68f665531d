/*
 * Hangs a layout under a dialog's root node and ties touch handlers to widgets found by path. Both
 * ways of adding end in addDialogLayout, so its null covers an unreadable layout as well as a
 * dialog without a root.
 */
#include "table/scenes/TableDialogLayout.h"

#include <utility>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogRoot.h"
#include "engine/ui/LayoutLoader.h"

eng::Node* loadDialogLayout(DialogRoot& dialog, const char* layout) {
  return addDialogLayout(dialog, eng::ui::LayoutLoader::load(layout));
}

eng::Node* addDialogLayout(DialogRoot& dialog, eng::Node* root) {
  if (root == nullptr || dialog.getRootNode() == nullptr) return nullptr;
  root->setPosition(g_offsetWinSizeX, 0.f);
  dialog.getRootNode()->addChild(root);
  return root;
}

bool bindTouch(eng::Node* root, const char* path, TouchHandler handler) {
  auto* widget = eng::ui::findChildAs<eng::ui::Widget>(root, path);
  if (widget == nullptr) return false;
  widget->setTouchEnabled(true);
  widget->addTouchEventListener(std::move(handler));
  return true;
}
