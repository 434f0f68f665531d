// MD5 against OpenSSL's in the same run, and TEA over whole buffers.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <vector>

#include "net/proto/MD5.h"
#include "net/proto/TEA.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<unsigned char> input(size_t n) {
  std::vector<unsigned char> b(n);
  // Since 7 is odd, the pattern runs through all 256 byte values before it repeats.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i * 7 + 1);
  return b;
}

// A new MD5 object for each call puts its setup in the timing, as EVP_DigestInit_ex does on the
// other side. out needs room for 16 bytes.
void ourMd5(const std::vector<unsigned char>& in, unsigned char* out) {
  MD5 md5;
  md5.update(in.data(), in.size());
  md5.digest(out);
}

// The caller's context is reused: EVP_DigestInit_ex restarts it, so creating and freeing a context
// is not part of the measured cost.
void opensslMd5(EVP_MD_CTX* ctx, const std::vector<unsigned char>& in, unsigned char* out) {
  unsigned int n = 0;
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  EVP_DigestUpdate(ctx, in.data(), in.size());
  EVP_DigestFinal_ex(ctx, out, &n);
}

void BM_MD5(benchmark::State& state) {
  const auto in = input(static_cast<size_t>(state.range(0)));
  unsigned char d[16];
  for (auto _ : state) {
    ourMd5(in, d);
    // Keeps the compiler from dropping a digest that nothing else reads.
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_OpenSSL_MD5(benchmark::State& state) {
  const auto in = input(static_cast<size_t>(state.range(0)));
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char d[16];
  for (auto _ : state) {
    opensslMd5(ctx, in, d);
    benchmark::DoNotOptimize(d);
  }
  EVP_MD_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Both digests, interleaved, on the same buffer: vs_openssl is our
// throughput over OpenSSL's (the target is at least 0.9 at 16 KiB).
void BM_MD5_vs_OpenSSL(benchmark::State& state) {
  const auto in = input(static_cast<size_t>(state.range(0)));
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned char d[16];
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    ourMd5(in, d);
    benchmark::DoNotOptimize(d);
    // Ends our span and starts OpenSSL's. Timing both within one iteration lets a change in clock
    // speed or machine load fall on both sums alike.
    auto t1 = Clock::now();
    opensslMd5(ctx, in, d);
    benchmark::DoNotOptimize(d);
    auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }
  EVP_MD_CTX_free(ctx);
  // Both sides hash the same bytes, so the ratio of throughputs is the inverse ratio of times: 2.0
  // s for ours against 1.8 s for theirs gives 0.9.
  state.counters["vs_openssl"] = ours > 0 ? theirs / ours : 0;
  state.counters["ours_MBps"] =
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)) / ours / 1e6;
  state.counters["openssl_MBps"] =
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)) / theirs / 1e6;
}

// One TEA pass (encrypt_buf or decrypt_buf) over the buffer, in place.
using TeaPass = int (mytea::*)(const unsigned char*, int, unsigned char*, int) const;

// Takes the direction as a member pointer, so encryption and decryption share one loop. Each pass
// overwrites buf and the next one works on that result.
void runTeaPass(benchmark::State& state, TeaPass pass) {
  auto buf = input(static_cast<size_t>(state.range(0)));
  const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Built once outside the loop, which leaves the constructor out of the timing.
  const mytea tea(key);
  const int n = static_cast<int>(buf.size());
  for (auto _ : state) {
    (tea.*pass)(buf.data(), n, buf.data(), n);
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_TEA_Encrypt(benchmark::State& state) { runTeaPass(state, &mytea::encrypt_buf); }
void BM_TEA_Decrypt(benchmark::State& state) { runTeaPass(state, &mytea::decrypt_buf); }

}  // namespace

// Powers of four from 64 bytes to 64 KiB.
BENCHMARK(BM_MD5)->RangeMultiplier(4)->Range(64, 64 << 10)->Arg(16384);
BENCHMARK(BM_OpenSSL_MD5)->RangeMultiplier(4)->Range(64, 64 << 10)->Arg(16384);
// On buffers this large the three clock reads of an iteration weigh little against the hashing.
BENCHMARK(BM_MD5_vs_OpenSSL)->Arg(16384)->Arg(64 << 10);
// Gives 64, 512, 4096, 32768 and, as the end of the range, 65536 bytes: all whole numbers of
// 8-byte TEA blocks.
BENCHMARK(BM_TEA_Encrypt)->RangeMultiplier(8)->Range(64, 64 << 10);
BENCHMARK(BM_TEA_Decrypt)->RangeMultiplier(8)->Range(64, 64 << 10);
