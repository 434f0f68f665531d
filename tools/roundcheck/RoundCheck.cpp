/*
 * Runs one game session of the client against a fake server in the same process and reports where
 * the two disagree. RoundCheck::run sets the server up, plants fault cues round by round, then
 * advances the server driver and a SessionPlayer frame by frame. A log sink and a delivery watch
 * share run's local variables; together they decide when the client has caught up and RoundCompare
 * may look at it. Both hooks have to come off before those locals die. runInChild does the same in
 * a forked process and brings the result back through a pipe, as encode's text read by decode.
 */
#include "tools/roundcheck/RoundCheck.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

#include "app/frame/SceneManagerNode.h"
#include "net/link/SceneMessages.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "hall/HallScene.h"
#include "rules/four/ActionInfo.h"
#include "table/scenes/BaseGameScene.h"
#include "tools/driver/Frames.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"
#include "tools/fakeserver/ThreeTable.h"
#include "tools/fakeserver/driver/RoundDriver.h"
#include "tools/host/HostStart.h"
#include "tools/host/SessionPlayer.h"
#include "tools/roundcheck/RoundCompare.h"
#include "app/ui/DialogRoot.h"

namespace check {
namespace {

// Record keys are written as negative ints and looked up in unsigned 16-bit form: K(-589) is 65536
// - 589 = 64947.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
constexpr int kActionNumberKey = -589;
constexpr int kResultKey = -198;
// The connection's line for each table action it sends.
constexpr std::string_view kActionSent = "send msg:GameActionReq";
// The name under which the server counts received actions. Its count is set against the number of
// kActionSent log lines, so both must mean the same message or the in-flight test drifts.
constexpr const char* kActionRequest = "GameActionReq";
// The table's line for a notice it drops for a gap before it, reconnecting
// to take the server's snapshot instead.
constexpr std::string_view kDroppedForGap = ", reconnecting";
// Its line for each notice after the gap that it drops until the snapshot.
constexpr std::string_view kDroppedForSnapshot = "waiting for the snapshot after a gap";
// Seconds in the hall after a quick start with no table before tapping again.
constexpr float kRetapSeconds = 10.f;

eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

// A play record without cards does not break a spring; one card play from a chair other than the
// landlord's does. With no plays at all the answer is false, so an unplayed round is not counted.
bool isSpring(const fake::Table& t) {
  for (const fake::PlayRecord& p : t.plays())
    if (p.chair != t.lordChair() && !p.cards.empty()) return false;
  return !t.plays().empty();
}

// A table action as its mode and bytes.
std::string actionText(const fake::Request& r) {
  int32_t mode = -1;
  r.record->GetInt(K(-170), mode);
  int length = 0;
  std::string out = "mode " + std::to_string(mode) + " bytes";
  // The first call passes no buffer and just learns the length; the second fills a buffer of that
  // size. With no bytes to show, the text ends at "bytes".
  if (r.record->GetBytes(K(-499), nullptr, length) && length > 0) {
    std::vector<unsigned char> data(static_cast<size_t>(length));
    r.record->GetBytes(K(-499), data.data(), length);
    for (unsigned char b : data) out += " " + std::to_string(b);
  }
  return out;
}

// The play the server's three-player table has standing, with its wild level.
std::string standingText(const fake::Table& t) {
  const auto* three = dynamic_cast<const fake::ThreeTable*>(&t);
  // The cast is null for a table that is not a ThreeTable, and a negative chair means nothing
  // stands; either way the note simply goes without this part.
  if (three == nullptr || three->standingChair() < 0) return "";
  std::string out = ", standing at chair " + std::to_string(three->standingChair()) + ":";
  for (CardSeq c : three->standingPlay().cards) out += " " + std::to_string(c);
  out += " substitutes";
  for (int l : three->standingPlay().substitutes) out += " " + std::to_string(l);
  return out + ", wild level " + std::to_string(three->laiziLevel());
}

std::string roundName(int round) { return "round " + std::to_string(round); }

// The client's side of what is in flight: actions sent since the last
// connect that the server has not received.
class ActionsInFlight {
 public:
  void sent() { ++sent_; }
  // Actions lost with the old connection would otherwise count as in flight for good. With 5 sent
  // and 3 received at a reconnect, both counts become the new zero; one more action sent makes 1 >
  // 0, in flight until the server's count reaches 4.
  void connected(size_t received) {
    sentBase_ = sent_;
    receivedBase_ = received;
  }
  bool any(size_t received) const {
    return static_cast<long>(sent_ - sentBase_) > static_cast<long>(received - receivedBase_);
  }

