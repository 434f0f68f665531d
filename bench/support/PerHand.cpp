/*
 * Brackets each batch of calls with allocation counts and clock readings, folds them into running
 * totals and a minimum per input, and turns these into counters once the state loop ends.
 */
#include "bench/support/PerHand.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/support/AllocCounter.h"

namespace {
// Calls per timed batch: enough for the clock's resolution and overhead to
// vanish beside sub-microsecond calls.
constexpr int kBatch = 8;
using Clock = std::chrono::steady_clock;
}  // namespace

void timePerHand(benchmark::State& state, size_t inputs, const std::function<size_t(size_t)>& call) {
  std::vector<double> best(inputs, 1e300);
  uint64_t calls = 0, allocations = 0;
  size_t candidates = 0, most = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < inputs; ++i) {
      size_t got = 0;
      // Read outside the two clock readings, so counting adds nothing to the measured time.
      const uint64_t before = allocationCount();
      const auto t0 = Clock::now();
      for (int k = 0; k < kBatch; ++k) got = call(i);
      const auto t1 = Clock::now();
      allocations += allocationCount() - before;
      calls += kBatch;
      // Only the batch's last answer is kept, so it stands for all 8 calls: an answer of 5 adds
      // 40.
      candidates += got * kBatch;
      most = std::max(most, got);
      best[i] = std::min(best[i], std::chrono::duration<double, std::micro>(t1 - t0).count() / kBatch);
    }
  }
  std::vector<double> s = best;
  std::sort(s.begin(), s.end());
  // Without inputs there is no median or back element, and without calls the averages would divide
  // by zero.
  if (s.empty() || calls == 0) return;
  state.counters["median_us"] = s[s.size() / 2];
  state.counters["worst_us"] = s.back();
  state.counters["candidates"] = static_cast<double>(candidates) / static_cast<double>(calls);
  state.counters["most_candidates"] = static_cast<double>(most);
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
  state.counters["hands"] = static_cast<double>(inputs);
  state.SetItemsProcessed(static_cast<int64_t>(calls));
}
