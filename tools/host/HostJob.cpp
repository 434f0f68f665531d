/*
 * Runs the game client without a person at it, against the bundled fake server or another one, and
 * reports in printed lines what happens. runHostJob() sets up the server, log sink, clock and
 * client, then loops over frames: the network and director move first, then changes are reported,
 * then SessionPlayer acts. TableReport hears the table's messages and marks progress, from which a
 * stuck round is told. The loop leaves a failure text or a session stage behind, and these decide
 * the closing line and the exit status. Callbacks point at local variables, so they are removed
 * before the function returns.
 */
#include "tools/host/HostJob.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/state/AppGlobals.h"
#include "app/java/OEntries.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameNetBean.h"
#include "net/NetEvents.h"
#include "table/scenes/BaseGameScene.h"
#include "tools/driver/Frames.h"
#include "app/frame/SceneManagerNode.h"
#include "net/link/ScenePayload.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"
#include "tools/fakeserver/driver/RoundDriver.h"
#include "tools/host/HostOptions.h"
#include "tools/host/HostScreen.h"
#include "tools/host/HostStart.h"
#include "tools/host/SessionPlayer.h"
#include "tools/host/TableReport.h"
#include "tools/snapshot/SceneSnapshot.h"

namespace {

constexpr int kFramesPerSecond = kHostFramesPerSecond;
constexpr float kFrameSeconds = kHostFrameSeconds;
// Exit statuses.
constexpr int kPlayed = 0;
constexpr int kFailed = 1;
// Kept apart from a failure: the chosen table's screen deals no cards, so the session could not be
// played at all.
constexpr int kUnplayable = 3;
// Notifications the report names, with what they mean to a reader.
struct Watched {
  const char* name;
  const char* meaning;
};
constexpr Watched kWatched[] = {
    {kEventNetworkError, "the connection was lost, refused or timed out"},
    {"kEventReconnect", "a request waits for a connection: the screens are asked to reconnect"},
};

// Set by SIGUSR1: a snapshot is asked for.
std::atomic<bool> g_snapshotAsked{false};
// The handler only sets the flag, as writing an image is not allowed inside a signal handler. The
// frame loop takes the snapshot.
extern "C" void askSnapshot(int) { g_snapshotAsked = true; }

const char* stateName(int state) {
  switch (state) {
    case NetBean::kIdle: return "idle";
    case NetBean::kConnecting: return "connecting";
    case NetBean::kConnected: return "connected";
    case NetBean::kTimedOut: return "timed out";
    case NetBean::kConnectError: return "connect error";
    case NetBean::kClosed: return "closed";
    default: return "unknown";
  }
}

// Drops the runs of '+' and '-' the library puts before its message lines.
std::string compactLog(const std::string& line) {
  // "++--text" becomes "text". A line made up of these signs alone is returned whole.
  size_t start = line.find_first_not_of("+-");
  return start == std::string::npos ? line : line.substr(start);
}

bool loadScenario(const std::string& path, fake::TableServer& server, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json scenario;
  try {
    scenario = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // "... parse error at line 1, column 3: syntax error ..."
    const std::string what = e.what();
    // The library's own prefix is cut off so that the path and the position stand together;
    // without "at line" the full text is kept.
    const size_t at = what.find("at line");
    error = path + " is not JSON: " + (at == std::string::npos ? what : what.substr(at));
    return false;
  }
  return server.load(scenario, &error);
}

// The time of a frame; in fast mode it is virtual and says so.
std::string timeStamp(int frame, bool realTime) {
  char buffer[32];
  // Frame 90 at 60 frames a second prints as 1.50 s, padded to six places so that the lines stay
  // aligned.
  std::snprintf(buffer, sizeof buffer, "[%6.2f s%s] ", frame / static_cast<double>(kFramesPerSecond),
                realTime ? "" : " virtual");
  return buffer;
}

std::string roundsText(int rounds) { return std::to_string(rounds) + (rounds == 1 ? " round" : " rounds"); }

}  // namespace

