// The game connection's per-frame step while nothing arrives: it must not
// allocate; and while a peer floods it with frames: each step stays bounded.
// Allocations are counted by replacing the global operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "net/GameNetBean.h"
#include "net/proto/QzDataX.h"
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

// One engine frame against a peer that never pauses: the server tops up its
// side, the connection takes its share and the frame's pool is drained.
void BM_FloodedPump(benchmark::State& state) {
  fake::GameServer server;
  server.listen();
  QzDataX record;
  record.PutInt(static_cast<unsigned short>(-198), 0);
  server.onConnect([&](fake::GameServer&, fake::Session& s) { s.flood(fake::GameServer::frame("s72", &record)); });
  long frames = 0;
  eng::NotificationCenter::getInstance().addObserver(&frames, [&](void*) { ++frames; }, "s72");
  GameNetBean bean{GameNetEnv()};
  bean.setAddress("127.0.0.1", server.port());
  bean.connect();
  fake::pumpUntil(server, [&] { bean.loop(); }, [&] { return bean.isConnected() && server.latest(); });
  if (!bean.isConnected()) {
    state.SkipWithError("no connection");
    return;
  }
  // The receive log line of each frame would be most of what is measured.
  eng::LogSink previousSink = eng::setLogSink([](const std::string&) {});
  eng::AutoreleasePool& pool = eng::AutoreleasePool::getInstance();
  size_t maxPool = 0;
  size_t maxBuffered = 0;
  long steps = 0;
  for (auto _ : state) {
    server.step(0);
    bean.loop();
    maxPool = std::max(maxPool, pool.size());
    maxBuffered = std::max(maxBuffered, bean.bufferedBytes());
    pool.clear();
    ++steps;
  }
  eng::setLogSink(previousSink);
  eng::NotificationCenter::getInstance().reset();
  state.counters["frames_per_step"] = steps ? double(frames) / double(steps) : 0.0;
  state.counters["max_objects_per_step"] = double(maxPool);
  state.counters["max_buffered_bytes"] = double(maxBuffered);
}

void BM_IdlePumpConnected(benchmark::State& state) { runIdle(state, true); }
void BM_IdlePumpClosed(benchmark::State& state) { runIdle(state, false); }

}  // namespace

BENCHMARK(BM_IdlePumpConnected);
BENCHMARK(BM_IdlePumpClosed);
BENCHMARK(BM_FloodedPump);
