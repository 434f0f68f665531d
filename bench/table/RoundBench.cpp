// A whole three-player round through the product: the client against the
// fake server's tables in process on virtual time, played through the
// screens by the host's session player (the deal, the bids, the plays by
// hint, the game-over panel, continue), the server's seats answering at
// once. One iteration is one round, from one game over to the next.
#include <benchmark/benchmark.h>

#include "bench/table/TableSession.h"

namespace {

// Plays to the round's end; false when it does not end.
bool playRound(TableSession& session) {
  const int played = session.player().roundsPlayed();
  return session.runUntil([&] { return session.player().roundsPlayed() > played; }, TableSession::kRoundFrames);
}

void BM_Round(benchmark::State& state) {
  TableSession& session = TableSession::get();
  // The first round starts before the first iteration.
  if (!session.ready() || !playRound(session)) {
    state.SkipWithError("the session reached no table or its round did not end");
    return;
  }
  const long first = session.frames();
  for (auto _ : state) {
    if (!playRound(session)) {
      state.SkipWithError("a round did not end");
      return;
    }
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["rounds_per_s"] = benchmark::Counter(rounds, benchmark::Counter::kIsRate);
  state.counters["frames_per_round"] = static_cast<double>(session.frames() - first) / rounds;
}
BENCHMARK(BM_Round)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