int runHostJob(const HostOptions& options, const HostPrint& print) {
  // Each test asks for "not within the range" and not for "below or above", so a NaN, for which
  // every comparison is false, is refused too.
  if (!(options.seconds >= kMinSeconds && options.seconds <= kMaxSeconds) ||
      !(options.width >= kMinWidth && options.width <= kMaxWidth) ||
      !(options.rounds >= kMinRounds && options.rounds <= kMaxRounds)) {
    print("host: seconds, width or rounds out of range");
    return kFailed;
  }
  const bool bundled = options.serverHost.empty();
  // Against another server the network is real, so are the frames.
  const bool realTime = options.realTime || !bundled;
  fake::TableServer server;
  fake::HallResponder hall;
  std::string error;
  int port = options.serverPort;
  std::string address = options.serverHost;
  if (bundled) {
    if (!options.scenario.empty()) {
      if (!loadScenario(options.scenario, server, error)) {
        print("fake server: " + error);
        return kFailed;
      }
    } else {
      serveHostTables(server, hall, options);
    }
    // Port 0 lets the system choose a free port; the real one is read back for the client's
    // address.
    if (!server.listen(0)) {
      print("fake server: cannot listen on " + std::string(kHostLoopback));
      return kFailed;
    }
    port = server.port();
    address = kHostLoopback;
    print("fake game server listening on " + address + ":" + std::to_string(port) + " (" +
          (options.scenario.empty() ? "hall and tables, seed " + std::to_string(options.seed)
                                    : "scenario " + options.scenario) +
          ")");
  } else {
    print("server: " + address + ":" + std::to_string(port));
  }
  print(std::string("session: ") + tableKindWord(options.table) + " table, " + roundsText(options.rounds) +
        (options.trustee ? ", in trustee" : ", played by hint"));
  print(realTime ? "times: real seconds, 60 frames each"
                 : "times: virtual seconds of 60 frames each; the frames run as fast as the machine allows");
  if (!options.snapshots.empty()) {
    // The handler is installed only when there is a folder to write to.
    std::signal(SIGUSR1, askSnapshot);
    print("snapshots: " + options.snapshots + " at each scene change, the deal, each own turn and the game-over panel; kill -USR1 " +
          std::to_string(static_cast<long>(getpid())) + " for one now");
  }

  // Captured by reference below, so each line carries the current frame; lines said during the
  // setup show 0.
  int frame = 0;
  auto at = [&] { return timeStamp(frame, realTime); };
  auto say = [&](const std::string& line) { print(at() + line); };
  eng::LogSink previousSink;
  if (options.showLog) {
    previousSink = eng::setLogSink([&](const std::string& line) { say("library log: " + compactLog(line)); });
  } else {
    // An empty sink swallows the library's log. The previous sink is kept in both cases and put
    // back at the end.
    previousSink = eng::setLogSink([](const std::string&) {});
  }
  installHostJavaPart(options.beans);

  eng::Director* director = eng::Director::getInstance();
  // The library's milliseconds follow the frames, not the machine.
  std::unique_ptr<drv::VirtualTime> virtualTime;
  if (!options.realTime) virtualTime = std::make_unique<drv::VirtualTime>();

  startHostClient(options, address, port);
  char window[160];
  std::snprintf(window, sizeof window,
                "window %.0f x %.0f points; the screens, 1500 points wide, start %.1f points from its left edge",
                director->getWinSize().width, director->getWinSize().height, static_cast<double>(g_offsetWinSizeX));
  print(window);

  // Only its address matters: it identifies these observers so that all can be removed in one
  // call.
  int observer = 0;
  // Connects that failed before the first connection.
  bool everConnected = false;
  int failedConnects = 0;
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  for (const Watched& watched : kWatched) {
    std::string key = watched.name;
    std::string meaning = watched.meaning;
    // key and meaning are captured by value because they end with each pass of the loop, while the
    // observer lives on.
    centre.addObserver(&observer, [&, key, meaning](void*) { say(meaning + " (" + key + ")"); }, key);
  }
  // Counts only until the first connection. A later loss is reported by the observers above but
  // does not lead to giving up.
  centre.addObserver(&observer, [&](void*) { failedConnects += everConnected ? 0 : 1; }, kEventNetworkError);

  GameNetBean* connection = GameNetBean::getInstance();
  int shownState = connection->state();
  print("connection: " + std::string(stateName(shownState)));

  SessionPlayer session(options, say);
  int snapshots = 0;
  auto snapshot = [&](const std::string& why) {
    char name[48];
    // The number goes up even when writing fails, so names are not reused: the first is /001-
    // followed by the reason.
    std::snprintf(name, sizeof name, "/%03d-", ++snapshots);
    const std::string path = options.snapshots + name + why + ".png";
    std::string failure;
    if (snap::writeSceneSnapshot(path, failure)) {
      say("snapshot: " + path);
    } else {
      say("snapshot failed: " + failure);
    }
  };
  // Turns moving on, deals and game overs: what a stuck round lacks.
  int lastProgress = 0;
  TableReport report(say, [&](const std::string& moment) {
    // A reported moment restarts the stuck-round count, with or without snapshots.
    lastProgress = frame;
    if (!options.snapshots.empty()) snapshot(moment);
  });
  // Null whenever the running scene is not a table, which the loop and the report take as "no
  // table".
  auto runningTable = [director] { return dynamic_cast<BaseGameScene*>(director->getRunningScene()); };
  // Each message's effect as the table handles it, not once a frame.
  SceneManagerNode::getInstance()->setDeliveryWatch([&](int id, const ScenePayload& payload, bool handled) {
    if (handled) report.heard(runningTable(), id, payload);
  });

  // The fraction of a frame is dropped: 0.99 s gives 59 frames.
  const int frames = static_cast<int>(options.seconds * kFramesPerSecond);
  const int stuckFrames = static_cast<int>(kStuckRoundSeconds * kFramesPerSecond);
  HostScreen shown;
  std::string shownLine;
  bool first = true;
  int lastClockSeat = -2;
  int framesRun = 0;
  std::string failure;
  const auto started = std::chrono::steady_clock::now();
  // Fast frames poll the server's sockets without waiting: loopback bytes
  // are there as soon as they are sent.
  fake::RoundDriver driver(server, nullptr, kFrameSeconds);
  // The loop ends at the frame limit, when the director ends or when the session is finished; the
  // two breaks below set a failure text first.
  for (frame = 1; frame <= frames && !director->isEnded() && !session.finished(); ++frame) {
    if (realTime) {
      // The server's wait paces the loop: each frame starts on its 1/60 s.
      const auto due = started + std::chrono::microseconds(int64_t{1000000} * (frame - 1) / kFramesPerSecond);
      do {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
        // A late frame waits 0, but the body still runs once, so the server is stepped in every
        // frame. Less than a millisecond also rounds to 0, and the loop then repeats until the
        // frame is due.
        const int wait = static_cast<int>(std::max<int64_t>(0, left.count()));
        if (bundled) {
          server.step(wait);
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        }
      } while (std::chrono::steady_clock::now() < due);
      director->mainLoop(kFrameSeconds);
    } else {
      driver.frame();
    }
    // Kept apart from frame, which the loop has already moved one further when it ends by its
    // condition.
    framesRun = frame;

    if (connection->state() != shownState) {
      shownState = connection->state();
      say("connection: " + std::string(stateName(shownState)));
      if (shownState == NetBean::kConnected) everConnected = true;
    }
    // Only a client that has never connected gives up here, after kConnectTries failed attempts.
    if (!everConnected && failedConnects >= kConnectTries) {
      failure = "the server at " + address + ":" + std::to_string(port) +
                (shownState == NetBean::kTimedOut ? " did not answer " : " refused the connection ") +
                std::to_string(failedConnects) + " times";
      break;
    }

    BaseGameScene* table = runningTable();
    HostScreen now = HostScreen::read();
    // Worked out before shown is replaced; the snapshot further down still needs the comparison.
    const bool sceneChanged = first || now.scene != shown.scene;
    if (table != nullptr) {
      // At the table its own lines say what changes; texts only in the panel's line.
      const std::string line = now.describeDialogs();
      if (line != shownLine) say(line);
      shownLine = line;
      if (!now.toast.empty() && now.toast != shown.toast) say("toast: \"" + now.toast + "\"");
    } else if (first || now != shown) {
      say(now.describe());
      // Forgotten away from the table, so a dialog line at the next table is said again even if it
      // has the same text.
      shownLine.clear();
    }
    shown = now;
    first = false;
    // A transition or an empty director is no screen worth a picture. The scene that follows
    // differs from it and gets its own.
    if (!options.snapshots.empty() && sceneChanged && now.scene != "(transition)" && now.scene != "(none)") {
      snapshot(now.scene);
    }
    // exchange() reads and clears the flag in one step, so one request gives one picture; several
    // signals within a frame count as one.
    if (g_snapshotAsked.exchange(false) && !options.snapshots.empty()) snapshot("asked");

    // Looked at before the player acts, so that the report shows the state the tap was based on.
    report.look(table);
    session.step(kFrameSeconds);
    // What the player's tap showed at once (a tap runs frames: the scene
    // may be another now).
    table = runningTable();
    report.look(table);

    // A round stands still when no seat's turn comes for the bound.
    const int clockSeat = report.clockSeat();
    // Away from a table there is nothing to get stuck, so progress is renewed each frame. At a
    // table a change of the clock's seat renews it, as does a moment from the report.
    if (table == nullptr || clockSeat != lastClockSeat) lastProgress = frame;
    lastClockSeat = clockSeat;
    if (table != nullptr && frame - lastProgress >= stuckFrames) {
      failure = "no play at the table for " + std::to_string(static_cast<int>(kStuckRoundSeconds)) +
                " s, waiting for " + session.waitingFor() + " (" + report.waitingFor() + ")";
      break;
    }
  }
  // The watch refers to report and runningTable, which are locals, so it is removed first.
  SceneManagerNode::getInstance()->setDeliveryWatch(nullptr);
  report.look(nullptr);

  int status = kPlayed;
  char ran[64];
  std::snprintf(ran, sizeof ran, "%d frames (%.2f s%s)", framesRun, framesRun / static_cast<double>(kFramesPerSecond),
                realTime ? "" : " virtual");
  const std::string played = roundsText(session.roundsPlayed()) + " played";
  // A failure found by the loop takes precedence over the session's stage, which may still look
  // unfinished.
  if (!failure.empty()) {
    print("stopped after " + std::string(ran) + ": " + failure + ", " + played + ", screen " + shown.scene);
    status = kFailed;
  } else {
    switch (session.stage()) {
      case SessionPlayer::Stage::kDone:
        print("done after " + std::string(ran) + ": " + played + ", back in the hall");
        break;
      case SessionPlayer::Stage::kUnplayable:
        print(std::string("the ") + tableKindWord(options.table) +
              " table's screen deals no cards in this build: its rounds cannot be played through the screens yet");
        status = kUnplayable;
        break;
      case SessionPlayer::Stage::kStopped:
        print("stopped after " + std::string(ran) + ": " + session.stopReason() + ", " + played + ", screen " +
              shown.scene);
        status = kFailed;
        break;
      default:
        // An unfinished session counts as a success only if real time used up every frame. Running
        // out of virtual frames, or a director that ended early, is a failure.
        if (realTime && framesRun == frames) {
          // The limit asked for, not a failure.
          print("the --seconds limit of " + std::string(ran) + " was reached while waiting for " +
                session.waitingFor() + ", " + played + ", screen " + shown.scene);
        } else {
          print("stopped after " + std::string(ran) + " waiting for " + session.waitingFor() + ", " + played +
                ", screen " + shown.scene);
          status = kFailed;
        }
        break;
    }
  }

  if (!options.snapshots.empty()) std::signal(SIGUSR1, SIG_DFL);
  // The observers hold references to say and the counters, so they go before those locals do.
  centre.removeAllObservers(&observer);
  if (bundled) server.stopListening();
  stopHostClient();
  // Put back only after the client has stopped, so that its last log lines still go to this run's
  // sink, and before say, which that sink uses, goes out of scope.
  eng::setLogSink(previousSink);
  snap::releaseFonts();
  return status;
}
