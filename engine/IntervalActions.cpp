/*
 * Animates node properties over time by turning a progress value t into a position, scale,
 * rotation, opacity, camera orbit or callback value. create and init store the goal and the
 * duration, startWithTarget reads the node's current state where the action depends on it, and
 * update(t) computes the value from that saved start. Since update works from the saved start and
 * not from the previous step, startWithTarget must run first, and skipped or uneven steps do not
 * add up to an error.
 */
#include "engine/IntervalActions.h"

#include <cmath>
#include <utility>

#include "engine/Node.h"

namespace eng {
namespace {

Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

// Cubic Bernstein form for one axis. The four weights sum to 1: at t = 0.5 they are 0.125, 0.375,
// 0.375 and 0.125, so points 0, 0, 100, 100 give 50.
float bezier(float a, float b, float c, float d, float t) {
  const float u = 1.f - t;
  return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

}  // namespace

DelayTime* DelayTime::create(float duration) { return createWithInit<DelayTime>(duration); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createWithInit<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
  end_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start and not in init, so an action created early still begins where the node is by
  // then.
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  // At the end end_ is set directly, because start + (end - start) may miss it by a float
  // rounding.
  if (target_) target_->setPosition(t >= 1.f ? end_ : lerp(start_, end_, t));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createWithInit<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // Sets an absolute position from start_, so a move made by other code during the run is
  // overwritten at the next step. From (10, 0) with delta (100, 0), t = 0.25 gives (35, 0).
  if (target_) target_->setPosition(start_ + delta_ * t);
}

ScaleTo* ScaleTo::create(float duration, float scale) { return createWithInit<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createWithInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  if (t >= 1.f) {
    target_->setScale(endX_, endY_);
    return;
  }
  target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

// Goes through the three-argument overload because that one records byX_ and byY_; without them
// the factors would stay at 1.
ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  ScaleBy* a = createWithInit<ScaleBy>(duration, scaleX, scaleY);
  if (a) {
    a->byX_ = scaleX;
    a->byY_ = scaleY;
  }
  return a;
}

// The base call must come first, since it fills startX_ and startY_. The end values that init
// stored were the bare factors and are replaced here: scale 2 with factor 1.5 ends at 3, and
// starting the action again from there ends at 4.5.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

RotateTo* RotateTo::create(float duration, float degrees) { return createWithInit<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // fmod leaves a difference between -360 and 360, so one correction is enough to bring it within
  // -180 to 180. From 350 to 10 the difference is -340, which becomes +20; exactly 180 either way
  // is left as it is.
  diff_ = std::fmod(end_ - start_, 360.f);
  if (diff_ > 180.f) diff_ -= 360.f;
  if (diff_ < -180.f) diff_ += 360.f;
}

void RotateTo::update(float t) {
  // Between the ends the angle may leave the 0 to 360 range: going from 350 to 10 it climbs
  // towards 370, then the last step sets 10.
  if (target_) target_->setRotation(t >= 1.f ? end_ : start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
  return createWithInit<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
  delta_ = deltaDegrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  // The delta is not reduced to the shorter way, so 720 makes two full turns.
  if (target_) target_->setRotation(start_ + delta_ * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createWithInit<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  float v = from_ + (static_cast<float>(to_) - from_) * t;
  // Rounds to nearest instead of cutting off: halfway from 255 to 0 is 127.5, which is set as 128.
  target_->setOpacity(t >= 1.f ? to_ : static_cast<uint8_t>(std::lround(v)));
}

// Fixes only the goal; the fade still starts from the opacity the target has, so a node already at
// 255 shows no change.
FadeIn* FadeIn::create(float duration) { return createWithInit<FadeIn>(duration, uint8_t{255}); }

FadeOut* FadeOut::create(float duration) { return createWithInit<FadeOut>(duration, uint8_t{0}); }

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createWithInit<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierTo::update(float t) {
  if (!target_) return;
  if (t >= 1.f) {
    target_->setPosition(config_.endPosition);
    return;
  }
  target_->setPosition(Vec2(
      bezier(start_.x, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t),
      bezier(start_.y, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t)));
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  BezierBy* a = createWithInit<BezierBy>(duration, config);
  // The offsets are kept apart because each start overwrites config_ with absolute points; adding
  // to config_ itself would pile up when the action is started again.
  if (a) a->relative_ = config;
  return a;
}

void BezierBy::startWithTarget(Node* target) {
  // Turns the offsets into parent-space points before the base class saves the same position as
  // start_. At (100, 50) an end offset of (20, 0) becomes (120, 50).
  const Vec2 p = target->getPosition();
  config_.controlPoint_1 = p + relative_.controlPoint_1;
  config_.controlPoint_2 = p + relative_.controlPoint_2;
  config_.endPosition = p + relative_.endPosition;
  BezierTo::startWithTarget(target);
}

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                                 float angleX, float deltaAngleX) {
  return createWithInit<OrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

// Begins at this action's end values and negates the deltas: radius 1 with delta 2 gives a new
// action from 3 with delta -2.
OrbitCamera* OrbitCamera::reverse() const {
  return create(getDuration(), getEndRadius(), -deltaRadius_, getEndAngleZ(), -deltaAngleZ_, getEndAngleX(),
                -deltaAngleX_);
}

void OrbitCamera::update(float t) {
  if (!target_) return;
  // The end state is exact: start + delta at t = 1.
  auto at = [t](float start, float delta) { return t >= 1.f ? start + delta : start + delta * t; };
  target_->setCameraOrbit({at(radius_, deltaRadius_), at(angleZ_, deltaAngleZ_), at(angleX_, deltaAngleX_)});
}

bool OrbitCamera::init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                       float angleX, float deltaAngleX) {
  radius_ = radius;
  deltaRadius_ = deltaRadius;
  angleZ_ = angleZ;
  deltaAngleZ_ = deltaAngleZ;
  angleX_ = angleX;
  deltaAngleX_ = deltaAngleX;
  return initWithDuration(duration);
}

ActionFloat* ActionFloat::create(float duration, float from, float to, Callback callback) {
  return createWithInit<ActionFloat>(duration, from, to, std::move(callback));
}

bool ActionFloat::init(float duration, float from, float to, Callback callback) {
  // An empty callback is refused here because update calls it unchecked, and calling an empty
  // std::function throws.
  if (!callback) return false;
  from_ = from;
  to_ = to;
  callback_ = std::move(callback);
  return initWithDuration(duration);
}

void ActionFloat::update(float t) {
  // The target gets no value itself; it only gates the call, so nothing is reported without one.
  if (target_) callback_(t >= 1.f ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace eng
