// Record decode of many items with keys in ascending order (as every encoder
// writes them) and in descending order (a hostile record); both should cost
// about the same per item.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "net/proto/QzDataX.h"

namespace {

constexpr int kItems = 65536;

std::vector<unsigned char> shortItems(bool descending) {
  std::vector<unsigned char> out = {0x38, 0x5A, 0, 0, 0, 0};
  for (int i = 0; i < kItems; ++i) {
    const int key = descending ? kItems - 1 - i : i;
    out.insert(out.end(), {static_cast<unsigned char>(key >> 8), static_cast<unsigned char>(key),
                           0x01, 0x00, 0x01});
  }
  const uint32_t n = static_cast<uint32_t>(out.size() - 6);
  for (int b = 0; b < 4; ++b) out[2 + b] = static_cast<unsigned char>(n >> (24 - 8 * b));
  return out;
}

void BM_RecordDecodeKeyOrder(benchmark::State& state) {
  const auto wire = shortItems(state.range(0) != 0);
  QzDataX record;
  for (auto _ : state) {
    int length = static_cast<int>(wire.size());
    if (!QzDataX::DecodeInto(record, wire.data(), length) || record.itemCount() != kItems)
      state.SkipWithError("decode failed");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kItems);
}

}  // namespace

// 0 ascending keys, 1 descending keys.
BENCHMARK(BM_RecordDecodeKeyOrder)->Arg(0)->Arg(1);
