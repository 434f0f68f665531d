#pragma once
#include <functional>

#include "engine/Director.h"

namespace drv {

// Runs n frames of dt seconds each.
void runFrames(int frames, float dt = eng::Director::DEFAULT_INTERVAL);
// Runs as many default frames as it takes to cover the time; returns how many.
int advance(float seconds);
// Runs frames until the condition holds; false if it still fails after maxFrames.
bool runUntil(const std::function<bool()>& condition, int maxFrames = 600);
// The same with frame running one frame (a fixture's frame that also steps
// its servers).
bool runUntil(const std::function<bool()>& condition, int maxFrames, const std::function<void()>& frame);
// Frames needed to cover the time at the default interval.
int framesFor(float seconds);

// While it lives, eng::clock's wall and monotonic milliseconds are virtual:
// they stand still between frames and every frame moves them by its dt. The
// wall clock starts at wallStartMs (by default the real present).
class VirtualTime {
 public:
  VirtualTime();
  explicit VirtualTime(int64_t wallStartMs, int64_t monotonicStartMs = kMonotonicStart);
  ~VirtualTime();
  VirtualTime(const VirtualTime&) = delete;
  VirtualTime& operator=(const VirtualTime&) = delete;

  // A monotonic start far from zero, so "0 = never" stamps stay in the past.
  static constexpr int64_t kMonotonicStart = 1000000000;
};

}  // namespace drv
