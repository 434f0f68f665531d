// The hint, smart selection and classification over 2000 seeded deals,
// each with a random legal last play: the classic table (20- and 17-card
// hands) and the laizi table with 1 to 4 wild cards in 20-card hands. Per
// call: median and worst µs over the hands, candidates, heap allocations.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/PerHand.h"
#include "rules/CardCheck.h"
#include "rules/ClientPrompt.h"
#include "rules/DDZCardRule.h"
#include "rules/FollowSearch.h"
#include "rules/RascalCheck.h"
#include "tests/rules/SeededDeals.h"

namespace {

constexpr int kDeals = 2000;
constexpr double kSeconds = 1.0;

struct Deal {
  DdzCard hand;
  DdzCard last;
  int wildLevel = 0;
  std::vector<CardByte> handBytes, lastBytes;
};

std::vector<CardByte> bytesOf(const DdzCard& d) {
  std::vector<CardByte> b;
  for (const Card& c : d.cards) b.push_back(seqToByte(c.seq));
  return b;
}

// Deals of `cards`-card hands; wildCards < 0 is the classic table, else a
// laizi table (random wild level) with that many wild cards in each hand.
const std::vector<Deal>& dealsOf(int cards, int wildCards) {
  static std::vector<Deal> cache[deals::kHandCards + 1][5 + 1];
  std::vector<Deal>& out = cache[cards][wildCards + 1];
  if (!out.empty()) return out;
  initcheckDDZFunc();
  initcheckDDZLZFunc();
  for (int i = 0; i < kDeals; ++i) {
    deals::Rng rng(static_cast<uint32_t>(7000000 + 10000 * cards + 1000 * (wildCards + 1) + i));
    Deal d;
    d.wildLevel = wildCards < 0 ? 0 : rng.between(1, kLevelTwo);
    d.hand = deals::dealHand(rng, cards, d.wildLevel, wildCards < 0 ? 0 : wildCards);
    d.last = deals::randomPlay(rng, d.wildLevel);
    d.handBytes = bytesOf(d.hand);
    d.lastBytes = bytesOf(d.last);
    out.push_back(std::move(d));
  }
  return out;
}

// Arguments: hand cards, wild cards (-1: the classic table).
void BM_DealFollowHint(benchmark::State& state) {
  std::vector<Deal> ds = dealsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CandidateList list;
  timePerHand(state, ds.size(), [&](size_t i) {
    ClientPrompt::promptFollowCard(ds[i].last, ds[i].hand, list, ds[i].wildLevel);
    return list.size();
  });
}

// The follow hint's own search on the compact hand, without making the
// caller's plays: the hand read, the last play classified, the candidates
// found and classified.
void BM_DealFollowSearch(benchmark::State& state) {
  std::vector<Deal> ds = dealsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SearchHand hand;
  CandidateBuffer found;
  timePerHand(state, ds.size(), [&](size_t i) {
    PlayClass last;
    if (!hand.read(ds[i].hand, ds[i].wildLevel) || !classifyPlay(ds[i].last, ds[i].wildLevel, last) ||
        !searchFollow(hand, last, found))
      return size_t{0};
    return static_cast<size_t>(found.size());
  });
}

void BM_DealLeadHint(benchmark::State& state) {
  std::vector<Deal> ds = dealsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  CandidateList list;
  timePerHand(state, ds.size(), [&](size_t i) {
    ClientPrompt::promptGiveCard(ds[i].hand, list, ds[i].wildLevel);
    return list.size();
  });
}

// The whole hand as the selection, against the last play.
void BM_DealSmartSelection(benchmark::State& state) {
  const std::vector<Deal>& ds = dealsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<tagOutCardResult> out(kMaxOutCardResults);
  DDZCardRule rule;
  timePerHand(state, ds.size(), [&](size_t i) {
    const Deal& d = ds[i];
    int n = rule.searchOutCard(d.handBytes.data(), static_cast<int>(d.handBytes.size()), d.lastBytes.data(),
                               static_cast<int>(d.lastBytes.size()), out.data());
    return static_cast<size_t>(n > 0 ? n : 0);
  });
}

// The last plays, as the follow hint classifies them.
void BM_DealClassify(benchmark::State& state) {
  std::vector<Deal> ds = dealsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  timePerHand(state, ds.size(), [&](size_t i) {
    benchmark::DoNotOptimize(DdzCard::calcCardTypeRascal(ds[i].last, ds[i].wildLevel));
    return size_t{0};
  });
}

void tables(benchmark::internal::Benchmark* b) {
  b->ArgNames({"hand", "wild"});
  b->Args({20, -1})->Args({17, -1});
  for (int w = 1; w <= 4; ++w) b->Args({20, w});
  b->MinTime(kSeconds);
}

BENCHMARK(BM_DealFollowHint)->Apply(tables);
BENCHMARK(BM_DealFollowSearch)->Apply(tables);
BENCHMARK(BM_DealLeadHint)->Apply(tables);
BENCHMARK(BM_DealSmartSelection)->ArgNames({"hand", "wild"})->Args({20, -1})->Args({17, -1})->MinTime(kSeconds);
BENCHMARK(BM_DealClassify)->Apply(tables);

}  // namespace