 private:
  size_t sent_ = 0;
  size_t sentBase_ = 0;
  size_t receivedBase_ = 0;
};

}  // namespace

std::string RoundCheckResult::summary() const {
  char line[200];
  std::snprintf(line, sizeof line,
                "%s: %d rounds, %d refusals, %d reconnects, %d faults, %d comparisons, %d panels, %zu differences, "
                "%.1f s virtual",
                finished ? "finished" : "unfinished", rounds, refusals, reconnects, faults, comparisons, panels,
                differences.size(), seconds);
  return line;
}

std::string RoundCheckResult::encode() const {
  std::ostringstream out;
  // One "key value" pair a line, so a value must not hold a line break. Doubles go out with the
  // stream's default six significant digits: 1234.567 seconds comes back as 1234.57.
  out << "finished " << finished << "\nrounds " << rounds << "\nrefusals " << refusals << "\nreconnects "
      << reconnects << "\nfaults " << faults << "\ncomparisons " << comparisons << "\npanels " << panels
      << "\nsprings " << springs << "\nseconds " << seconds << "\nwaiting " << waitingFor << "\n";
  for (const std::string& d : differences) out << "difference " << d << "\n";
  for (const std::string& n : notes) out << "note " << n << "\n";
  return out.str();
}

// Reads encode's lines in whatever order they come. Unknown keys are skipped and absent ones keep
// their defaults, so a field added to encode needs its branch here or it is silently lost.
RoundCheckResult RoundCheckResult::decode(const std::string& text) {
  RoundCheckResult r;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Splitting at the first space keeps the later ones, which differences, notes and the waiting
    // text contain.
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream v(value);
    if (key == "finished") v >> r.finished;
    else if (key == "rounds") v >> r.rounds;
    else if (key == "refusals") v >> r.refusals;
    else if (key == "reconnects") v >> r.reconnects;
    else if (key == "faults") v >> r.faults;
    else if (key == "comparisons") v >> r.comparisons;
    else if (key == "panels") v >> r.panels;
    else if (key == "springs") v >> r.springs;
    else if (key == "seconds") v >> r.seconds;
    else if (key == "waiting") r.waitingFor = value;
    else if (key == "difference") r.differences.push_back(value);
    else if (key == "note") r.notes.push_back(value);
  }
  return r;
}

RoundCheck::RoundCheck(RoundCheckOptions options) : options_(std::move(options)) {}

