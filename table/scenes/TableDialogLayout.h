#pragma once
#include <functional>

#include "engine/ui/Widget.h"

class DialogRoot;

namespace eng {
class Node;
}

// Loads a dialog's layout into its root node at (g_offsetWinSizeX, 0); null
// (with the loader's log line) when the layout cannot be read.
eng::Node* loadDialogLayout(DialogRoot& dialog, const char* layout);
// The same with a layout built already (null: null).
eng::Node* addDialogLayout(DialogRoot& dialog, eng::Node* root);

// The touch handler of the widget at path under root; false when there is
// none.
using TouchHandler = std::function<void(eng::Ref* sender, eng::ui::TouchEventType type)>;
bool bindTouch(eng::Node* root, const char* path, TouchHandler handler);
