#include "tools/roundcheck/RoundCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/fakeserver/Dealer.h"
#include "tools/host/HostOptions.h"

namespace {

using check::RoundCheck;
using check::RoundCheckOptions;
using check::RoundCheckResult;
using check::ServerFault;

// Seeds each case plays, a session of its own each; a fault hung on a play
// moves to another play count with each seed, one hung on a moment of its
// own (the bidding, the reveal, the game over) sees other deals.
constexpr unsigned kSeeds = 6;
constexpr unsigned kMomentSeeds = 4;
constexpr int kPlays = 12;
// Inside the first four-player room's window (the sessions of the case
// table start with a player's beans, above it).
constexpr int64_t kFourBeans = 30000;

struct SessionCase {
  TableKind table;
  bool trustee;
  ServerFault fault;
};

std::string caseName(const SessionCase& c) {
  std::string name = std::string(tableKindWord(c.table)) + (c.trustee ? "_trustee_" : "_hint_") + faultName(c.fault);
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
}

std::string describe(const RoundCheckOptions& o, const RoundCheckResult& r) {
  std::string out = "seed " + std::to_string(o.seed) + ", fault at play " + std::to_string(o.faultPlay) + ": " +
                    r.summary();
  if (!r.waitingFor.empty()) out += ", waiting for " + r.waitingFor;
  for (const std::string& d : r.differences) out += "\n  " + d;
  for (const std::string& n : r.notes) out += "\n  " + n;
  return out;
}

// Sessions the client does not finish as the server played them yet, with
// what the check finds; each row goes when its fault is mended.
struct KnownFault {
  const char* caseName;
  const char* finding;
};
// None open now: a row is {"four_hint_gap", "what the check finds"}.
constexpr std::array<KnownFault, 0> kKnownFaults{};

// DDZ_ROUNDCHECK_ALL=1 runs the known cases too (to try a mend).
bool runKnown() {
  const char* all = std::getenv("DDZ_ROUNDCHECK_ALL");
  return all != nullptr && std::string(all) == "1";
}

const char* knownFault(const std::string& name) {
  if (runKnown()) return nullptr;
  for (const KnownFault& k : kKnownFaults)
    if (name == k.caseName) return k.finding;
  return nullptr;
}

class RoundCheckTest : public ::testing::TestWithParam<SessionCase> {};

// Every round finishes with the client's reading and the panel equal to the
// server's; clean rounds have no refusal, a fault at most one per reconnect.
TEST_P(RoundCheckTest, EveryRoundFinishesAsTheServerPlayedIt) {
  const SessionCase c = GetParam();
  if (const char* finding = knownFault(caseName(c))) GTEST_SKIP() << "known client fault: " << finding;
  const unsigned seeds = c.fault == ServerFault::kNone || check::faultHangsOnPlay(c.fault) ? kSeeds : kMomentSeeds;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    RoundCheckOptions o;
    o.table = c.table;
    o.trustee = c.trustee;
    o.seed = seed * 7919u + static_cast<unsigned>(c.table) * 31u;
    if (c.fault != ServerFault::kNone) o.faults = {c.fault};
    o.faultPlay = 1 + static_cast<int>((seed * 5u) % kPlays);
    // A fault between rounds needs a round after it.
    o.rounds = check::faultNeedsNextRound(c.fault) ? 2 : 1;
    const RoundCheckResult r = RoundCheck::runInChild(o);
    SCOPED_TRACE(describe(o, r));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.rounds, o.rounds);
    EXPECT_TRUE(r.differences.empty());
    EXPECT_GT(r.comparisons, 0);
    EXPECT_EQ(r.panels, o.rounds);
    if (c.fault == ServerFault::kNone) {
      EXPECT_EQ(r.refusals, 0);
    } else {
      EXPECT_LE(r.refusals, r.reconnects);
    }
  }
}

