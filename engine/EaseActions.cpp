/*
 * Bends the progress of an inner action through a curve. Each create() hands over to
 * createWithInit, whose init retains the inner action and takes over its duration, so both span
 * the same time. On every update, ActionEase::update sends t through the subclass's ease() and
 * gives the result to the inner action; start and stop are forwarded as well.
 */
#include "engine/EaseActions.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;

template <typename T>
T* createEase(ActionInterval* action) {
  return createWithInit<T>(action);
}

template <typename T>
T* createRateEase(ActionInterval* action, float rate) {
  return createWithInit<T>(action, rate);
}

// Four parabolas that each reach 1 where they meet: 7.5625 is 2.75 squared, so t = 1/2.75 gives
// exactly 1. For t = 0.5 the second applies: 0.5 - 0.5455 is about -0.0455, and 7.5625 * 0.00207 +
// 0.75 gives about 0.766.
float bounceOut(float t) {
  if (t < 1.f / 2.75f) return 7.5625f * t * t;
  if (t < 2.f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

}  // namespace

bool ActionEase::init(ActionInterval* action) {
  if (!action) {
    log("ActionEase: null action");
    return false;
  }
  inner_ = action;
  inner_->retain();
  return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
  // Null when init refused a null action and createWithInit deletes the object.
  if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  // The ends are exact whatever the curve's rounding.
  inner_->update(t <= 0.f ? 0.f : t >= 1.f ? 1.f : ease(t));
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
  rate_ = rate;
  return ActionEase::init(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createRateEase<EaseIn>(action, rate); }
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createRateEase<EaseOut>(action, rate); }
float EaseOut::ease(float t) const { return std::pow(t, 1.f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createRateEase<EaseInOut>(action, rate); }
// Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t =
// 0.75 gives 1 - 0.125 = 0.875.
float EaseInOut::ease(float t) const {
  t *= 2.f;
  if (t < 1.f) return 0.5f * std::pow(t, rate_);
  return 1.f - 0.5f * std::pow(2.f - t, rate_);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createEase<EaseSineIn>(action); }
float EaseSineIn::ease(float t) const { return 1.f - std::cos(t * kPi / 2.f); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createEase<EaseSineOut>(action); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.f); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createEase<EaseSineInOut>(action); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return createEase<EaseBounceOut>(action); }
float EaseBounceOut::ease(float t) const { return bounceOut(t); }

}  // namespace eng
