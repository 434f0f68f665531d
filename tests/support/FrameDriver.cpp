#include "tests/support/FrameDriver.h"

#include <cmath>

namespace eng::test {

void runFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(dt);
}

int framesFor(float seconds) {
  if (seconds <= 0) return 0;
  // A hair below a whole number of frames still needs that number.
  return static_cast<int>(std::ceil(seconds / Director::DEFAULT_INTERVAL - 1e-3));
}

int advance(float seconds) {
  int n = framesFor(seconds);
  runFrames(n);
  return n;
}

bool runUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Director::getInstance()->mainLoop();
  }
  return condition();
}

}  // namespace eng::test
