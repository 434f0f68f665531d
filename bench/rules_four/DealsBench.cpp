// The four-player hint iterator and classification over 2000 seeded
// two-deck deals, each with a random legal last play (one in ten leading).
// Per call: median and worst µs over the hands, candidates, heap allocations.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/PerHand.h"
#include "rules/four/Cards.h"
#include "rules/four/Tips.h"
#include "tests/rules/four/SeededDeals.h"

namespace {

constexpr int kDeals = 2000;
constexpr double kSeconds = 1.0;

struct Deal {
  std::vector<int> hand, last;
};

const std::vector<Deal>& dealsOf(int cards) {
  static std::vector<Deal> cache[fourdeals::kHandCards + 1];
  std::vector<Deal>& out = cache[cards];
  if (!out.empty()) return out;
  for (int i = 0; i < kDeals; ++i) {
    deals::Rng rng(static_cast<uint32_t>(8000000 + 10000 * cards + i));
    std::vector<int> deck = fourdeals::twoDecks();
    rng.shuffle(deck);
    Deal d;
    deck.resize(static_cast<size_t>(cards));
    d.hand = std::move(deck);
    if (i % 10) d.last = fourdeals::randomPlay(rng);
    out.push_back(std::move(d));
  }
  return out;
}

// The iterator built and every candidate handed out once.
void BM_DealFourTips(benchmark::State& state) {
  const std::vector<Deal>& ds = dealsOf(static_cast<int>(state.range(0)));
  timePerHand(state, ds.size(), [&](size_t i) {
    tarvu_ddz::Tips tips(ds[i].hand, ds[i].last);
    for (size_t k = 0; k < tips.candidates().size(); ++k) benchmark::DoNotOptimize(tips.next());
    return tips.candidates().size();
  });
}

// One iterator rebuilt for each hand in its own room, every candidate read
// in place: the search itself, which allocates nothing once grown.
void BM_DealFourTipsReused(benchmark::State& state) {
  const std::vector<Deal>& ds = dealsOf(static_cast<int>(state.range(0)));
  tarvu_ddz::Tips tips({}, {});
  timePerHand(state, ds.size(), [&](size_t i) {
    tips.assign(ds[i].hand, ds[i].last);
    for (const tarvu_ddz::Cards& c : tips.candidates()) benchmark::DoNotOptimize(c.cards.data());
    return tips.candidates().size();
  });
}
BENCHMARK(BM_DealFourTipsReused)
    ->ArgName("hand")
    ->Arg(fourdeals::kHandCards)
    ->Arg(fourdeals::kDealtCards)
    ->MinTime(kSeconds);
BENCHMARK(BM_DealFourTips)->ArgName("hand")->Arg(fourdeals::kHandCards)->Arg(fourdeals::kDealtCards)->MinTime(kSeconds);

void BM_DealFourClassify(benchmark::State& state) {
  const std::vector<Deal>& ds = dealsOf(fourdeals::kHandCards);
  timePerHand(state, ds.size(), [&](size_t i) {
    benchmark::DoNotOptimize(tarvu_ddz::analyseType(ds[i].last));
    return size_t{0};
  });
}
BENCHMARK(BM_DealFourClassify)->MinTime(kSeconds);

}  // namespace
