/*
 * Queued dialogs wait in a list whose front is the one on screen or the next to show. The chain
 * moves by closes: DialogManager::unRegisterDialog calls pop for the closed dialog and then next
 * for the new front. An entry holds one reference on its dialog and one on its scene, and both go
 * back once, when the entry leaves the list.
 */
#include "app/ui/DialogQueue.h"

#include <vector>

#include "app/ui/DialogManager.h"
#include "app/ui/DialogRoot.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"

DialogQueue* DialogQueue::getInstance() {
  static DialogQueue* queue = new DialogQueue();
  return queue;
}

void DialogQueue::push(DialogRoot* dialog, int z) {
  if (dialog == nullptr) return;
  eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
  if (scene == nullptr) {
    eng::log("DialogQueue: no running scene for dialog %d", dialog->getDialogId());
    return;
  }
  if (!dialog->isQueued()) {
    scene->addChild(dialog, z);
    return;
  }
  // Must run before the size test below, or a dead front entry would keep the new dialog waiting.
  dropStaleEntries();
  dialog->retain();
  scene->retain();
  entries_.push_back({dialog, scene, z});
  if (entries_.size() == 1) scene->addChild(dialog, z);
}

void DialogQueue::pop(DialogRoot* dialog) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->dialog == dialog) {
      // Copied because erase destroys the element that it points to.
      Entry entry = *it;
      entries_.erase(it);
      release(entry);
      return;
    }
  }
}

void DialogQueue::next() {
  dropStaleEntries();
  if (entries_.empty()) return;
  Entry& front = entries_.front();
  if (front.dialog->getParent() != nullptr) return;
  // Still held back here, the front gets another try at the next close.
  if (DialogManager::instance()->isShowing(front.dialog->getDialogId())) return;
  front.scene->addChild(front.dialog, front.z);
}

void DialogQueue::clear() {
  // Removing a shown dialog may call pop and next from its onExit. With entries_ already empty
  // they find nothing, so no entry is released twice and no waiting dialog appears.
  std::list<Entry> all;
  all.swap(entries_);
  for (Entry& entry : all) {
    if (entry.dialog->getParent() != nullptr) entry.dialog->removeFromParentAndCleanup(true);
    release(entry);
  }
}

void DialogQueue::dropStaleEntries() {
  // Take them out first: removing a dialog may call back into the queue.
  eng::Director* director = eng::Director::getInstance();
  std::vector<Entry> stale;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (director->isSceneInStack(it->scene)) {
      ++it;
    } else {
      stale.push_back(*it);
      it = entries_.erase(it);
    }
  }
  for (Entry& entry : stale) {
    if (entry.dialog->getParent() != nullptr) entry.dialog->removeFromParentAndCleanup(true);
    release(entry);
  }
}

void DialogQueue::release(Entry& entry) {
  entry.dialog->release();
  entry.scene->release();
}
