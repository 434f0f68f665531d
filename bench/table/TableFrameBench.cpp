// One frame of the three-player table at its busiest moments, and while it
// sits idle. Each iteration is one frame of the moment, timed alone (the
// frames between moments run untimed); its time is the director's frame,
// the client's whole work for the frame. Allocations are counted by the
// replaced global operator new (bench/support).
//   deal:     the frame the deal arrives in: the hand's cards, the other
//             seats' backs, the bidding control and the clock built at once,
//             the deal's flights started;
//   play:     a frame a seat's play or pass arrives in, once every seat has
//             acted: its pool and prompt drawn beside the others', the clock
//             moved on, the hint's table made when the turn is the player's;
//   gameOver: the frame the game-over panel opens in.
// Idle: the player's own turn while it thinks: nothing arrives, the clock
// runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/table/TableSession.h"
#include "engine/Layer.h"
#include "table/scenes/BaseGameScene.h"
#include "table/views/CardManager.h"
#include "table/views/HandCards.h"
#include "table/views/ViewManager.h"
#include "tools/host/SessionPlayer.h"

namespace {

enum class Moment { kDeal, kPlay, kGameOver };
constexpr long kThreeSeats = 3;

// Frames of one moment, with their median and worst.
class FrameStats {
 public:
  void add(const FrameCost& cost) {
    micros_.push_back(cost.micros);
    allocations_.push_back(static_cast<double>(cost.allocations));
  }
  void report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::vector<double> sorted = micros_;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["worst_us"] = sorted.back();
    std::vector<double> counts = allocations_;
    std::sort(counts.begin(), counts.end());
    double total = 0;
    for (double a : counts) total += a;
    state.counters["allocs_per_frame"] = total / static_cast<double>(counts.size());
    state.counters["allocs_median"] = counts[counts.size() / 2];
    state.counters["allocs_worst"] = counts.back();
    state.counters["allocating_frames"] =
        static_cast<double>(std::count_if(counts.begin(), counts.end(), [](double a) { return a > 0; }));
  }

 private:
  std::vector<double> micros_;
  std::vector<double> allocations_;
};

HandCards* hand(const BaseGameScene* table) {
  CardManager* cards = table == nullptr ? nullptr : table->getCardManager();
  return cards == nullptr ? nullptr : cards->getHand();
}

bool dealing(const BaseGameScene* table) {
  const HandCards* cards = hand(table);
  return cards != nullptr && cards->isDealing();
}

bool playing(const BaseGameScene* table) { return table != nullptr && table->getGameState() == GameStatus::Playing; }

bool ownTurn(const BaseGameScene* table) {
  eng::Layer* layer = table == nullptr ? nullptr : table->getTableLayer();
  return playing(table) && layer != nullptr && layer->getChildByTag(kTagOutCardNode) != nullptr;
}

// Plays frames until one of the moment has passed; answers its cost. False
// when the moment does not come within a round.
bool nextMoment(TableSession& session, Moment moment, FrameCost& cost) {
  // Notices of the plays seen this round, to know when every seat has acted.
  static long playNotices = 0;
  for (long i = 0; i < TableSession::kRoundFrames; ++i) {
    const BaseGameScene* table = session.table();
    const bool wasDealing = dealing(table);
    const bool wasPlaying = playing(table);
    const bool hadPanel = gameOverPanel(table) != nullptr;
    const long notices = session.tableNotices();
    cost = session.frame();
    table = session.table();
    if (!playing(table)) playNotices = 0;
    const bool noticed = session.tableNotices() > notices;
    if (wasPlaying && playing(table) && noticed) ++playNotices;
    switch (moment) {
      case Moment::kDeal:
        if (!wasDealing && dealing(table)) return true;
        break;
      case Moment::kPlay:
        if (wasPlaying && noticed && playNotices > kThreeSeats) return true;
        break;
      case Moment::kGameOver:
        if (!hadPanel && gameOverPanel(table) != nullptr) return true;
        break;
    }
  }
  return false;
}

void BM_TableFrame(benchmark::State& state, Moment moment) {
  TableSession& session = TableSession::get();
  if (!session.ready()) {
    state.SkipWithError("the session reached no table");
    return;
  }
  FrameStats stats;
  for (auto _ : state) {
    FrameCost cost;
    if (!nextMoment(session, moment, cost)) {
      state.SkipWithError("the moment did not come within a round");
      return;
    }
    state.SetIterationTime(cost.micros * 1e-6);
    stats.add(cost);
  }
  stats.report(state);
}

// Iterations: about 60 rounds for the moments of a round, and as many plays.
constexpr int kRoundMoments = 60;
constexpr int kPlays = 600;
// Idle frames measured at one own turn, after the arrival's flights settle;
// far inside the turn's 20 s.
constexpr int kSettleFrames = 60;
constexpr int kIdleFramesPerTurn = 300;
constexpr int kIdleFrames = 3000;

BENCHMARK_CAPTURE(BM_TableFrame, deal, Moment::kDeal)->UseManualTime()->Iterations(kRoundMoments)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TableFrame, play, Moment::kPlay)->UseManualTime()->Iterations(kPlays)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TableFrame, gameOver, Moment::kGameOver)
    ->UseManualTime()
    ->Iterations(kRoundMoments)
    ->Unit(benchmark::kMicrosecond);

void BM_IdleTableFrame(benchmark::State& state) {
  TableSession& session = TableSession::get();
  if (!session.ready()) {
    state.SkipWithError("the session reached no table");
    return;
  }
  FrameStats stats;
  int left = 0;
  for (auto _ : state) {
    if (left == 0) {
      // Past the current turn, to the next one of the player's own turns.
      if (!session.runUntil([&] { return !ownTurn(session.table()); }, TableSession::kRoundFrames) ||
          !session.runUntil([&] { return ownTurn(session.table()); }, TableSession::kRoundFrames)) {
        state.SkipWithError("no own turn came");
        return;
      }
      for (int i = 0; i < kSettleFrames; ++i) session.stillFrame();
      left = kIdleFramesPerTurn;
    }
    const FrameCost cost = session.stillFrame();
    --left;
    state.SetIterationTime(cost.micros * 1e-6);
    stats.add(cost);
  }
  stats.report(state);
}
BENCHMARK(BM_IdleTableFrame)->UseManualTime()->Iterations(kIdleFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