RoundCheckResult RoundCheck::run() {
  RoundCheckResult result;
  // The cap holds for the whole session, not per call: after kDifferencesKept lines the rest are
  // dropped, while comparisons still counts on.
  auto differ = [&](const std::string& when, const std::vector<std::string>& lines) {
    for (const std::string& l : lines)
      if (result.differences.size() < kDifferencesKept) result.differences.push_back(when + ": " + l);
  };

  HostOptions host;
  host.table = options_.table;
  host.rounds = options_.rounds;
  host.seed = options_.seed;
  host.trustee = options_.trustee;
  host.showLog = false;
  host.dealDelayMs = options_.dealDelayMs;
  host.botDelayMs = options_.botDelayMs;

  drv::VirtualTime virtualTime;
  fake::TableServer server;
  fake::HallResponder hall;
  serveHostTables(server, hall, host);
  // Starts from the configuration serveHostTables left on the server and replaces just these three
  // fields, before the server listens.
  fake::TableServerConfig config = server.config();
  config.clientBeans = options_.clientBeans;
  config.clientChair = options_.clientChair;
  config.deals = options_.deals;
  server.setConfig(config);
  // Failing here needs no cleanup: the log sink, the delivery watch and the client are installed
  // further down.
  if (!server.listen(0)) {
    result.waitingFor = "the fake server to listen";
    return result;
  }

  const bool four = options_.table == TableKind::kFour;
  size_t faultIndex = 0;
  std::vector<fake::TableCue> followUp;
  // The cues of a round: the follow-up of the last one, then its own fault.
  auto planRound = [&](int round) {
    // Follow-up cues go in even when this round has no fault of its own, and the list is emptied
    // before cuesFor may fill it for the next round. A drop-then-outage planned for round 1 thus
    // puts its outage into round 2.
    for (fake::TableCue& c : followUp) server.addCue(std::move(c));
    followUp.clear();
    if (options_.faults.empty()) return;
    // With faultEvery 3, rounds 1, 4 and 7 are due, since (round - 1) % 3 is 0 there; with 0,
    // round 1 alone.
    const bool due = options_.faultEvery <= 0 ? round == 1 : (round - 1) % options_.faultEvery == 0;
    if (!due) return;
    // The index advances per due round, not per round, so two faults with faultEvery 3 fall on
    // rounds 1 and 4, and round 7 starts over with the first.
    const ServerFault fault = options_.faults[faultIndex++ % options_.faults.size()];
    for (fake::TableCue& c : ServerFaults::cuesFor(fault, options_.faultPlay, four, &followUp))
      server.addCue(std::move(c));
    // Counts the fault as planned, whether or not its cues come to fire.
    ++result.faults;
  };
  // The first round's cues must be in place before the client starts and can reach a table.
  planRound(1);

  ActionsInFlight inFlight;
  // The notice being handled was dropped: the client waits for the snapshot.
  bool droppedForGap = false;
  // The client's state is read from its log text here, so rewording one of those log lines without
  // its constant above breaks the in-flight count or the gap detection without an error.
  eng::LogSink previousSink = eng::setLogSink([&](const std::string& line) {
    if (line.find(kActionSent) != std::string::npos) inFlight.sent();
    if (line.find(kDroppedForGap) != std::string::npos || line.find(kDroppedForSnapshot) != std::string::npos)
      droppedForGap = true;
    if (options_.log) options_.log(line);
  });
  installHostJavaPart();
  startHostClient(host, kHostLoopback, server.port());

  auto table = [] { return dynamic_cast<BaseGameScene*>(running()); };
  // Looked up afresh at each use, because a fault can make the server forget the table; callers
  // have to cope with null.
  auto serverTable = [&]() -> const fake::Table* { return server.tableOf(UserData::getInstance()->userId); };
  int64_t handledAction = -1;
  int64_t pendingAction = -1;
  int pendingResult = 0;
  int roundsDone = 0;
  // The watch runs for a message before it is handled and again afterwards. The first call stores
  // what the second needs and clears droppedForGap, so that a log line written during the handling
  // can set it again.
  SceneManagerNode::getInstance()->setDeliveryWatch([&](int id, const ScenePayload& payload, bool handled) {
    if (!handled) {
      int64_t number = -1;
      int32_t code = 0;
      if (id == kSceneMsgGameAction && payload.record() != nullptr) payload.record()->GetInt64(K(kActionNumberKey), number);
      if (id == kSceneMsgGameActionResp && payload.record() != nullptr) payload.record()->GetInt(K(kResultKey), code);
      pendingAction = number;
      pendingResult = code;
      droppedForGap = false;
      return;
    }
    // A dropped notice did not change the client's round, so it neither moves handledAction nor
    // leads to a comparison.
    if (droppedForGap) return;
    if (id == kSceneMsgGameActionResp && pendingResult != 0) {
      ++result.refusals;
      const fake::Table* s = serverTable();
      // The refused request is taken to be the last action the server kept; the note says "(none
      // kept)" when there is none.
      const fake::Request* asked = server.last(kActionRequest);
      std::string what = asked == nullptr ? "(none kept)" : actionText(*asked);
      if (result.notes.size() < kDifferencesKept)
        result.notes.push_back(roundName(roundsDone + 1) + ": refused " + what +
                               (s == nullptr ? "" : ", the server's turn at chair " + std::to_string(s->turnChair()) +
                                                        ", the client at chair " + std::to_string(s->clientChair()) +
                                                        standingText(*s)));
    }
    // Just action notices move this number. A table snapshot is therefore compared when the server
    // still stands at the notice handled last.
    if (id == kSceneMsgGameAction && pendingAction >= 0) handledAction = pendingAction;
    if (id != kSceneMsgGameAction && id != kSceneMsgGameActionResp && id != kSceneMsgTableInfo) return;
    BaseGameScene* t = table();
    const fake::Table* s = serverTable();
    // The server may already be ahead: if it stands at notice 12 and the client has handled 11, a
    // difference would only show the delay.
    if (t == nullptr || s == nullptr || handledAction != s->actionNumber()) return;
    // An action still under way may already show in the client's view while the server knows
    // nothing of it.
    if (inFlight.any(server.count(kActionRequest))) return;
    ++result.comparisons;
    differ(roundName(roundsDone + 1) + ", after message " + std::to_string(id) + " (notice " +
               std::to_string(handledAction) + ")",
           RoundCompare::round(*t, *s));
  });

  // Each connection the server accepts is a connect of the client's: a
  // reconnect the table makes within one frame never shows in its state.
  size_t connects = 0;
  auto player = std::make_unique<SessionPlayer>(host, [](const std::string&) {});
  int playerBase = 0;
  bool panelChecked = false;
  float hallWait = 0.f;
  // Without a bound of its own, a session of 3 rounds gets 60 + 240 * 3 = 780 virtual seconds.
  const double maxSeconds =
      options_.maxSeconds > 0 ? options_.maxSeconds : kStartSeconds + kRoundSeconds * options_.rounds;
  const long frames = static_cast<long>(maxSeconds * kHostFramesPerSecond);
  fake::RoundDriver driver(server, nullptr, kHostFrameSeconds);
  long frame = 0;
  // A session that finishes no round within a round's bound is stuck: it
  // stops there instead of idling to the session's bound.
  long lastRoundFrame = 0;
  // Comes to 300 virtual seconds, counted from the frame of the last finished round or from the
  // start.
  const long stuckFrames = static_cast<long>((kStartSeconds + kRoundSeconds) * kHostFramesPerSecond);
  bool stuck = false;
  for (; frame < frames && !player->finished(); ++frame) {
    if (frame - lastRoundFrame > stuckFrames) {
      stuck = true;
      break;
    }
    driver.frame();
    // Has to come before the player's step, so that actions sent in this frame count against the
    // new connection.
    if (server.sessionCount() != connects) {
      connects = server.sessionCount();
      inFlight.connected(server.count(kActionRequest));
    }
    BaseGameScene* t = table();
    const DialogRoot* panel = t == nullptr ? nullptr : gameOverPanel(t);
    // The panel stays up for many frames but is checked once; the flag is released when the table
    // leaves GameOver or is gone.
    if (panel != nullptr && !panelChecked) {
      panelChecked = true;
      if (const fake::Table* s = serverTable()) {
        ++result.panels;
        if (isSpring(*s)) ++result.springs;
        differ(roundName(std::max(roundsDone, 1)) + ", game-over panel", RoundCompare::panel(*panel, *s));
      }
    }
    if (t == nullptr || t->getGameState() != GameStatus::GameOver) panelChecked = false;

    player->step(kHostFrameSeconds);
    // A replaced player counts from zero again, so playerBase carries the rounds finished before
    // it.
    if (playerBase + player->roundsPlayed() > roundsDone) {
      roundsDone = playerBase + player->roundsPlayed();
      lastRoundFrame = frame;
      if (options_.onRound) options_.onRound(roundsDone);
      // A long session keeps no request nor closed connection it no longer needs.
      server.forgetRequests();
      server.forgetClosedSessions();
      // No cues are planned after the last round, so a follow-up still waiting at that point is
      // dropped.
      if (roundsDone < options_.rounds) planRound(roundsDone + 1);
    }
    // Sent back to the hall in the middle (the server forgot the table, the
    // reconnect gave up): the player starts again from the hall.
    // A quick start tapped while the connection was down sends nothing: a
    // person taps again.
    const SessionPlayer::Stage stage = player->stage();
    const bool inHall = dynamic_cast<HallScene*>(running()) != nullptr;
    // The wait adds up just while the hall shows and the player is on its way to a table; anything
    // else sets it back to zero.
    hallWait = inHall && stage == SessionPlayer::Stage::kToTable ? hallWait + kHostFrameSeconds : 0.f;
    const bool atTableStage = stage == SessionPlayer::Stage::kDealing || stage == SessionPlayer::Stage::kPlaying ||
                              stage == SessionPlayer::Stage::kGameOver || hallWait > kRetapSeconds;
    if (atTableStage && inHall && roundsDone < options_.rounds) {
      hallWait = 0.f;
      // With 5 rounds asked and 2 done, the new player is to play 3, and its first finished round
      // counts as 2 + 1 = 3.
      playerBase = roundsDone;
      HostOptions rest = host;
      rest.rounds = options_.rounds - roundsDone;
      player = std::make_unique<SessionPlayer>(rest, [](const std::string&) {});
    }
  }
  result.rounds = roundsDone;
  // The first connection is the normal start, so 3 connections make 2 reconnects.
  result.reconnects = connects > 0 ? static_cast<int>(connects) - 1 : 0;
  result.finished = player->stage() == SessionPlayer::Stage::kDone && roundsDone >= options_.rounds;
  result.seconds = static_cast<double>(frame) / kHostFramesPerSecond;
  if (!result.finished) result.waitingFor = player->waitingFor();
  if (stuck)
    result.waitingFor += " (no round finished in " + std::to_string(static_cast<int>(kStartSeconds + kRoundSeconds)) +
                         " s)";

  // The watch refers to locals of this function and must not outlive it. The sink does too, but it
  // is put back last so that lines logged while the client stops still reach options_.log.
  SceneManagerNode::getInstance()->setDeliveryWatch({});
  server.stopListening();
  stopHostClient();
  eng::setLogSink(previousSink);
  return result;
}

