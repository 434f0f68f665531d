/*
 * Small helpers that look up a widget by path and connect it to a dialog or write a number into
 * it.
 */
#include "rewards/DialogWidgets.h"

#include "app/ui/DialogRoot.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "rewards/RewardWidgets.h"

namespace dialog_widgets {

// The handler keeps a plain pointer, so the dialog must live as long as the widget does.
eng::ui::Widget* bindClose(eng::Node* root, const std::string& path, DialogRoot* dialog) {
  return ::bindTouch(root, path, [dialog](eng::Ref* s, eng::ui::TouchEventType t) { dialog->closeDialog(s, t); });
}

void setNumber(eng::Node* root, const std::string& path, int64_t value, const std::string& suffix) {
  if (root == nullptr) return;
  if (auto* text = eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)) {
    text->setString(std::to_string(value) + suffix);
  }
}

void closeNow(DialogRoot* dialog) { dialog->closeDialog(dialog, eng::ui::TouchEventType::ENDED); }

}  // namespace dialog_widgets
