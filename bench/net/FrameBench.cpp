// Frame encode+encrypt and decrypt+decode across body sizes. Counters:
// allocs_per_frame (heap allocations per frame after warm-up) and
// beyond_cipher_pct (share of a frame's time spent outside the key
// derivation and TEA, measured on the same sizes in the same run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/net/AllocCounter.h"
#include "net/proto/DataXCmd.h"
#include "net/proto/MD5.h"
#include "net/proto/QzDataX.h"
#include "net/proto/TEA.h"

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

// Seconds per call of the cipher's share of a frame: key derivation plus
// TEA over the padded body.
double cipherSeconds(int wireLength, bool decrypt) {
  std::vector<unsigned char> buf(static_cast<size_t>(wireLength), 1);
  const unsigned char fields[15] = {1, 2, 3};
  const int rounds = wireLength >= 16384 ? 40 : 400;
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    unsigned char key[16];
    MD5 md5;
    md5.update(fields, sizeof fields);
    md5.digest(key);
    mytea tea(key);
    if (decrypt)
      tea.decrypt_buf(buf.data(), wireLength, buf.data(), wireLength);
    else
      tea.encrypt_buf(buf.data(), wireLength, buf.data(), wireLength);
    benchmark::DoNotOptimize(buf.data());
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

void report(benchmark::State& state, double frameSeconds, int wireLength, bool decrypt,
            uint64_t allocations) {
  const double cipher = cipherSeconds(wireLength, decrypt);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["beyond_cipher_pct"] =
      frameSeconds > 0 ? 100.0 * (frameSeconds - cipher) / frameSeconds : 0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * wireLength);
}

void BM_FrameEncodeEncrypt(benchmark::State& state) {
  const int bodySize = static_cast<int>(state.range(0));
  QzDataX record;
  std::vector<unsigned char> out(static_cast<size_t>(bodySize) + 1024);
  int wire = 0;
  // Warm-up: the record's stores reach their size once.
  fill(record, bodySize);
  record.Clear();
  const uint64_t before = allocationCount();
  const auto start = Clock::now();
  for (auto _ : state) {
    record.Clear();
    fill(record, bodySize);
    DataXCmd cmd("GameActionReq", 1);
    cmd.set_user_id(42);
    cmd.set_datax(&record);
    int size = cmd.header_length() + cmd.body_length();
    if (!cmd.encode(out.data(), size)) state.SkipWithError("encode failed");
    cmd.detach_datax();
    wire = size - cmd.header_length();
    benchmark::DoNotOptimize(out.data());
  }
  const double perFrame = std::chrono::duration<double>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations());
  report(state, perFrame, wire, false, allocationCount() - before);
}

void BM_FrameDecryptDecode(benchmark::State& state) {
  const int bodySize = static_cast<int>(state.range(0));
  QzDataX* record = new QzDataX();
  fill(*record, bodySize);
  DataXCmd source("GameActionNotify", 1);
  source.set_datax(record);
  std::vector<unsigned char> frame(
      static_cast<size_t>(source.header_length() + source.body_length()));
  int size = static_cast<int>(frame.size());
  source.encode(frame.data(), size);
  const int wire = size - 19;

  DataXCmd cmd;  // reused: its record and buffers serve every frame
  cmd.decode_header(frame.data(), size);
  cmd.decode_body(frame.data() + 19, wire);
  const uint64_t before = allocationCount();
  const auto start = Clock::now();
  for (auto _ : state) {
    if (!cmd.decode_header(frame.data(), size) || !cmd.decode_body(frame.data() + 19, wire))
      state.SkipWithError("decode failed");
    int32_t result = -1;
    cmd.datax()->GetInt(-198, result);
    benchmark::DoNotOptimize(result);
  }
  const double perFrame = std::chrono::duration<double>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations());
  report(state, perFrame, wire, true, allocationCount() - before);
}

}  // namespace

BENCHMARK(BM_FrameEncodeEncrypt)->RangeMultiplier(4)->Range(64, 64 << 10)->Arg(16384);
BENCHMARK(BM_FrameDecryptDecode)->RangeMultiplier(4)->Range(64, 64 << 10)->Arg(16384);
