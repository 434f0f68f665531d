// Hint iterator and trio-chain classification on full four-player hands.
// Each benchmark reports the mean time of one run over all its inputs (typical)
// and, as counters, the slowest input (worst_us: the largest of the inputs'
// median times, so that a stray preemption does not count) and the largest
// candidate list.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "rules/four/Cards.h"
#include "rules/four/Tips.h"

namespace {

using tarvu_ddz::Cards;
using Clock = std::chrono::steady_clock;

constexpr int kHandCards = 33;  // 25 dealt plus the 8 bottom cards
constexpr int kRandomHands = 256;

int card(int rank, int copy) { return rank >= 16 ? rank : (1 + copy % 4) << 8 | rank; }

// Two decks: every face eight times, two jokers of each colour.
std::vector<int> twoDecks() {
  std::vector<int> deck;
  for (int r = 3; r <= 15; ++r) {
    for (int c = 0; c < 8; ++c) deck.push_back(card(r, c));
  }
  for (int c = 0; c < 2; ++c) {
    deck.push_back(16);
    deck.push_back(17);
  }
  return deck;
}

std::vector<int> ofRanks(const std::vector<int>& ranks) {
  std::vector<int> out;
  int seen[18] = {};
  for (int r : ranks) out.push_back(card(r, seen[r]++));
  return out;
}

// Random deals plus hands built to stress one search each.
const std::vector<std::vector<int>>& hands() {
  static const std::vector<std::vector<int>> all = [] {
    std::vector<std::vector<int>> out;
    std::mt19937 rng(20261227);
    std::vector<int> deck = twoDecks();
    for (int i = 0; i < kRandomHands; ++i) {
      std::shuffle(deck.begin(), deck.end(), rng);
      out.emplace_back(deck.begin(), deck.begin() + kHandCards);
    }
    // Trios 3..A with three more: every chain and attachment search is long.
    std::vector<int> trios;
    for (int r = 3; r <= 13; ++r) trios.insert(trios.end(), {r, r, r});
    out.push_back(ofRanks(trios));
    // Pairs and double straights 3..A, then two jokers and a 2.
    std::vector<int> pairs;
    for (int r = 3; r <= 14; ++r) pairs.insert(pairs.end(), {r, r});
    for (int r = 3; r <= 9; ++r) pairs.push_back(r);
    pairs.insert(pairs.end(), {16, 17});
    out.push_back(ofRanks(pairs));
    // Straights 3..A twice, then nine more singles.
    std::vector<int> straights;
    for (int k = 0; k < 2; ++k) {
      for (int r = 3; r <= 14; ++r) straights.push_back(r);
    }
    for (int r = 3; r <= 11; ++r) straights.push_back(r);
    out.push_back(ofRanks(straights));
    // Bombs of every size.
    std::vector<int> bombs;
    for (int r = 3, n = 4; n <= 8; ++r, ++n) bombs.insert(bombs.end(), n, r);
    bombs.insert(bombs.end(), {16, 16, 17, 17});
    bombs.resize(kHandCards, 15);
    out.push_back(ofRanks(bombs));
    return out;
  }();
  return all;
}

// The lowest play of each type: every candidate of the hand answers it.
const std::vector<int> kLastPlays[] = {
    ofRanks({3}),
    ofRanks({3, 3}),
    ofRanks({3, 3, 3}),
    ofRanks({3, 3, 3, 4, 4}),
    ofRanks({3, 4, 5, 6, 7}),
    ofRanks({3, 3, 4, 4, 5, 5}),
    ofRanks({3, 3, 3, 4, 4, 4}),
    ofRanks({3, 3, 3, 4, 4, 4, 5, 5, 6, 6}),
    ofRanks({3, 3, 3, 3}),
    {},  // leading
};

// Per-input run times; the worst input is the one with the largest median.
class InputTimes {
 public:
  explicit InputTimes(std::size_t inputs) : samples_(inputs) {}
  void add(std::size_t input, Clock::duration d) {
    samples_[input].push_back(std::chrono::duration<double, std::micro>(d).count());
  }
  double worstMedianUs() {
    double worst = 0;
    for (std::vector<double>& s : samples_) {
      if (s.empty()) continue;
      std::nth_element(s.begin(), s.begin() + s.size() / 2, s.end());
      worst = std::max(worst, s[s.size() / 2]);
    }
    return worst;
  }