// seq = suit block * 13 + face number (1 A .. 13 K); the jokers 53, 54.
CardSeq card(int suitBlock, int face) { return static_cast<CardSeq>(suitBlock * 13 + face); }

// The client at chair 0 bids first with four 2s, four aces, four kings,
// three queens, a jack and the small joker; the bottom brings the last
// queen, a jack and the big joker. The farmers hold two of each of 3 to 10
// and a jack: no bomb, nothing above a jack, so they never play.
fake::Deal springDeal() {
  fake::Deal d;
  d.firstChair = 0;
  d.hands.resize(3);
  for (int suit = 0; suit < 4; ++suit)
    for (int face : {2, 1, 13}) d.hands[0].push_back(card(suit, face));
  for (int suit = 0; suit < 3; ++suit) d.hands[0].push_back(card(suit, 12));
  d.hands[0].push_back(card(0, 11));
  d.hands[0].push_back(53);
  for (int face = 3; face <= 10; ++face)
    for (int suit = 0; suit < 4; ++suit) d.hands[1 + suit / 2].push_back(card(suit, face));
  d.hands[1].push_back(card(1, 11));
  d.hands[2].push_back(card(2, 11));
  d.bottom = {card(3, 12), card(3, 11), 54};
  return d;
}

// A spring played through the screens: the panel shows the multiple the
// beans were settled with, the spring counted once.
TEST(RoundCheckSpringTest, TheSpringsPanelShowsTheMultipleTheBeansWereSettledWith) {
  RoundCheckOptions o;
  o.table = TableKind::kClassic;
  o.clientChair = 0;
  o.deals = {springDeal()};
  const RoundCheckResult r = RoundCheck::runInChild(o);
  SCOPED_TRACE(describe(o, r));
  EXPECT_TRUE(r.finished);
  EXPECT_EQ(r.springs, 1);
  EXPECT_EQ(r.panels, 1);
  EXPECT_TRUE(r.differences.empty());
}

// Seeds whose first laizi round has a farmer answer a soft bomb (three of a
// level and a wild card standing for the fourth) while the wild level's
// reveal still runs: the client must answer it with a bigger bomb or pass.
constexpr unsigned kSoftBombSeeds[] = {13, 16, 39, 50};
TEST(RoundCheckLaiziTest, ASoftBombIsAnsweredOnlyWithWhatTheServerTakes) {
  for (unsigned seed : kSoftBombSeeds) {
    RoundCheckOptions o;
    o.table = TableKind::kLaizi;
    o.seed = seed;
    const RoundCheckResult r = RoundCheck::runInChild(o);
    SCOPED_TRACE(describe(o, r));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.refusals, 0);
    EXPECT_TRUE(r.differences.empty());
  }
}

// A four-player session whose action numbers skip one after the play-th play.
RoundCheckOptions fourWithAGap(unsigned seed, int play, bool trustee) {
  RoundCheckOptions o;
  o.table = TableKind::kFour;
  o.trustee = trustee;
  o.seed = seed;
  o.faults = {ServerFault::kActionGap};
  o.faultPlay = play;
  o.clientBeans = kFourBeans;
  return o;
}

// A four-player deal whose gap in the action numbers comes at the 11th play:
// the table drops that notice, reconnects within the frame and reads the
// round from the snapshot; the check counts the reconnect and waits for the
// snapshot before it compares.
TEST(RoundCheckFourTest, ANoticeDroppedForAGapIsReadFromTheSnapshot) {
  const RoundCheckOptions o = fourWithAGap(15900, 11, false);
  const RoundCheckResult r = RoundCheck::runInChild(o);
  SCOPED_TRACE(describe(o, r));
  EXPECT_TRUE(r.finished);
  EXPECT_TRUE(r.differences.empty());
  EXPECT_EQ(r.reconnects, 1);
  EXPECT_EQ(r.refusals, 0);
}

