/*
 * Turns elapsed time into the progress that update() receives. Starting an action again resets its
 * clock or done flag, so one object can run repeatedly.
 */
#include "engine/Action.h"

#include <algorithm>

namespace eng {
namespace {

// Float frame steps summed up land a hair short of round durations.
constexpr double kDurationEpsilon = 1e-4;

}  // namespace

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(0.f, duration);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

bool ActionInterval::isDone() const { return elapsed_ + kDurationEpsilon >= duration_; }

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  float t = 1.f;
  // The tolerance matches isDone(): at 0.99995 s of a 1 s action, t is already 1, so the final
  // state is applied before the action ends. A zero duration skips the division.
  if (duration_ > 0 && elapsed_ + kDurationEpsilon < duration_)
    t = static_cast<float>(std::max(0.0, elapsed_ / duration_));
  update(t);
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float /*dt*/) {
  done_ = true;
  update(1.f);
}

}  // namespace eng
