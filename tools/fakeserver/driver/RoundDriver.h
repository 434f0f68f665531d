#pragma once
#include <functional>

#include "tools/fakeserver/FakeServer.h"

namespace fake {

// Plays a round on virtual time: every frame steps the server once (by
// default without waiting for its sockets), runs the client's own step, then
// one director frame, which moves the virtual clock by the frame's length.
// Nothing sleeps; keep a drv::VirtualTime alive while it runs.
class RoundDriver {
 public:
  static constexpr float kDefaultFrameSeconds = 1.f / 60.f;

  // clientStep: what the client does each frame besides the director's frame
  // (a connection that is no registered looper); may be empty.
  RoundDriver(FakeServer& server, std::function<void()> clientStep = {},
              float frameSeconds = kDefaultFrameSeconds, int serverWaitMs = 0);

  void frame();
  // Frames until done() holds or the virtual seconds have passed.
  bool runUntil(const std::function<bool()>& done, double maxSeconds);
  void runFor(double seconds);
  int frames() const { return frames_; }

 private:
  FakeServer& server_;
  std::function<void()> clientStep_;
  float frameSeconds_;
  int serverWaitMs_;
  int frames_ = 0;
};

}  // namespace fake
