#include "tools/fakeserver/driver/RoundDriver.h"

#include <cmath>

#include "tools/driver/Frames.h"

namespace fake {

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
  const long limit = static_cast<long>(std::ceil(maxSeconds / frameSeconds_));
  for (long i = 0; i < limit; ++i) {
    if (done()) return true;
    frame();
  }
  return done();
}

void RoundDriver::runFor(double seconds) {
  runUntil([] { return false; }, seconds);
}

}  // namespace fake
