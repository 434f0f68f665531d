// Frame encode+encrypt and decrypt+decode across body sizes. Each iteration
// also handles the same frame without the cipher, which is everything of the
// frame beyond key derivation and TEA.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/support/AllocCounter.h"
#include "net/proto/DataXCmd.h"
#include "net/proto/QzDataX.h"

namespace {

using Clock = std::chrono::steady_clock;

// Name, user id and a few numbers besides the payload.
constexpr int kFrameOverhead = 12 + 16 + 6 + 7 + 11 + 7;

const std::vector<unsigned char>& payload() {
  static std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> b(70000);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 131 + 7);
    return b;
  }();
  return bytes;
}

void fill(QzDataX& record, int bodySize) {
  const int n = bodySize > kFrameOverhead ? bodySize - kFrameOverhead : 0;
  record.PutInt(-198, 0);
  record.PutInt64(-399, 123456789);
  record.PutBytes(-499, payload().data(), n);
}

struct Shares {
  double encrypted = 0;  // seconds spent on encrypted frames
  double plain = 0;      // seconds spent on the same frames without the cipher
};

// Runs one frame both ways, each timed on its own, and reports the
// encrypted one as the iteration's time.
template <typename Encrypted, typename Plain>
void timeBoth(benchmark::State& state, Shares& shares, Encrypted encrypted, Plain plain) {
  const auto t0 = Clock::now();
  encrypted();
  const auto t1 = Clock::now();
  plain();
  const auto t2 = Clock::now();
  const double e = std::chrono::duration<double>(t1 - t0).count();
  shares.encrypted += e;
  shares.plain += std::chrono::duration<double>(t2 - t1).count();
  state.SetIterationTime(e);
}

// allocs_per_frame: heap allocations per frame (both ways) after warm-up;
// beyond_cipher_pct: the frame's work without key derivation and TEA, as a
// share of the encrypted frame's time.
void report(benchmark::State& state, const Shares& shares, int wireLength, uint64_t allocations) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(2 * state.iterations());
  state.counters["beyond_cipher_pct"] =
      shares.encrypted > 0 ? 100.0 * shares.plain / shares.encrypted : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * wireLength);
}

// Builds and encodes one frame from the reused record into out.
int encodeOnce(QzDataX& record, int bodySize, unsigned char cipher, std::vector<unsigned char>& out) {
  record.Clear();
  fill(record, bodySize);
  DataXCmd cmd("GameActionReq", cipher);
  cmd.set_user_id(42);
  cmd.set_datax(&record);
  int size = cmd.header_length() + cmd.body_length();
  const bool ok = cmd.encode(out.data(), size);
  cmd.detach_datax();
  benchmark::DoNotOptimize(out.data());
  return ok ? size - cmd.header_length() : -1;
}

void BM_FrameEncodeEncrypt(benchmark::State& state) {
  const int bodySize = static_cast<int>(state.range(0));
  QzDataX record;
  std::vector<unsigned char> out(static_cast<size_t>(bodySize) + 1024);
  // Warm-up: the record's stores reach their size once.
  int wire = encodeOnce(record, bodySize, 1, out);
  Shares shares;
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    timeBoth(
        state, shares, [&] { wire = encodeOnce(record, bodySize, 1, out); },
        [&] { encodeOnce(record, bodySize, 0, out); });
    if (wire < 0) state.SkipWithError("encode failed");
  }
  report(state, shares, wire, allocationCount() - before);
}

std::vector<unsigned char> frameOf(int bodySize, unsigned char cipher) {
  QzDataX* record = new QzDataX();
  fill(*record, bodySize);
  DataXCmd source("GameActionNotify", cipher);
  source.set_datax(record);
  std::vector<unsigned char> frame(
      static_cast<size_t>(source.header_length() + source.body_length()));
  int size = static_cast<int>(frame.size());
  source.encode(frame.data(), size);
  return frame;
}

bool decodeOnce(DataXCmd& cmd, const std::vector<unsigned char>& frame) {
  const int size = static_cast<int>(frame.size());
  if (!cmd.decode_header(frame.data(), size) || !cmd.decode_body(frame.data() + 19, size - 19))
    return false;
  int32_t result = -1;
  cmd.datax()->GetInt(-198, result);
  benchmark::DoNotOptimize(result);
  return true;
}

void BM_FrameDecryptDecode(benchmark::State& state) {
  const int bodySize = static_cast<int>(state.range(0));
  const auto encrypted = frameOf(bodySize, 1);
  const auto plain = frameOf(bodySize, 0);
  // Reused frames: their record and buffers serve every decode.
  DataXCmd cmdE, cmdP;
  decodeOnce(cmdE, encrypted);
  decodeOnce(cmdP, plain);
  Shares shares;
  bool ok = true;
  const uint64_t before = allocationCount();
  for (auto _ : state) {
    timeBoth(
        state, shares, [&] { ok = decodeOnce(cmdE, encrypted); },
        [&] { ok = decodeOnce(cmdP, plain) && ok; });
    if (!ok) state.SkipWithError("decode failed");
  }
  report(state, shares, static_cast<int>(encrypted.size()) - 19, allocationCount() - before);
}

}  // namespace

BENCHMARK(BM_FrameEncodeEncrypt)->RangeMultiplier(4)->Range(64, 64 << 10)->Arg(16384)->UseManualTime();
BENCHMARK(BM_FrameDecryptDecode)->RangeMultiplier(4)->Range(64, 64 << 10)->Arg(16384)->UseManualTime();
