#include "engine/core/Clock.h"

#include <chrono>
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
  std::minstd_rand engine{1u};
};

Seams& seams() {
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
  }
  if (f) return f();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t monotonicMs() {
  std::function<int64_t()> f;
  {
    std::lock_guard<std::mutex> lock(seams().mutex);
    f = seams().mono;
  }
  if (f) return f();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::time_t wallSeconds() { return static_cast<std::time_t>(wallMs() / 1000); }

void setWallMs(std::function<int64_t()> source) {
  std::lock_guard<std::mutex> lock(seams().mutex);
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
      return dist(seams().engine);
    }
  }
  return f();
}

void seed(unsigned value) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  seams().engine.seed(value == 0 ? 1u : value);
}

void setSource(std::function<int()> source) {
  std::lock_guard<std::mutex> lock(seams().mutex);
  seams().rand = std::move(source);
}

}  // namespace random
}  // namespace eng
