#pragma once
// One client session against the fake server's tables, in process on
// virtual time, played through the screens by the host's session player:
// the three-player table, round after round, with the server's seats
// answering at once. Made on first use and shared by the program's
// benchmarks (the library's singletons live once per process).
#include <cstdint>
#include <functional>
#include <memory>

#include "tools/driver/Frames.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"
#include "tools/host/HostJob.h"
#include "tools/host/SessionPlayer.h"

class BaseGameScene;

// What the director's frame cost: the main thread's time in it and its heap
// allocations.
struct FrameCost {
  double micros = 0;
  uint64_t allocations = 0;
};

class TableSession {
 public:
  static TableSession& get();

  // One frame as the host runs it: the server's step, the director's frame,
  // then the player's look and taps. Only the director's frame is measured:
  // the client's whole frame (its network, scheduler, actions, the tree).
  FrameCost frame();
  // The director's frame alone: nothing arrives and nobody taps.
  FrameCost stillFrame();
  // Frames until done() holds; false after maxFrames.
  bool runUntil(const std::function<bool()>& done, long maxFrames);

  SessionPlayer& player() { return *player_; }
  // The table on screen, or null.
  BaseGameScene* table() const;
  long frames() const { return frames_; }
  // Game action notices the client has received so far.
  long tableNotices() const { return notices_; }
  // False when the session never reached a table.
  bool ready() const { return ready_; }

  // Far above what a benchmark plays: the player continues after every round.
  static constexpr int kRounds = 1 << 30;
  // Frames from the launch to the first deal, and of one round, at most.
  static constexpr long kStartFrames = 60L * 60;
  static constexpr long kRoundFrames = 60L * 600;

 private:
  TableSession();

  HostOptions options_;
  drv::VirtualTime time_;
  fake::TableServer server_;
  fake::HallResponder hall_;
  std::unique_ptr<SessionPlayer> player_;
  long frames_ = 0;
  long notices_ = 0;
  bool ready_ = false;
};
