#pragma once
#include <string>
#include <vector>

#include "tools/fakeserver/TableServer.h"

namespace check {

// What the server does wrong once in a round.
enum class ServerFault {
  kNone,
  // The frame after the count-th play is cut in half, then the connection closes.
  kCutMidFrame,
  // Every connection closes and the server is away a few seconds.
  kOutage,
  // The same, and the server comes back knowing no table.
  kForget,
  // The server names the player's seat in trustee (at four players the
  // unstable-network form).
  kUnstableNetwork,
  // The connection drops between rounds, then the next round has an outage.
  kDropThenOutage,
  // The frame after the first bid is cut in half, then the connection closes.
  kCutInBidding,
  // The frame after the bottom cards (at laizi the wild level, during its
  // reveal) is cut in half, then the connection closes.
  kCutInReveal,
  // The server is away a few seconds from the game over, while the panel shows.
  kOutageAfterGameOver,
  // The notice after the count-th play skips an action number (a lost notice).
  kActionGap,
};

constexpr ServerFault kAllFaults[] = {ServerFault::kCutMidFrame,     ServerFault::kOutage,
                                      ServerFault::kForget,          ServerFault::kUnstableNetwork,
                                      ServerFault::kDropThenOutage,  ServerFault::kCutInBidding,
                                      ServerFault::kCutInReveal,     ServerFault::kOutageAfterGameOver,
                                      ServerFault::kActionGap};

const char* faultName(ServerFault fault);
// By name as faultName gives it; false for an unknown name.
bool faultFromName(const std::string& name, ServerFault& out);
// The fault is seen only once the round after it starts.
bool faultNeedsNextRound(ServerFault fault);
// The fault hangs on a play count (the others on a moment of their own).
bool faultHangsOnPlay(ServerFault fault);

// The table cues that make a fault happen in the next round the server
// plays: at its play-th play (or, dropping between rounds, at the game over
// of that round and the outage at the play-th play of the round after).
class ServerFaults {
 public:
  static constexpr int kOutageMs = 4000;
  static constexpr int kForgetMs = 3000;
  // An unstable network at four players; a trustee notice at three.
  static constexpr int kUnstableState = 2;
  static constexpr int kTrusteeState = 1;
  static constexpr int kGapNumbers = 1;

  // The cues for this round; followUp gets what the round after needs.
  static std::vector<fake::TableCue> cuesFor(ServerFault fault, int play, bool fourPlayers,
                                             std::vector<fake::TableCue>* followUp);
};

}  // namespace check
