/*
 * Runs per-frame callbacks and timers for targets known only by address. A frame calls the update
 * callbacks first, then the timers, skipping cancelled entries and paused targets. Removal just
 * marks an entry as cancelled, and the marked ones are erased once no update is running, so
 * callbacks can add and remove entries while the lists are being walked.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {

// Float frame steps summed up land a hair short of round intervals.
constexpr double kTimeEpsilon = 1e-4;

}  // namespace

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
  // Cancelling the old timer first leaves at most one live timer per target and key.
  unschedule(key, target);
  auto t = std::make_shared<Timer>();
  t->target = target;
  t->key = key;
  t->callback = std::move(callback);
  t->interval = std::max(0.f, interval);
  t->delay = std::max(0.f, delay);
  t->repeat = repeat;
  t->delayDone = delay <= 0.f;
  timers_.push_back(std::move(t));
  // Pausing belongs to the target, not to one timer: passing false also wakes the target's other
  // timers and its update callback.
  if (paused)
    paused_.insert(target);
  else
    paused_.erase(target);
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused, const std::string& key) {
  schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  for (auto& t : timers_)
    if (!t->cancelled && t->target == target && t->key == key) t->cancelled = true;
  compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& t) {
    return !t->cancelled && t->target == target && t->key == key;
  });
}

void Scheduler::scheduleUpdate(Callback callback, void* target, bool paused) {
  unscheduleUpdate(target);
  auto u = std::make_shared<Update>();
  u->target = target;
  u->callback = std::move(callback);
  updates_.push_back(std::move(u));
  if (paused)
    paused_.insert(target);
  else
    paused_.erase(target);
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& u : updates_)
    if (u->target == target) u->cancelled = true;
  compact();
}

bool Scheduler::hasUpdate(const void* target) const {
  return std::any_of(updates_.begin(), updates_.end(), [&](const std::shared_ptr<Update>& u) {
    return !u->cancelled && u->target == target;
  });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto& t : timers_)
    if (t->target == target) t->cancelled = true;
  for (auto& u : updates_)
    if (u->target == target) u->cancelled = true;
  // The pause mark goes too, so a later object at the same address doesn't inherit it.
  paused_.erase(target);
  compact();
}

void Scheduler::unscheduleAll() {
  for (auto& t : timers_) t->cancelled = true;
  for (auto& u : updates_) u->cancelled = true;
  paused_.clear();
  compact();
}

void Scheduler::pauseTarget(const void* target) { paused_.insert(target); }
void Scheduler::resumeTarget(const void* target) { paused_.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return paused_.count(target) > 0; }

void Scheduler::update(float dt) {
  ++updating_;
  // Entries added while running wait for the next frame.
  const size_t updateCount = updates_.size();
  for (size_t i = 0; i < updateCount; ++i) {
    // This copy keeps the entry valid when a callback adds entries and the vector reallocates.
    std::shared_ptr<Update> u = updates_[i];
    // Tested at each entry's turn, so a cancel or pause made by an earlier callback takes effect
    // in the same frame.
    if (u->cancelled || paused_.count(u->target)) continue;
    Callback cb = u->callback;
    cb(dt);
  }
  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    std::shared_ptr<Timer> t = timers_[i];
    if (t->cancelled || paused_.count(t->target)) continue;
    runTimer(t, dt);
  }
  --updating_;
  compact();
}

void Scheduler::runTimer(const std::shared_ptr<Timer>& t, float dt) {
  t->elapsed += dt;
  auto fire = [&](double sinceLast) {
    ++t->fired;
    // The timer is done before its last call, so the callback may schedule the key again.
    if (t->repeat != REPEAT_FOREVER && t->fired > t->repeat) t->cancelled = true;
    Callback cb = t->callback;
    cb(static_cast<float>(sinceLast));
  };
  if (!t->delayDone) {
    if (t->elapsed + kTimeEpsilon < t->delay) return;
    t->delayDone = true;
    double since = t->elapsed;
    // Time beyond the delay counts towards the first interval: with a delay of 1 and 1.3 elapsed,
    // the callback gets 1.3 and 0.3 is carried over.
    t->elapsed = std::max(0.0, t->elapsed - t->delay);
    fire(since);
    if (t->interval <= 0) {
      t->elapsed = 0;
      return;
    }
  } else if (t->interval <= 0) {
    double since = t->elapsed;
    t->elapsed = 0;
    fire(since);
    return;
  }
  // A long frame catches up with several calls: interval 0.5 and 1.2 elapsed fires twice, each
  // with 0.5, and keeps 0.2. A callback that cancels the timer ends the loop.
  while (!t->cancelled && t->elapsed + kTimeEpsilon >= t->interval) {
    t->elapsed -= t->interval;
    // The tolerance can fire a hair early, which would leave a small negative remainder.
    if (t->elapsed < 0) t->elapsed = 0;
    fire(t->interval);
  }
}

size_t Scheduler::timerCount() const {
  return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(),
                                           [](const std::shared_ptr<Timer>& t) { return !t->cancelled; }));
}

void Scheduler::compact() {
  // Erasing during an update would shift entries under its index loops; the outermost update calls
  // this again when it ends.
  if (updating_ > 0) return;
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const std::shared_ptr<Timer>& t) { return t->cancelled; }),
                timers_.end());
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                [](const std::shared_ptr<Update>& u) { return u->cancelled; }),
                 updates_.end());
}

}  // namespace eng
