#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/fakeserver/Dealer.h"
#include "tools/host/HostJob.h"
#include "tools/roundcheck/ServerFaults.h"

namespace check {

struct RoundCheckOptions {
  TableKind table = TableKind::kClassic;
  bool trustee = false;
  unsigned seed = 1;
  int rounds = 1;
  // The faults, taken in turn, and the play they hang on; one every
  // faultEvery rounds from the first (0: only in the first round). None:
  // the rounds run clean.
  std::vector<ServerFault> faults;
  int faultPlay = 1;
  int faultEvery = 0;
  // The session's bound, in virtual seconds.
  double maxSeconds = 0;
  int64_t clientBeans = 20000000;
  // The client's chair (-1: by the seed) and deals dealt first.
  int clientChair = -1;
  std::vector<fake::Deal> deals;
  // The server's pace; the client's animations keep their own.
  int dealDelayMs = 0;
  int botDelayMs = 0;
  // Called after each finished round with its number.
  std::function<void(int round)> onRound;
  // Library log lines handed on (else dropped).
  std::function<void(const std::string& line)> log;
};

struct RoundCheckResult {
  bool finished = false;
  int rounds = 0;
  int refusals = 0;
  int reconnects = 0;
  int faults = 0;
  int comparisons = 0;
  int panels = 0;
  // Rounds the landlord won with the farmers never playing.
  int springs = 0;
  double seconds = 0;
  // Each difference between the client and the server, with when it was seen.
  std::vector<std::string> differences;
  // What each refusal refused.
  std::vector<std::string> notes;
  std::string waitingFor;

  std::string summary() const;
  // As lines, and back (for a session run in a child process).
  std::string encode() const;
  static RoundCheckResult decode(const std::string& text);
};

// Plays one session through the screens against the fake server on virtual
// time, as the host's player does (by hint or in trustee), and checks the
// client against the server: after every table message the client handles
// once it has caught up, its reading of the round against the server's table;
// at each game over the panel against the settlement. Faults are hung on the
// server's table moments. A session builds the library's singletons, so it
// runs once per process: run() here, runInChild() from a test or a loop.
class RoundCheck {
 public:
  explicit RoundCheck(RoundCheckOptions options);

  RoundCheckResult run();
  static RoundCheckResult runInChild(const RoundCheckOptions& options);

  // Virtual seconds a round may take at most (its animations, a fault's
  // outage and the reconnect included).
  static constexpr double kRoundSeconds = 240;
  static constexpr double kStartSeconds = 60;
  static constexpr size_t kDifferencesKept = 20;

 private:
  RoundCheckOptions options_;
};

}  // namespace check