 private:
  std::vector<std::vector<double>> samples_;
};

void report(benchmark::State& state, InputTimes& times, std::size_t mostCandidates) {
  state.counters["worst_us"] = times.worstMedianUs();
  state.counters["max_candidates"] = static_cast<double>(mostCandidates);
}

void BM_TipsAgainstType(benchmark::State& state) {
  const std::vector<int>& last = kLastPlays[state.range(0)];
  const auto& all = hands();
  InputTimes times(all.size());
  std::size_t i = 0;
  std::size_t most = 0;
  for (auto _ : state) {
    const std::size_t input = i++ % all.size();
    const std::vector<int>& hand = all[input];
    const auto t0 = Clock::now();
    tarvu_ddz::Tips tips(hand, last);
    std::vector<int> first = tips.next();
    for (std::size_t k = 1; k < tips.candidates().size(); ++k) tips.next();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(first);
    times.add(input, t1 - t0);
    most = std::max(most, tips.candidates().size());
  }
  report(state, times, most);
}
BENCHMARK(BM_TipsAgainstType)->DenseRange(0, 9)->ArgName("last_play");

// 30- to 33-card inputs that reach the trio-chain reading.
const std::vector<std::vector<int>>& trioInputs() {
  static const std::vector<std::vector<int>> all = [] {
    std::vector<std::vector<int>> out;
    auto run = [](int lo, int hi) {
      std::vector<int> r;
      for (int k = lo; k <= hi; ++k) r.insert(r.end(), {k, k, k});
      return r;
    };
    auto plus = [](std::vector<int> a, const std::vector<int>& b) {
      a.insert(a.end(), b.begin(), b.end());
      return a;
    };
    // 30: six trios and six pairs.
    out.push_back(ofRanks(plus(run(3, 8), {9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 15, 15})));
    out.push_back(ofRanks(run(3, 13)));                      // 33: eleven trios
    out.push_back(ofRanks(plus(run(3, 11), {14, 14, 15})));  // 30: no reading fits
    // 30: three runs of three trios apart, then three loose cards.
    out.push_back(ofRanks(plus(plus(plus(run(3, 5), run(7, 9)), run(11, 13)), {15, 15, 16})));
    // 33: trios 4..7 and 9..12 with pairs of 3s and loose cards.
    out.push_back(ofRanks(plus(plus(run(4, 7), run(9, 12)), {3, 3, 3, 3, 3, 3, 14, 14, 15})));
    // Runs of four-card ranks: many places a trio may sit.
    std::vector<int> fours;
    for (int r = 3; r <= 10; ++r) fours.insert(fours.end(), {r, r, r, r});
    out.push_back(ofRanks(plus(fours, {14})));
    std::mt19937 rng(7);
    std::vector<int> deck = twoDecks();
    for (int i = 0; i < 64; ++i) {
      std::shuffle(deck.begin(), deck.end(), rng);
      out.emplace_back(deck.begin(), deck.begin() + 30 + i % 4);
    }
    return out;
  }();
  return all;
}

void BM_TrioChainAnalyse(benchmark::State& state) {
  const auto& all = trioInputs();
  InputTimes times(all.size());
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t input = i++ % all.size();
    const auto t0 = Clock::now();
    Cards play(all[input]);
    play.analyse();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(play.type);
    times.add(input, t1 - t0);
  }
  report(state, times, 0);
}
BENCHMARK(BM_TrioChainAnalyse);

}  // namespace