// onRound and log run inside the child here: what they print appears, but what they change in
// memory is lost to the caller.
RoundCheckResult RoundCheck::runInChild(const RoundCheckOptions& options) {
  RoundCheckResult failed;
  int ends[2];
  if (pipe(ends) != 0) {
    failed.waitingFor = "a pipe to the session's process";
    return failed;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::string text = RoundCheck(options).run().encode();
    size_t written = 0;
    // A pipe may take less than was offered, so the rest is written in further turns.
    while (written < text.size()) {
      const ssize_t n = write(ends[1], text.data() + written, text.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    close(ends[1]);
    // Leaves without the exit handlers and stdio flush of the parent's copied state, which would
    // otherwise run twice.
    _exit(0);
  }
  // The parent's own write end has to be closed, or the read loop below would not see the end of
  // the data.
  close(ends[1]);
  std::string text;
  char buffer[4096];
  // Reads to the end before waiting: a child with more text than the pipe holds blocks until
  // someone reads, and waiting first would hang both.
  for (;;) {
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  // A failed fork also ends up here: the read loop finds the pipe closed at once, and the check on
  // child comes before waitpid.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    failed.waitingFor = "the session's process ended abnormally (status " + std::to_string(status) + ")";
    return failed;
  }
  return RoundCheckResult::decode(text);
}

}  // namespace check
