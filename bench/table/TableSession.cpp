/*
 * Runs one client and its fake server in process and prices the director's share of each frame.
 * The constructor brings the client to the playing stage using the same frame() the benchmarks
 * call, and ready_ keeps the outcome. Within frame() the server steps first and the player last,
 * so the player reacts to what the measured frame has just produced.
 */
#include "bench/table/TableSession.h"

#include <ctime>
#include <string_view>

#include "bench/support/AllocCounter.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "table/scenes/BaseGameScene.h"
#include "tools/host/HostStart.h"

namespace {

// The connection's line for each message it receives.
constexpr std::string_view kNoticeLine = "receive msg: GameActionNotify";

// The main thread's own time: on a shared machine the wall clock also
// counts the waits for a core.
double threadMicros() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

}  // namespace

TableSession& TableSession::get() {
  // Never destroyed: the library's singletons outlive main's benchmarks.
  static TableSession* session = new TableSession();
  return *session;
}

TableSession::TableSession() {
  options_.showLog = false;
  options_.rounds = kRounds;
  options_.dealDelayMs = 0;
  options_.botDelayMs = 0;
  // The sink is set before the client starts, so notices logged during start-up count too. It
  // captures this, which holds because the session is never destroyed.
  eng::setLogSink([this](const std::string& line) {
    if (std::string_view(line).find(kNoticeLine) != std::string_view::npos) ++notices_;
  });
  serveHostTables(server_, hall_, options_);
  // A failed listen leaves ready_ false and player_ null, so callers must check ready() before
  // they call frame() or player().
  if (!server_.listen(0)) return;
  installHostJavaPart();
  startHostClient(options_, kHostLoopback, server_.port());
  player_ = std::make_unique<SessionPlayer>(options_, [](const std::string&) {});
  ready_ = runUntil([this] { return player_->stage() == SessionPlayer::Stage::kPlaying; }, kStartFrames);
}

BaseGameScene* TableSession::table() const {
  return dynamic_cast<BaseGameScene*>(eng::Director::getInstance()->getRunningScene());
}

FrameCost TableSession::stillFrame() {
  const uint64_t allocations = allocationCount();
  const double start = threadMicros();
  eng::Director::getInstance()->mainLoop(kHostFrameSeconds);
  const double end = threadMicros();
  FrameCost cost;
  cost.allocations = allocationCount() - allocations;
  cost.micros = end - start;
  ++frames_;
  return cost;
}

FrameCost TableSession::frame() {
  server_.step(0);
  const FrameCost cost = stillFrame();
  player_->step(kHostFrameSeconds);
  return cost;
}

bool TableSession::runUntil(const std::function<bool()>& done, long maxFrames) {
  for (long i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    frame();
  }
  // One last check counts a condition that the final frame fulfilled.
  return done();
}