// Deals where more notices follow the one after the gap in the same frame:
// the table drops them with it and reads them from the snapshot, never on
// top of the play it missed.
struct GapDeal {
  unsigned seed;
  int play;
};
constexpr GapDeal kGapsWithNoticesBehind[] = {{31738, 9}, {23819, 4}};
TEST(RoundCheckFourTest, NoticesBehindAGapAreReadFromTheSnapshot) {
  for (const GapDeal& g : kGapsWithNoticesBehind) {
    for (bool trustee : {false, true}) {
      const RoundCheckOptions o = fourWithAGap(g.seed, g.play, trustee);
      const RoundCheckResult r = RoundCheck::runInChild(o);
      SCOPED_TRACE(describe(o, r) + (trustee ? " (trustee)" : " (hint)"));
      EXPECT_TRUE(r.finished);
      EXPECT_TRUE(r.differences.empty());
      EXPECT_EQ(r.reconnects, 1);
      EXPECT_LE(r.refusals, r.reconnects);
    }
  }
}

// A deal whose gap comes right after the notice that hands the client its
// turn: the client's answer echoes that notice and is taken, the numbers
// the server skipped after it notwithstanding.
TEST(RoundCheckFourTest, ATurnHandedOverBeforeAGapIsTheClients) {
  for (bool trustee : {false, true}) {
    const RoundCheckOptions o = fourWithAGap(440, 6, trustee);
    const RoundCheckResult r = RoundCheck::runInChild(o);
    SCOPED_TRACE(describe(o, r) + (trustee ? " (trustee)" : " (hint)"));
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.differences.empty());
    EXPECT_EQ(r.refusals, 0);
  }
}

// A player with no beans, whom no room seats, taps quick start again and
// again: the session stops once a round's bound passes with no round
// finished, saying what it waited for, instead of idling to the bound of
// all its rounds.
TEST(RoundCheckStuckTest, ASessionWithNoRoundFinishingStopsAfterARoundsBound) {
  RoundCheckOptions o;
  o.rounds = 3;
  o.clientBeans = 0;
  const RoundCheckResult r = RoundCheck::runInChild(o);
  SCOPED_TRACE(describe(o, r));
  EXPECT_FALSE(r.finished);
  EXPECT_EQ(r.rounds, 0);
  EXPECT_LE(r.seconds, RoundCheck::kStartSeconds + RoundCheck::kRoundSeconds + 1);
  EXPECT_NE(r.waitingFor.find("no round finished"), std::string::npos);
}

// Four-player sessions that lose every bean in the first round (room 91's
// stakes), then drop between rounds: the player leaves with the
// subsidy, quick starts from the hall and plays the second round.
struct BankruptSession {
  unsigned seed;
  int faultPlay;
};
constexpr BankruptSession kBankruptSessions[] = {{15900, 11}, {23819, 4}};
TEST(RoundCheckFourTest, APlayerWhoLosesEveryBeanTakesTheSubsidyAndPlaysOn) {
  for (const BankruptSession& b : kBankruptSessions) {
    RoundCheckOptions o;
    o.table = TableKind::kFour;
    o.seed = b.seed;
    o.clientBeans = kFourBeans;
    o.faults = {ServerFault::kDropThenOutage};
    o.faultPlay = b.faultPlay;
    o.rounds = 2;
    const RoundCheckResult r = RoundCheck::runInChild(o);
    SCOPED_TRACE(describe(o, r));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.rounds, 2);
    EXPECT_EQ(r.panels, 2);
    EXPECT_TRUE(r.differences.empty());
  }
}

std::vector<SessionCase> allCases() {
  std::vector<SessionCase> out;
  for (TableKind table : {TableKind::kClassic, TableKind::kLaizi, TableKind::kFour})
    for (bool trustee : {false, true}) {
      out.push_back({table, trustee, ServerFault::kNone});
      for (ServerFault fault : check::kAllFaults) out.push_back({table, trustee, fault});
    }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Sessions, RoundCheckTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<SessionCase>& info) { return caseName(info.param); });

}  // namespace
