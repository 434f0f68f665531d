// Rule calls made on a player's tap on hands built to give the searches
// the most work: classification, the follow hint and smart selection.
// Each benchmark scans a fixed set of inputs and reports per call, over
// the inputs, the median and the worst time (bench/support/PerHand.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/PerHand.h"
#include "rules/CardCheck.h"
#include "rules/ClientPrompt.h"
#include "rules/DDZCardRule.h"
#include "rules/RascalCheck.h"

namespace {

constexpr int kWild = 5;  // the 7s
// Long enough for a few dozen scans, so that each input's best time is not
// one taken while the machine was busy elsewhere.
constexpr double kScanSeconds = 2.0;
const int kWildSeqs[] = {7, 20, 33, 46};

// The check tables, built once on first use (as the table scene does).
void useTables() {
  static const bool built = [] {
    initcheckDDZFunc();
    initcheckDDZLZFunc();
    return true;
  }();
  (void)built;
}

Card card(int seq) {
  Card c;
  c.fromSeq(seq);
  return c;
}

DdzCard fromSeqs(const std::vector<int>& seqs) {
  DdzCard d;
  for (int s : seqs) d.addCard(card(s), false);
  return d;
}

// Face list ("3 3 4 z") to cards, each repeat of a face in the next suit.
DdzCard faces(const std::string& text) {
  std::istringstream in(text);
  std::string f;
  int used[16] = {};
  std::vector<int> seqs;
  while (in >> f) {
    int n = f == "A" ? 1 : f == "J" ? 11 : f == "Q" ? 12 : f == "K" ? 13 : f == "z" ? 14 : f == "Z" ? 15 : std::stoi(f);
    seqs.push_back(n >= 14 ? n + 39 : used[n]++ * 13 + n);
  }
  return fromSeqs(seqs);
}

std::vector<int> deck() {
  std::vector<int> d(kCardSeqCount);
  for (int i = 0; i < kCardSeqCount; ++i) d[i] = i + 1;
  return d;
}

void scan(benchmark::State& state, size_t inputs, const std::function<size_t(size_t)>& call) {
  useTables();
  timePerHand(state, inputs, call);
}

// Random selections of 1..20 cards and real plays of every type.
std::vector<DdzCard> classificationInputs(bool withWild) {
  std::mt19937 rng(1);
  std::vector<DdzCard> out;
  const char* plays[] = {"5", "9 9", "z Z", "K K K", "8 8 8 8", "8 8 8 5", "3 3 3 4 4",
                         "3 4 5 6 7 8 9 10 J Q K A", "3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 J J Q Q",
                         "3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 8 8 8", "3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 9 10 J Q K",
                         "3 3 3 4 4 4 5 5 5 6 6 6 8 8 9 9 10 10 J J", "3 3 3 3 5 6", "3 3 3 3 5 5 6 6"};
  for (const char* p : plays) out.push_back(faces(p));
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> d = deck();
    std::shuffle(d.begin(), d.end(), rng);
    int n = 1 + static_cast<int>(rng() % 20);
    std::vector<int> pick(d.begin(), d.begin() + n);
    if (withWild) {
      // One to four wild cards among natural ones.
      pick.erase(std::remove_if(pick.begin(), pick.end(), [](int s) { return seqToLevel(s) == kWild; }),
                 pick.end());
      int w = 1 + static_cast<int>(rng() % 4);
      pick.resize(std::max(1, std::min(static_cast<int>(pick.size()), 20 - w)));
      for (int k = 0; k < w; ++k) pick.push_back(kWildSeqs[k]);
    }
    out.push_back(fromSeqs(pick));
  }
  return out;
}

void BM_ClassifyPlays(benchmark::State& state) {
  static const std::vector<DdzCard> inputs = classificationInputs(false);
  scan(state, inputs.size(), [&](size_t i) {
    DdzCard d = inputs[i];
    benchmark::DoNotOptimize(DdzCard::calcCardTypeRascal(d, 0));
    return size_t{0};
  });
}
BENCHMARK(BM_ClassifyPlays)->Unit(benchmark::kMillisecond);

void BM_WildReadings(benchmark::State& state) {
  static const std::vector<DdzCard> inputs = classificationInputs(true);
  // The caller's list, kept from one selection to the next as the table keeps it.
  std::vector<DdzCard> out;
  scan(state, inputs.size(), [&](size_t i) {
    DdzCard::listRascalCardType(inputs[i], kWild, out);
    return out.size();
  });
}
BENCHMARK(BM_WildReadings)->Unit(benchmark::kMillisecond);

// Every type of last play, low so that many candidates answer it.
std::vector<DdzCard> lastPlays() {
  const char* plays[] = {"3", "3 4 5 6 7", "3 4 5 6 7 8 9 10", "3 3", "3 3 4 4 5 5", "3 3 3", "3 3 3 4 4 4",
                         "3 3 3 4", "3 3 3 4 4", "3 3 3 4 4 4 5 6", "3 3 3 4 4 4 5 5 6 6", "3 3 3 3 4 5",
                         "3 3 3 3 4 4 5 5", "3 3 3 7", "3 3 3 3", "z Z"};
  std::vector<DdzCard> out;
  for (const char* p : plays) {
    DdzCard d = faces(p);
    DdzCard::replaceCard(d, kWild, {1});  // the 7 of "3 3 3 7" as a 3: a soft bomb
    out.push_back(d);
  }
  return out;
}

