/*
 * Covers the change from the running scene to a new one, then gives its place on the stack to the
 * new scene. Entering starts a per-frame tick that sums the time and a one-shot call that
 * finishes; the summed time decides both the cover opacity and which scene is visited.
 */
#include "engine/TransitionFade.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

const std::string kFinishKey = "transition.finish";
const std::string kTickKey = "transition.tick";

}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
  return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  return createWithInit<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
  if (!scene) {
    log("TransitionFade: null scene");
    return false;
  }
  if (!Scene::init()) return false;
  duration_ = std::max(0.f, duration);
  color_ = color;
  inScene_ = scene;
  inScene_->retain();
  // May be null when no scene is running; the first half then has no old scene to visit.
  outScene_ = Director::getInstance()->getRunningScene();
  if (outScene_) outScene_->retain();
  return true;
}

TransitionFade::~TransitionFade() {
  if (inScene_) inScene_->release();
  if (outScene_) outScene_->release();
}

uint8_t TransitionFade::getCoverOpacity() const {
  if (duration_ <= 0) return 0;
  float half = duration_ / 2;
  // Rises to the middle, then falls: with a duration of 2, time 0.5 gives 127, 1 gives 255 and 1.5
  // gives 127.
  float f = elapsed_ < half ? elapsed_ / half : (duration_ - elapsed_) / half;
  return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f);
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  elapsed_ = 0.f;
  schedule([this](float dt) { elapsed_ += dt; }, kTickKey);
  scheduleOnce([this](float) { finish(); }, duration_, kFinishKey);
}

void TransitionFade::onExit() {
  unschedule(kTickKey);
  // Leaving early must also cancel the pending switch.
  unschedule(kFinishKey);
  Scene::onExit();
}

void TransitionFade::finish() {
  unschedule(kTickKey);
  // Pins the time to the end, so any further draw shows the new scene with no cover, whatever the
  // ticks added up to.
  elapsed_ = duration_;
  // The switch is applied later in this frame, before the draw.
  Director::getInstance()->replaceInStack(this, inScene_);
}

void TransitionFade::visit() {
  // First half shows the old scene, second half the new one.
  Scene* shown = elapsed_ * 2 < duration_ ? outScene_ : inScene_;
  if (shown) shown->visit();
  Scene::visit();
}

}  // namespace eng
