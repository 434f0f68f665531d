#pragma once
#include <cstdint>
#include <ctime>
#include <functional>

namespace eng {

// Time seams. The headless host uses real time; tests install their own.
namespace clock {

// Wall-clock milliseconds since the epoch (the library's GetCurrTime_Ms).
int64_t wallMs();
// Monotonic milliseconds: the one to measure intervals with.
int64_t monotonicMs();
// Seconds since the epoch, as time() gives (day-of-month logic).
std::time_t wallSeconds();

// Overrides; pass an empty function to return to real time. An override
// wins over virtual time.
void setWallMs(std::function<int64_t()> source);
void setMonotonicMs(std::function<int64_t()> source);

// Virtual time: both clocks stand still at the start values and move only by
// advance(), which the director calls with each frame's dt, so every interval
// measured in milliseconds agrees with the frames. Off by default: the
// product runs on real time.
void startVirtualTime(int64_t wallStartMs, int64_t monotonicStartMs);
// Starts virtual time at the real clocks' present values.
void startVirtualTime();
void stopVirtualTime();
bool isVirtualTime();
// Moves both virtual clocks by the seconds; nothing on real time or for a
// negative or non-finite value.
void advance(double seconds);

}  // namespace clock

// Pseudo-random seam behind the library's rand() calls.
namespace random {

// A value in [0, RAND_MAX], like rand().
int next();
void seed(unsigned value);
// Override; pass an empty function to return to the default generator.
void setSource(std::function<int()> source);

}  // namespace random
}  // namespace eng
