#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/Widget.h"

class DialogRoot;

// Steps the ad dialogs share, beside RewardWidgets.h.
namespace dialog_widgets {

// Binds the widget to the dialog's own close, which plays no sound.
eng::ui::Widget* bindClose(eng::Node* root, const std::string& path, DialogRoot* dialog);
// Writes value as decimal digits, followed by suffix, into the atlas text.
void setNumber(eng::Node* root, const std::string& path, int64_t value, const std::string& suffix = "");
// Closes the dialog as its close button does on touch ended.
void closeNow(DialogRoot* dialog);

}  // namespace dialog_widgets
