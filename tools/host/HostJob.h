#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The headless host's main job: starts the fake game server on a free
// loopback port with a scenario, launches the application, hands the server
// entry over as the Java part does, then probes the game connection with one
// hall ping. It steps the server and the frame loop and reports what
// happens, one line per event. Fast mode (the default) runs frames as fast as
// it can with the library's clock on virtual time; real-time mode paces them
// at 60 per second of the machine's clock.
enum class TableKind { kClassic, kLaizi, kFour };

// The player's beans at the start of a session.
constexpr int64_t kHostBeans = 20000;

struct HostOptions {
  float width = 1500.f;
  // The longest the session may take.
  float seconds = 900.f;
  TableKind table = TableKind::kClassic;
  // Rounds at the table: the first, then "play again" until they are played.
  int rounds = 2;
  unsigned seed = 1;
  // Trustee switched on once the cards are dealt, instead of playing by hand.
  bool trustee = false;
  // Another server ("a.b.c.d:port"); empty: the bundled fake server.
  std::string serverHost;
  int serverPort = 0;
  // A folder for the PNG snapshots taken at each scene change and on SIGUSR1;
  // empty: none.
  std::string snapshots;
  // Empty: the scenario shipped with the fake server.
  std::string scenario;
  // Library log lines in the report as well.
  bool showLog = false;
  bool realTime = false;
  // The bundled tables' pace: a person's, so the round reads as one.
  int dealDelayMs = 800;
  int botDelayMs = 600;
  // The player's beans at the start (the bundled server's tables and the
  // login agree on them).
  int64_t beans = kHostBeans;
};

// A round in which no seat's turn comes for this long (virtual seconds in
// fast mode) is given up.
constexpr float kStuckRoundSeconds = 120.f;
// Connects refused or unanswered before the first connection that give up.
constexpr int kConnectTries = 3;

using HostPrint = std::function<void(const std::string& line)>;

// 0 when the session was played, or when --realtime's own time limit ended
// it; 1 when it failed (no server, a refused or silent server, no scene, a
// round with no play for kStuckRoundSeconds, the time limit in fast mode);
// 3 when the table kind's screen cannot play.
int runHostJob(const HostOptions& options, const HostPrint& print);
