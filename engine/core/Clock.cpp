/*
 * Supplies wall time, monotonic time and random numbers from one mutex-guarded state. For a clock
 * reading, an installed source comes first, then virtual time if it is on, then the system clock.
 * Random numbers come from an installed source or else from the built-in engine.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <random>

namespace eng {
namespace {

struct Seams {
  std::mutex mutex;
  std::function<int64_t()> wall;
  std::function<int64_t()> mono;
  std::function<int()> rand;
  // The fixed seed gives the same sequence on each run until seed is called.
  std::minstd_rand engine{1u};
  // Virtual time: start values and the seconds advanced since (a sum of
  // seconds, not of rounded milliseconds, so 60 frames of 1/60 s make 1000 ms).
  bool virtualOn = false;
  int64_t virtualWall = 0;
  int64_t virtualMono = 0;
  double virtualSeconds = 0.0;
};

// The small addend offsets rounding in the sum: 999.9999999 ms counts as 1000, where a bare floor
// would give 999.
int64_t elapsedMs(const Seams& s) { return static_cast<int64_t>(std::floor(s.virtualSeconds * 1000.0 + 1e-6)); }

int64_t realWallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t realMonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Seams& seams() {
  // Built on first use, so it is ready even for calls made during static initialization.
  static Seams s;
  return s;
}

}  // namespace

namespace clock {

int64_t wallMs() {
  std::function<int64_t()> f;
  {
    std::lock_guard<std::mutex> lock(seams().mutex);
    f = seams().wall;
    if (!f && seams().virtualOn) return seams().virtualWall + elapsedMs(seams());
  }
  // The source was copied under the lock but runs outside it, so it can call back into these
  // functions without deadlock.
  if (f) return f();
  return realWallMs();
}

int64_t monotonicMs() {
  std::function<int64_t()> f;
  {
    std::lock_guard<std::mutex> lock(seams().mutex);
    f = seams().mono;
    if (!f && seams().virtualOn) return seams().virtualMono + elapsedMs(seams());
  }
  if (f) return f();
  return realMonotonicMs();
}

void startVirtualTime(int64_t wallStartMs, int64_t monotonicStartMs) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  seams().virtualOn = true;
  seams().virtualWall = wallStartMs;
  seams().virtualMono = monotonicStartMs;
  seams().virtualSeconds = 0.0;
}

// Starts from the real clocks, bypassing any installed sources.
void startVirtualTime() { startVirtualTime(realWallMs(), realMonotonicMs()); }

void stopVirtualTime() {
  std::lock_guard<std::mutex> lock(seams().mutex);
  seams().virtualOn = false;
}

bool isVirtualTime() {
  std::lock_guard<std::mutex> lock(seams().mutex);
  return seams().virtualOn;
}

void advance(double seconds) {
  // The negated comparison also catches NaN, which would otherwise spoil the sum for good;
  // negative steps are dropped, so advancing can't turn time back.
  if (!(seconds >= 0.0) || !std::isfinite(seconds)) return;
  std::lock_guard<std::mutex> lock(seams().mutex);
  if (seams().virtualOn) seams().virtualSeconds += seconds;
}

std::time_t wallSeconds() { return static_cast<std::time_t>(wallMs() / 1000); }

void setWallMs(std::function<int64_t()> source) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  // An empty function removes the source and restores virtual or system time.
  seams().wall = std::move(source);
}

void setMonotonicMs(std::function<int64_t()> source) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  seams().mono = std::move(source);
}

}  // namespace clock

namespace random {

int next() {
  std::function<int()> f;
  {
    std::lock_guard<std::mutex> lock(seams().mutex);
    f = seams().rand;
    if (!f) {
      std::uniform_int_distribution<int> dist(0, RAND_MAX);
      // Drawn while still locked, because each draw changes the engine's state.
      return dist(seams().engine);
    }
  }
  return f();
}

void seed(unsigned value) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  // Seeds 0 and 1 therefore give the same sequence.
  seams().engine.seed(value == 0 ? 1u : value);
}

void setSource(std::function<int()> source) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  seams().rand = std::move(source);
}

}  // namespace random
}  // namespace eng
