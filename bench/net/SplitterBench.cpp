// The stream splitter over a buffer of many small frames, fed in socket-
// sized reads. Counters: frames per second and allocations per pass.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocCounter.h"
#include "net/proto/DataXCmd.h"
#include "net/proto/FrameSplitter.h"
#include "net/proto/QzDataX.h"

namespace {

// Reads cut the stream without regard to frame borders, so the splitter must also join frames that
// span two reads.
constexpr size_t kReadSize = 8192;

std::vector<unsigned char> stream(int frames) {
  std::vector<unsigned char> out;
  for (int i = 0; i < frames; ++i) {
    // The two command names alternate, so neighbouring frames differ in name.
    DataXCmd cmd(i % 2 ? "GameActionNotify" : "PingResp", 1);
    auto* r = new QzDataX();
    r->PutInt(-198, i);
    cmd.set_datax(r);
    std::vector<unsigned char> f(static_cast<size_t>(cmd.header_length() + cmd.body_length()));
    int size = static_cast<int>(f.size());
    cmd.encode(f.data(), size);
    out.insert(out.end(), f.begin(), f.end());
  }
  return out;
}

void BM_SplitterSmallFrames(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  const auto bytes = stream(frames);
  FrameSplitter splitter;
  size_t seen = 0;
  // Feeds the whole stream once. It ends on a frame border, so no partial frame is left over and
  // the same splitter can take the next pass.
  auto pass = [&] {
    for (size_t at = 0; at < bytes.size(); at += kReadSize) {
      splitter.feed(bytes.data() + at, std::min(kReadSize, bytes.size() - at));
      // Drained after each read; the loop stops at an incomplete frame, whose rest comes with the
      // next feed.
      FrameSplitter::Frame f;
      while (splitter.next(f) == FrameSplitter::Result::kFrame) seen += f.size;
    }
  };
  pass();  // warm-up: the buffer reaches its size once
  // Read after the warm-up, so growing the buffer for the first time does not count.
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    pass();
    benchmark::DoNotOptimize(seen);
  }
  // kIsRate divides the total number of frames by the elapsed time.
  state.counters["frames_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * frames, benchmark::Counter::kIsRate);
  state.counters["allocs_per_pass"] =
      static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

}  // namespace

BENCHMARK(BM_SplitterSmallFrames)->Arg(1000);
