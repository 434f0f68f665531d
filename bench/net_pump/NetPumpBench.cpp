// The game connection's per-frame step while nothing arrives: it must not
// allocate. Allocations are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "net/GameNetBean.h"
#include "tools/fakeserver/GameServer.h"

namespace {

std::atomic<long> g_allocations{0};

__attribute__((noinline)) void* countedAlloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(size ? size : 1);
  if (!p) std::abort();
  return p;
}

__attribute__((noinline)) void countedFree(void* p) { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }

namespace {

void runIdle(benchmark::State& state, bool connected) {
  fake::GameServer server;
  server.listen();
  GameNetBean bean{GameNetEnv()};
  if (connected) {
    bean.setAddress("127.0.0.1", server.port());
    bean.connect();
    fake::pumpUntil(server, [&] { bean.loop(); }, [&] { return bean.isConnected(); });
    if (!bean.isConnected()) {
      state.SkipWithError("no connection");
      return;
    }
  }
  for (int i = 0; i < 100; ++i) bean.loop();  // warm up
  long probe = g_allocations.load();
  delete new int(1);
  if (g_allocations.load() == probe) {
    state.SkipWithError("allocation counting is not active");
    return;
  }
  long before = g_allocations.load();
  long steps = 0;
  for (auto _ : state) {
    bean.loop();
    ++steps;
  }
  long allocations = g_allocations.load() - before;
  state.counters["allocs_per_step"] = steps ? double(allocations) / double(steps) : 0.0;
  state.counters["allocs_total"] = double(allocations);
}

void BM_IdlePumpConnected(benchmark::State& state) { runIdle(state, true); }
void BM_IdlePumpClosed(benchmark::State& state) { runIdle(state, false); }

}  // namespace

BENCHMARK(BM_IdlePumpConnected);
BENCHMARK(BM_IdlePumpClosed);
