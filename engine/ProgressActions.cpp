/*
 * Moves a target's percentage in a straight line over the action's duration. Starting finds the
 * target's Progressable side once, and updates then write through it.
 */
#include "engine/ProgressActions.h"

#include "engine/Node.h"
#include "engine/core/Log.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  return createWithInit<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
  from_ = fromPercentage;
  to_ = toPercentage;
  return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  progress_ = dynamic_cast<Progressable*>(target);
  if (!progress_) log("ProgressFromTo: the target has no percentage");
}

void ProgressFromTo::update(float t) {
  if (!target_ || !progress_) return;
  // From t = 1 on the exact end value is written, free of rounding; from 20 to 80, t = 0.5 gives
  // 50.
  progress_->setPercentage(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createWithInit<ProgressTo>(duration, 0.f, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  // Replaces the placeholder 0 from create with the target's value at start.
  if (progress_) from_ = progress_->getPercentage();
}

}  // namespace eng
