/*
 * Turns waiting times into engine frames, each one call of the director's mainLoop. advance goes
 * through framesFor and runFrames, and both forms of runUntil share one loop. VirtualTime switches
 * eng::clock over in its constructors and back in its destructor, so its scope bounds the effect.
 */
#include "tools/driver/Frames.h"

#include <cmath>

#include "engine/core/Clock.h"

namespace drv {

void runFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) eng::Director::getInstance()->mainLoop(dt);
}

int framesFor(float seconds) {
  // The negated test also turns NaN into zero frames.
  if (!(seconds > 0)) return 0;
  // A hair below a whole number of frames still needs that number.
  return static_cast<int>(std::ceil(seconds / eng::Director::DEFAULT_INTERVAL - 1e-3));
}

int advance(float seconds) {
  int n = framesFor(seconds);
  runFrames(n);
  return n;
}

bool runUntil(const std::function<bool()>& condition, int maxFrames) {
  return runUntil(condition, maxFrames, [] { eng::Director::getInstance()->mainLoop(); });
}

bool runUntil(const std::function<bool()>& condition, int maxFrames, const std::function<void()>& frame) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    frame();
  }
  // The last frame may have met the condition, so it is asked once more.
  return condition();
}

VirtualTime::VirtualTime() {
  eng::clock::startVirtualTime();
}

VirtualTime::VirtualTime(int64_t wallStartMs, int64_t monotonicStartMs) {
  eng::clock::startVirtualTime(wallStartMs, monotonicStartMs);
}

VirtualTime::~VirtualTime() { eng::clock::stopVirtualTime(); }

}  // namespace drv
