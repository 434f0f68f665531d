/*
 * Turns a named fault into cues for the fake server's table, each a moment, a count and a step to
 * carry out there. cuesFor returns the cues for the coming round and puts those for the round
 * after into followUp, which the caller has to keep and add later. The name table serves both
 * directions of the name lookup.
 */
#include "tools/roundcheck/ServerFaults.h"

namespace check {
namespace {

struct Named {
  ServerFault fault;
  const char* name;
};
// A new fault needs an entry here too; without one faultName gives "?" and faultFromName cannot
// find it.
constexpr Named kNames[] = {
    {ServerFault::kNone, "none"},
    {ServerFault::kCutMidFrame, "cut"},
    {ServerFault::kOutage, "outage"},
    {ServerFault::kForget, "forget"},
    {ServerFault::kUnstableNetwork, "unstable"},
    {ServerFault::kDropThenOutage, "drop-then-outage"},
    {ServerFault::kCutInBidding, "bid-cut"},
    {ServerFault::kCutInReveal, "reveal-cut"},
    {ServerFault::kOutageAfterGameOver, "gameover-outage"},
    {ServerFault::kActionGap, "gap"},
};

// The step is wrapped in an array because a cue holds a list of steps.
fake::TableCue cue(const char* at, int count, nlohmann::json step) {
  fake::TableCue c;
  c.at = at;
  c.count = count;
  c.steps = nlohmann::json::array({std::move(step)});
  return c;
}

}  // namespace

const char* faultName(ServerFault fault) {
  for (const Named& n : kNames)
    if (n.fault == fault) return n.name;
  return "?";
}

// An unknown name leaves out as it was.
bool faultFromName(const std::string& name, ServerFault& out) {
  for (const Named& n : kNames) {
    if (name == n.name) {
      out = n.fault;
      return true;
    }
  }
  return false;
}

bool faultNeedsNextRound(ServerFault fault) {
  return fault == ServerFault::kDropThenOutage || fault == ServerFault::kOutageAfterGameOver;
}

// kDropThenOutage counts as well, because its follow-up outage uses the play count in the next
// round.
bool faultHangsOnPlay(ServerFault fault) {
  return fault != ServerFault::kNone && fault != ServerFault::kCutInBidding && fault != ServerFault::kCutInReveal &&
         fault != ServerFault::kOutageAfterGameOver;
}

std::vector<fake::TableCue> ServerFaults::cuesFor(ServerFault fault, int play, bool fourPlayers,
                                                  std::vector<fake::TableCue>* followUp) {
  switch (fault) {
    case ServerFault::kNone:
      return {};
    case ServerFault::kCutMidFrame:
      return {cue("play", play, {{"closeMidFrame", true}})};
    case ServerFault::kOutage:
      return {cue("play", play, {{"die", kOutageMs}})};
    case ServerFault::kForget:
      // Both pairs form one JSON object, so this is a single step with two settings, not two
      // steps.
      return {cue("play", play, {{"die", kForgetMs}, {"forget", true}})};
    case ServerFault::kUnstableNetwork:
      return {cue("play", play, {{"trustee", fourPlayers ? kUnstableState : kTrusteeState}})};
    case ServerFault::kDropThenOutage:
      // With a null followUp just the drop at the game over remains.
      if (followUp != nullptr) followUp->push_back(cue("play", play, {{"die", kOutageMs}}));
      return {cue("gameOver", 1, {{"close", true}})};
    case ServerFault::kCutInBidding:
      return {cue("bid", 1, {{"closeMidFrame", true}})};
    case ServerFault::kCutInReveal:
      return {cue("bottom", 1, {{"closeMidFrame", true}})};
    case ServerFault::kOutageAfterGameOver:
      return {cue("gameOver", 1, {{"die", kOutageMs}})};
    case ServerFault::kActionGap:
      return {cue("play", play, {{"skipActionNumbers", kGapNumbers}})};
  }
  // Reached for a value outside the enum's named ones, which then makes no fault.
  return {};
}

}  // namespace check