// 20-card hands holding exactly w wild cards: random ones and dense ones
// (pairs, trios and fours throughout) that give the searches the most work.
std::vector<DdzCard> hintHands(int w) {
  std::mt19937 rng(2 + w);
  std::vector<DdzCard> out;
  std::vector<int> natural;
  for (int s : deck())
    if (seqToLevel(s) != kWild) natural.push_back(s);
  for (int i = 0; i < 200; ++i) {
    std::shuffle(natural.begin(), natural.end(), rng);
    std::vector<int> pick(natural.begin(), natural.begin() + (20 - w));
    for (int k = 0; k < w; ++k) pick.push_back(kWildSeqs[k]);
    out.push_back(fromSeqs(pick));
  }
  const char* dense[] = {"3 3 3 4 4 4 5 5 5 6 6 6 8 8 8 9 9 9 10 10", "3 3 4 4 5 5 6 6 8 8 9 9 10 10 J J Q Q K K",
                         "3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 8 8 8 8", "8 8 8 9 9 9 10 10 10 J J J Q Q Q K K K A A",
                         "3 4 5 6 8 9 10 J Q K A 2 3 4 5 6 8 9 z Z"};
  for (const char* d : dense) {
    DdzCard h = faces(d);
    h.cards.resize(20 - w);
    for (int k = 0; k < w; ++k) h.addCard(card(kWildSeqs[k]));
    out.push_back(h);
  }
  return out;
}

void BM_FollowHint(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int wildLevel = state.range(1) ? kWild : 0;
  const std::vector<DdzCard> hands = hintHands(w);
  const std::vector<DdzCard> lasts = lastPlays();
  scan(state, hands.size() * lasts.size(), [&](size_t i) {
    DdzCard last = lasts[i % lasts.size()];
    std::vector<DdzCard> list;
    ClientPrompt::promptFollowCard(last, hands[i / lasts.size()], list, wildLevel);
    return list.size();
  });
}
// Arguments: wild cards in the hand, laizi table (1) or classic (0).
BENCHMARK(BM_FollowHint)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({3, 1})
    ->Args({4, 1})
    ->MinTime(kScanSeconds)
    ->Unit(benchmark::kMillisecond);

std::vector<std::vector<CardByte>> selections(int n) {
  std::mt19937 rng(3 + n);
  std::vector<std::vector<CardByte>> out;
  std::vector<CardByte> all(DDZCardRule::m_cbCardData, DDZCardRule::m_cbCardData + kCardSeqCount);
  for (int i = 0; i < 100; ++i) {
    std::shuffle(all.begin(), all.end(), rng);
    out.emplace_back(all.begin(), all.begin() + n);
  }
  // The selection richest in trios and fours (the longest wing searches).
  std::vector<CardByte> dense;
  for (int face = 3; face <= 13 && static_cast<int>(dense.size()) < n; ++face)
    for (int suit = 0; suit < 4 && static_cast<int>(dense.size()) < n; ++suit)
      dense.push_back(static_cast<CardByte>(suit << 4 | face));
  out.push_back(dense);
  return out;
}

std::vector<std::vector<CardByte>> turns() {
  const char* plays[] = {"", "3", "3 3", "3 3 3", "3 4 5 6 7", "3 3 4 4 5 5", "3 3 3 4 4 4", "3 3 3 4",
                         "3 3 3 4 4", "3 3 3 4 4 4 5 6", "3 3 3 4 4 4 5 5 6 6", "3 3 3 3 4 5", "3 3 3 3", "z Z"};
  std::vector<std::vector<CardByte>> out;
  for (const char* p : plays) {
    std::vector<CardByte> t;
    for (const Card& c : faces(p).cards) t.push_back(seqToByte(c.seq));
    out.push_back(t);
  }
  return out;
}

void BM_SmartSelection(benchmark::State& state) {
  const std::vector<std::vector<CardByte>> sel = selections(static_cast<int>(state.range(0)));
  const std::vector<std::vector<CardByte>> ts = turns();
  std::vector<tagOutCardResult> out(kMaxOutCardResults);
  DDZCardRule rule;
  scan(state, sel.size() * ts.size(), [&](size_t i) {
    const auto& h = sel[i / ts.size()];
    const auto& t = ts[i % ts.size()];
    int n = rule.searchOutCard(h.data(), static_cast<int>(h.size()), t.data(), static_cast<int>(t.size()),
                               out.data());
    return static_cast<size_t>(std::max(n, 0));
  });
}
BENCHMARK(BM_SmartSelection)->Arg(20)->Arg(30)->Arg(40)->MinTime(kScanSeconds)->Unit(benchmark::kMillisecond);

}  // namespace
