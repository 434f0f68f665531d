#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"

class DialogRoot;

// Steps the ad dialogs share, beside RewardWidgets.h.
namespace dialog_widgets {

// Loads a layout, places it at (g_offsetWinSizeX, 0) on the dialog's root;
// null (logged by the loader) when it cannot be read.
eng::Node* loadLayout(DialogRoot* dialog, const char* file);
// Binds the widget to the dialog's own close, which plays no sound.
eng::ui::Widget* bindClose(eng::Node* root, const std::string& path, DialogRoot* dialog);
// Writes value as decimal digits, followed by suffix, into the atlas text.
void setNumber(eng::Node* root, const std::string& path, int64_t value, const std::string& suffix = "");
// Closes the dialog as its close button does on touch ended.
void closeNow(DialogRoot* dialog);

}  // namespace dialog_widgets
