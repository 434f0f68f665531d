/*
 * Actions that do their whole work in one update call and ignore the time passed to it. Each
 * create hands its arguments to createWithInit, and where there are any, init stores them for
 * update to use later. Those that act on a node do nothing while target_ is null.
 */
#include "engine/InstantActions.h"

#include "engine/Node.h"

namespace eng {

Show* Show::create() { return createWithInit<Show>(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createWithInit<Hide>(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createWithInit<ToggleVisibility>(); }
// Each call flips the state, so running it twice restores the original visibility.
void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) { return createWithInit<Place>(position); }
bool Place::init(const Vec2& position) {
  position_ = position;
  return true;
}
void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> callback) { return createWithInit<CallFunc>(std::move(callback)); }
bool CallFunc::init(std::function<void()> callback) {
  callback_ = std::move(callback);
  return true;
}
// Needs no target, unlike the other actions here; an empty callback is skipped, as calling it
// would throw.
void CallFunc::update(float) {
  if (!callback_) return;
  // Copy: the callback may stop this action and run another one.
  auto cb = callback_;
  cb();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
  return createWithInit<CallFuncN>(std::move(callback));
}
bool CallFuncN::init(std::function<void(Node*)> callback) {
  callback_ = std::move(callback);
  return true;
}
void CallFuncN::update(float) {
  if (!callback_ || !target_) return;
  // The local copy keeps the function alive even if the callback causes this action to be
  // destroyed.
  auto cb = callback_;
  cb(target_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createWithInit<RemoveSelf>(cleanup); }
bool RemoveSelf::init(bool cleanup) {
  cleanup_ = cleanup;
  return true;
}
// The cleanup choice made at creation is passed on unchanged to the node.
void RemoveSelf::update(float) {
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
