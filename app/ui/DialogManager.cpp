#include "app/ui/DialogManager.h"

#include <algorithm>

#include "app/ui/DialogQueue.h"
#include "app/ui/DialogRoot.h"

DialogManager* DialogManager::instance() {
  static DialogManager manager;
  return &manager;
}

void DialogManager::registerDialog(DialogRoot* dialog) { dialogs_.push_back(dialog); }

void DialogManager::unRegisterDialog(DialogRoot* dialog) {
  auto it = std::find(dialogs_.begin(), dialogs_.end(), dialog);
  if (it == dialogs_.end()) return;
  dialogs_.erase(it);
  // A covered scene keeps its queue as it is until it shows again.
  if (dialog->isCovered()) return;
  DialogQueue::getInstance()->pop(dialog);
  // Any close may free the way for a queued dialog held back by its id.
  DialogQueue::getInstance()->next();
}

void DialogManager::closeFrontDialog() {
  if (dialogs_.empty()) return;
  dialogs_.back()->closeDialog(nullptr, eng::ui::TouchEventType::ENDED);
}

void DialogManager::closeAllDialog() {
  while (!dialogs_.empty()) {
    DialogRoot* last = dialogs_.back();
    last->retain();
    last->removeFromParentAndCleanup(true);
    // Should it still be registered, drop it so that the loop ends.
    if (!dialogs_.empty() && dialogs_.back() == last) dialogs_.pop_back();
    last->release();
  }
}

bool DialogManager::isShowing(int id) const {
  return std::any_of(dialogs_.begin(), dialogs_.end(), [id](const DialogRoot* d) { return d->getDialogId() == id; });
}
