/*
 * Advances server, client and director together in fixed frames, and turns a span of virtual
 * seconds into a number of such frames.
 */
#include "tools/fakeserver/driver/RoundDriver.h"

#include <cmath>
#include <limits>

#include "tools/driver/Frames.h"

namespace fake {

namespace {
constexpr int kMaxFrames = std::numeric_limits<int>::max();
}  // namespace

RoundDriver::RoundDriver(FakeServer& server, std::function<void()> clientStep, float frameSeconds,
                         int serverWaitMs)
    : server_(server), clientStep_(std::move(clientStep)), frameSeconds_(frameSeconds), serverWaitMs_(serverWaitMs) {}

void RoundDriver::frame() {
  server_.step(serverWaitMs_);
  if (clientStep_) clientStep_();
  drv::runFrames(1, frameSeconds_);
  ++frames_;
}

bool RoundDriver::runUntil(const std::function<bool()>& done, double maxSeconds) {
  const double frames = std::ceil(maxSeconds / frameSeconds_);
  // Compared as a double before the cast, since a value beyond int cannot be converted. One second
  // at the default length gives 60 frames; a negative span gives 0.
  const int limit = frames >= kMaxFrames ? kMaxFrames : frames > 0 ? static_cast<int>(frames) : 0;
  return drv::runUntil(done, limit, [this] { frame(); });
}

void RoundDriver::runFor(double seconds) {
  runUntil([] { return false; }, seconds);
}

}  // namespace fake
