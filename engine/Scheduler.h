#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PausedTargets.h"

namespace eng {

// Repeat count of a timer that never stops.
inline constexpr unsigned REPEAT_FOREVER = 0xfffffffeu;

// Timers keyed by (target, key) and per-target update callbacks. Targets are
// opaque: the scheduler never retains or dereferences them. All timers of a
// paused target wait.
class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;

  // Fires after delay, then every interval (0: every frame), repeat + 1 times
  // in all. Scheduling a key the target already has replaces that timer.
  void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void schedule(Callback callback, void* target, float interval, bool paused, const std::string& key);
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // Per-frame update, run before the timers.
  void scheduleUpdate(Callback callback, void* target, bool paused);
  void unscheduleUpdate(const void* target);
  bool hasUpdate(const void* target) const;

  // Timers and update of one target.
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Runs the updates, then the timers that are due.
  void update(float dt);
  size_t timerCount() const;

 private:
  struct Timer {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    double delay;
    unsigned repeat;
    unsigned fired = 0;
    double elapsed = 0;
    bool delayDone = false;
    bool cancelled = false;
  };
  struct Update {
    const void* target;
    Callback callback;
    bool cancelled = false;
  };
  void compact();
  void runTimer(const std::shared_ptr<Timer>& timer, float dt);

  std::vector<std::shared_ptr<Timer>> timers_;
  std::vector<std::shared_ptr<Update>> updates_;
  PausedTargets paused_;
  int updating_ = 0;
};

}  // namespace eng
