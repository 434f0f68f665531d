#pragma once

class DialogRoot;

namespace eng {
class Node;
}  // namespace eng

// Loading a dialog's layout.

// Loads the layout file, places it at (g_offsetWinSizeX, 0) and adds it to
// the dialog's root node. Null when the file cannot be read (logged by the
// loader) or the dialog has no root yet (logged): the dialog stays empty.
eng::Node* loadDialogLayout(DialogRoot* dialog, const char* file);
// Sets the dialog up first (sliding in, queued or not, the usual mask), then
// loads its layout as above.
eng::Node* loadDialogLayout(DialogRoot* dialog, int dialogId, const char* file, bool queued = false);
