/*
 * Keeps the running actions in a list of records and steps them in the order they were added.
 * Removal only marks a record and releases its action; compact() erases the marked records once no
 * update() is on the stack. That lets a callback add or remove actions in the middle of a pass
 * without shifting the indices the pass relies on.
 */
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/core/Log.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // A record marked as removed does not count, so an action dropped during this pass can be added
  // again at once.
  for (const auto& r : records_)
    if (!r.removed && r.action == action) {
      log("ActionManager: the action is already running");
      return;
    }
  action->retain();
  records_.push_back(Record{action, target, false});
  // Pausing belongs to the target, not to the action: adding an action with paused false also
  // resumes the target's other actions.
  if (paused)
    paused_.insert(target);
  else
    paused_.erase(target);
  action->startWithTarget(target);
}

void ActionManager::drop(Record& r) {
  if (r.removed) return;
  // Marked before stop() runs, so a removal that comes back here from inside stop() finds nothing
  // left to do.
  r.removed = true;
  // A stopped action forgets its target, which tells a composite that is
  // stepping right now to go no further.
  if (r.action->getTarget()) r.action->stop();
  // The action is released at once unless a step holds it (see update).
  r.action->release();
}

void ActionManager::removeAction(Action* action) {
  for (auto& r : records_)
    if (!r.removed && r.action == action) {
      drop(r);
      break;
    }
  compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  for (auto& r : records_)
    if (r.target == target) drop(r);
  paused_.erase(target);
  compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (auto& r : records_)
    if (!r.removed && r.target == target && r.action->getTag() == tag) {
      drop(r);
      break;
    }
  compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
  for (auto& r : records_)
    if (!r.removed && r.target == target && r.action->getTag() == tag) drop(r);
  compact();
}

void ActionManager::removeAllActions() {
  for (auto& r : records_) drop(r);
  paused_.clear();
  compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const auto& r : records_)
    if (!r.removed && r.target == target && r.action->getTag() == tag) return r.action;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [&](const Record& r) {
    return !r.removed && r.target == target;
  }));
}

size_t ActionManager::getNumberOfRunningActions() const {
  return static_cast<size_t>(
      std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.removed; }));
}

void ActionManager::pauseTarget(const Node* target) { paused_.insert(target); }
void ActionManager::resumeTarget(const Node* target) { paused_.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) > 0; }

void ActionManager::update(float dt) {
  ++updating_;
  // Actions run during this pass wait for the next frame.
  const size_t count = records_.size();
  // Uses an index and looks the record up again after the step, because an action added by a
  // callback can reallocate the vector.
  for (size_t i = 0; i < count; ++i) {
    if (records_[i].removed || paused_.count(records_[i].target)) continue;
    Action* action = records_[i].action;
    Node* target = records_[i].target;
    // Both stay alive through the step even if a callback removes them.
    action->retain();
    target->retain();
    action->step(dt);
    // An action removed by its own step was already stopped and released by drop(). One that ended
    // normally is stopped here, which clears its target, so drop() does not stop it twice.
    if (!records_[i].removed && action->isDone()) {
      action->stop();
      drop(records_[i]);
    }
    // These releases may destroy the action or the target. A dying node can still remove its
    // actions, since compact() waits until the pass is over.
    action->release();
    target->release();
  }
  --updating_;
  compact();
}

void ActionManager::compact() {
  if (updating_ > 0) return;
  records_.erase(std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return r.removed; }),
                 records_.end());
}

}  // namespace eng
