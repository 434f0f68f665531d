/*
 * Runs a scripted client against the fake table server and compares what the client decoded with
 * what the server's own table object holds. A test usually calls start with a kind and a seed,
 * sets how the client behaves, calls enter for a room, and then lets run step frames until a
 * condition holds or the seconds given are used up. State is checked on both sides: client has the
 * messages as received, table() the server's truth. Other tests put a HallResponder in front of
 * the tables, fire cues that disturb the link, or send malformed actions. Tests that play several
 * rounds call TearDown between them, so results must be copied out or checked before that.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <string>

#include "engine/core/NotificationCenter.h"
#include "net/DataXCmdObject.h"
#include "net/GameMsgSender.h"
#include "net/proto/HallRecords.h"
#include "net/proto/OGameMsgs.h"
#include "net/proto/TableRecords.h"
#include "rules/four/ActionInfo.h"
#include "tests/tools/fakeserver/TablesFixture.h"
#include "tools/fakeserver/FourTable.h"
#include "tools/fakeserver/ThreeRules.h"
#include "tools/fakeserver/ThreeTable.h"

namespace tabletest {
namespace {

using fake::TableKind;

// Adds two ways of driving a round to the shared fixture: playOut carries it through lost links,
// and sitAfter halts the client at a chosen point so that the table can be examined while it
// waits.
class TableServerTest : public TablesFixture {
 protected:
  // Replaces the fixture's SetUp without starting a server, so a test has to call start before it
  // touches client or server. The rule tables are built here, ahead of the first play that is
  // judged.
  void SetUp() override { fake::ThreeRules::ensureTables(); }

  // Plays to the game over; whenever the link is lost the client
  // reconnects, once a second, as the table does.
  bool playOut(double seconds = kRoundSeconds) {
    // Starts at a full second so that the first frame that finds the link lost tries at once;
    // later tries wait until another second of frames has been added up.
    double sinceTry = 1;
    // The lambda keeps sinceTry by reference across frames, which is sound because run finishes
    // before playOut returns.
    return run([&] {
      // An attempt still under way is left alone. Without the kConnecting check a slow connection
      // would be replaced by a new one a second later and might never complete.
      if (!client->connected() && client->bean().state() != NetBean::kConnecting) {
        sinceTry += kFrameSeconds;
        if (sinceTry >= 1) {
          sinceTry = 0;
          // Counts attempts, not successes: while a server is down this can rise several times
          // before one connection holds. Tests therefore compare it with zero or a lower bound.
          ++reconnects;
          client->reconnect(server->port());
        }
      }
      // The reconnecting goes on in the background of the wait; only the game over ends it early.
      // A false result means the seconds ran out first.
      return client->gameOver;
    }, seconds);
  }
  // The client sits still at its next play turn after `after` plays.
  void sitAfter(size_t after) {
    // Cleared so that a wait on sitting cannot be met by an earlier halt. The hook is stored on
    // the client, so sitAfter must follow start.
    sitting = false;
    // Returning false hands the turn to the plain player, returning true claims that the turn was
    // dealt with although nothing was sent. plays holds the passes and the plays of the other
    // seats too, so sitAfter(4) stops at the client's first play turn with at least four entries
    // seen, not after four plays of its own. after is captured by value because the hook outlives
    // this call.
    client->playTurn = [this, after](TableClient& c) {
      if (c.plays.size() < after) return false;
      sitting = true;
      return true;
    };
  }
  // Not reset by playOut, so it adds up over repeated calls within one test.
  int reconnects = 0;
  bool sitting = false;
};

// Plays seed 21 twice and seed 22 once. The same seed must give the same plays and the same bean
// change; another seed must give different plays.
TEST_F(TableServerTest, ASeedReplaysTheSameRound) {
  auto playRound = [&](uint64_t seed) {
    start(TableKind::Laizi, seed);
    enter(kLaiziRoom);
    // EXPECT rather than ASSERT: the lambda returns a value, and gtest's fatal assertions only
    // compile in functions that return void.
    EXPECT_TRUE(run([&] { return client->gameOver; }));
    std::vector<std::pair<int, Cards>> plays;
    for (auto& p : client->plays) plays.emplace_back(p.chair, p.cards);
    // make_pair copies both the plays and the bean change, so the result no longer depends on the
    // client when TearDown runs on the next line.
    auto out = std::make_pair(plays, client->end.players.front().value391);
    // gtest calls TearDown once more when the test ends, so it has to bear being called again
    // after a round was already taken down.
    TearDown();
    return out;
  };
  auto first = playRound(21);
  auto again = playRound(21);
  auto other = playRound(22);
  EXPECT_EQ(first, again);
  // Only the plays are compared here. Two different rounds may well end with the same bean change,
  // so that number would not tell the seeds apart.
  EXPECT_NE(first.first, other.first);
}

// Halts the client at its own turn, asks for a snapshot over the live link and compares it field
// by field with the table. Nothing moves in the meantime because the table is waiting for this
// client.
TEST_F(TableServerTest, SnapshotOfAThreePlayerRoundEqualsTheServerState) {
  for (TableKind kind : {TableKind::Classic, TableKind::Laizi}) {
    SCOPED_TRACE(kind == TableKind::Laizi ? "laizi" : "classic");
    start(kind, 31);
    sitAfter(4);
    enter(roomOf(kind));
    ASSERT_TRUE(run([&] { return sitting; }));
    // The link is still up; this request alone makes the server send the snapshot, so no reconnect
    // is needed to test its content.
    SocketSend::instance().exeReconnectGame(1, roomOf(kind));
    ASSERT_TRUE(run([&] { return client->snapshots == 1; }, 2));
    // table() hands back the common base, while laiziLevel and bottom are read from the
    // three-player table. The cast also proves that the room made the right kind of table.
    auto* t = dynamic_cast<fake::ThreeTable*>(table());
    ASSERT_NE(t, nullptr);

    OMsgSCReplayMsg m;
    // The chair is given to the record before decode, not read from it, so it has to be set first.
    m.ownChair = static_cast<int8_t>(client->ownChair);
    OGameMsgBuffer in(client->snapshotPayload.data(), static_cast<int>(client->snapshotPayload.size()));
    ASSERT_TRUE(m.decode(in));
    EXPECT_EQ(m.turnChair, t->turnChair());
    EXPECT_EQ(m.turnChair, t->clientChair());
    // 2 is the value while cards are being played; the bidding test below expects 1 from the same
    // field.
    EXPECT_EQ(m.gameState, 2);
    EXPECT_EQ(m.lordChair, t->lordChair());
    EXPECT_EQ(m.totalMultiple, t->totalMultiple());
    EXPECT_EQ(m.laiziRank, t->laiziLevel());
    // The server marks an empty table with a negative chair, the snapshot names the chair to play
    // instead. With no standing play and chair 1 to move, the server holds -1 and the message says
    // 1.
    EXPECT_EQ(m.standingChair, t->standingChair() < 0 ? t->turnChair() : t->standingChair());
    EXPECT_EQ(Cards(m.bottomCards, m.bottomCards + 3), t->bottom());
    // Compared as sequences, so the order of the hand has to match as well as the cards. handCount
    // limits the copy to the filled part of the array.
    EXPECT_EQ(Cards(m.hand, m.hand + m.handCount), t->hand(t->clientChair()));
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(m.seats[c].chair, c);
      EXPECT_EQ(m.seats[c].cardsLeft, t->hand(c).size());
      EXPECT_EQ(m.trustee[c], t->trustee(c));
    }
    // With nothing standing the chair is negative and would index before the start of seats and
    // substitutes.
    if (t->standingChair() >= 0) {
      const auto& stand = m.seats[t->standingChair()];
      EXPECT_EQ(Cards(stand.lastCards, stand.lastCards + stand.lastCount), t->standingPlay().cards);
      const auto& subs = m.substitutes[t->standingChair()];
      EXPECT_EQ(std::vector<int>(subs.ranks, subs.ranks + subs.count), t->standingPlay().substitutes);
    }
    // The round goes on from the snapshot.
    client->playTurn = nullptr;
    // The hook already claimed this turn without sending anything, so clearing it is not enough:
    // the waiting play is sent by hand, and the plain player takes the turns after it.
    client->playHint();
    EXPECT_TRUE(run([&] { return client->gameOver; }));
    EXPECT_EQ(client->refusals, 0);
    TearDown();
  }
}

// Checks the counter at two moments: straight after the deal it covers the full 54 cards, and
// after a snapshot it must agree with what is still in the three hands.
TEST_F(TableServerTest, TheCardCounterFollowsTheDealAndEverySnapshot) {
  start(TableKind::Classic, 34);
  sitAfter(5);
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->deals == 1 && !client->cardCounts.empty(); }, 5));
  EXPECT_EQ(std::accumulate(client->cardCounts.begin(), client->cardCounts.end(), 0), 54);
  // Counts are kept per level starting at 1, so a level's count lies one index below it. The big
  // joker exists once in a 54-card deck.
  EXPECT_EQ(client->cardCounts[kLevelBigJoker - 1], 1);
  ASSERT_TRUE(run([&] { return sitting; }));
  SocketSend::instance().exeReconnectGame(1, kClassicRoom);
  ASSERT_TRUE(run([&] { return client->snapshots == 1; }, 2));
  // The condition never holds on purpose: this just keeps frames going for a fifth of a second, so
  // that a counter message following the snapshot is received before the comparison.
  run([&] { return false; }, 0.2);
  EXPECT_EQ(client->cardCounts, table()->remainingCounts());
  // The counter includes the client's own cards. By a play turn the bottom has gone to the
  // landlord, so the three hands together are the cards not yet played.
  int left = 0;
  for (int c = 0; c < 3; ++c) left += static_cast<int>(table()->hand(c).size());
  EXPECT_EQ(std::accumulate(client->cardCounts.begin(), client->cardCounts.end(), 0), left);
}

// Two cues are set, one for the second play and one far beyond the point where the test stops. The
// first must skip one action number and then be dropped, the second must remain.
TEST_F(TableServerTest, SkippedActionNumbersLeaveAGapOnCue) {
  start(TableKind::Four, 35);
  server->addCue({"play", 2, nlohmann::json::parse(R"([{"skipActionNumbers": 1}])")});
  server->addCue({"play", 99, nlohmann::json::parse(R"([{"skipActionNumbers": 1}])")});
  enter(kFourRoom);
  // Waiting for a third play makes sure that numbered messages arrive after the cue, since a gap
  // only shows between two received numbers.
  ASSERT_TRUE(run([&] { return client->plays.size() >= 3; }));
  // The fired cue is gone; the one still to come is kept.
  EXPECT_EQ(server->cueCount(), 1u);
  int gaps = 0;
  // Looks at neighbouring numbers: 5, 6, 8 gives steps of 1 and 2 and so one gap. A step of 0 or
  // less, or of 3 and more, fails at once. Starting at 1 keeps the i - 1 index valid.
  for (size_t i = 1; i < client->actionNumbers.size(); ++i) {
    int64_t step = client->actionNumbers[i] - client->actionNumbers[i - 1];
    EXPECT_TRUE(step == 1 || step == 2) << step;
    gaps += step == 2;
  }
  EXPECT_EQ(gaps, 1);
}

// With answers off the client lets its bidding turn stand, which leaves time to ask for a snapshot
// in that phase.
TEST_F(TableServerTest, SnapshotWhileBiddingShowsTheBiddingStage) {
  start(TableKind::Classic, 32);
  client->answers = false;
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] {
    // table() is tested first because there is no table until the client has been seated, and the
    // condition already runs in the frames before that.
    return table() && table()->phase() == fake::Table::Phase::Bidding && table()->turnChair() == table()->clientChair();
  }));
  SocketSend::instance().exeReconnectGame(1, kClassicRoom);
  ASSERT_TRUE(run([&] { return client->snapshots == 1; }, 2));
  auto* t = dynamic_cast<fake::ThreeTable*>(table());
  OMsgSCReplayMsg m;
  m.ownChair = static_cast<int8_t>(client->ownChair);
  OGameMsgBuffer in(client->snapshotPayload.data(), static_cast<int>(client->snapshotPayload.size()));
  ASSERT_TRUE(m.decode(in));
  EXPECT_EQ(m.gameState, 1);
  EXPECT_EQ(m.turnChair, t->clientChair());
  // The stage depends on whether somebody has bid: level 0 gives 3, a higher level gives 4. The
  // bots ahead of the client decide which one this seed reaches, so both are allowed for.
  EXPECT_EQ(m.biddingStage, t->bidLevel() == 0 ? 3 : 4);
  // Parentheses matter here: Cards(3, 0) is three zeros, while braces would make the two cards 3
  // and 0.
  EXPECT_EQ(Cards(m.bottomCards, m.bottomCards + 3), Cards(3, 0)) << "the bottom stays hidden";
  EXPECT_EQ(Cards(m.hand, m.hand + m.handCount), t->hand(t->clientChair()));
}

// The four-player counterpart: the payload is decoded as a DeskInfo, which names players by user
// id, so the table's chairs are turned into ids before comparing.
TEST_F(TableServerTest, SnapshotOfAFourPlayerRoundEqualsTheServerState) {
  start(TableKind::Four, 33);
  sitAfter(6);
  enter(kFourRoom);
  ASSERT_TRUE(run([&] { return sitting; }));
  SocketSend::instance().exeReconnectGame(1, kFourRoom);
  ASSERT_TRUE(run([&] { return client->snapshots == 1; }, 2));
  auto* t = dynamic_cast<fake::FourTable*>(table());
  ASSERT_NE(t, nullptr);
  tarvu_ddz::DeskInfo desk;
  ASSERT_TRUE(desk.decode(client->snapshotPayload.data(), static_cast<int>(client->snapshotPayload.size())));
  EXPECT_EQ(desk.stage, 3);
  EXPECT_EQ(desk.lordId, t->player(t->lordChair()).userId);
  EXPECT_EQ(desk.currentPlayerId, kClientId);
  // 0 stands for no play to beat. That holds when nothing has been played in the trick, and also
  // when the standing play is the client's own because the others passed and the turn came back.
  EXPECT_EQ(desk.lastPlayerId,
            t->standingChair() < 0 || t->standingChair() == t->clientChair() ? 0 : t->player(t->standingChair()).userId);
  EXPECT_EQ(desk.multiple, t->totalMultiple());
  EXPECT_EQ(desk.bottomCards, t->bottom());
  ASSERT_EQ(desk.players.size(), 4u);
  int remaining = 0;
  for (int c = 0; c < 4; ++c) {
    const auto& p = desk.players[static_cast<size_t>(c)];
    EXPECT_EQ(p.playerId, t->player(c).userId);
    EXPECT_EQ(p.cardsLeft, static_cast<int>(t->hand(c).size()));
    EXPECT_EQ(p.trustee, t->trustee(c));
    // Only the client's own cards are compared; for the other seats the test relies on the number
    // of cards left.
    if (c == t->clientChair()) {
      EXPECT_EQ(p.handCards, t->hand(c));
    }
    remaining += p.cardsLeft;
  }
  // The counter's counts are the cards not played yet.
  int counted = 0;
  // The counter's total and the sum of cardsLeft come from different fields of the same message,
  // so this catches a snapshot that contradicts itself.
  for (int n : desk.cardCounts) counted += n;
  EXPECT_EQ(counted, remaining);
  client->playTurn = nullptr;
  client->playHint();
  EXPECT_TRUE(run([&] { return client->gameOver; }));
}

// Before a landlord is found the ids for landlord and last player must be 0, and the stage must be
// one of the two bidding values rather than the 3 seen during play.
TEST_F(TableServerTest, FourPlayerSnapshotWhileBiddingNamesTheStage) {
  start(TableKind::Four, 36);
  client->answers = false;
  enter(kFourRoom);
  ASSERT_TRUE(run([&] {
    return table() && table()->phase() == fake::Table::Phase::Bidding && table()->turnChair() == table()->clientChair();
  }));
  SocketSend::instance().exeReconnectGame(1, kFourRoom);
  ASSERT_TRUE(run([&] { return client->snapshots == 1; }, 2));
  auto* t = dynamic_cast<fake::FourTable*>(table());
  tarvu_ddz::DeskInfo desk;
  ASSERT_TRUE(desk.decode(client->snapshotPayload.data(), static_cast<int>(client->snapshotPayload.size())));
  EXPECT_EQ(desk.stage, t->stage());
  EXPECT_TRUE(desk.stage == 1 || desk.stage == 2);
  EXPECT_EQ(desk.lordId, 0);
  EXPECT_EQ(desk.lastPlayerId, 0);
  EXPECT_EQ(desk.currentPlayerId, kClientId);
  EXPECT_EQ(desk.players[static_cast<size_t>(t->clientChair())].handCards, t->hand(t->clientChair()));
  EXPECT_EQ(desk.players[static_cast<size_t>(t->clientChair())].clockSeconds, fake::FourTable::kClockSeconds);
}

// Stops at the client's first play turn, sends plays that must be refused, and shows that neither
// the hand, the turn nor the list of plays moved. A legal action afterwards must still be taken,
// which proves the refusals did not use up the turn.
TEST_F(TableServerTest, IllegalPlaysAreRefusedAndTheTurnStays) {
  for (TableKind kind : {TableKind::Classic, TableKind::Four}) {
    SCOPED_TRACE(kind == TableKind::Four ? "four" : "classic");
    start(kind, 41);
    sitAfter(0);
    enter(roomOf(kind));
    ASSERT_TRUE(run([&] { return sitting; }));
    fake::Table* t = table();
    const size_t played = t->plays().size();
    // A copy, not a reference, so that the later comparison with the table's hand would notice a
    // card that was taken away.
    const Cards hand = t->hand(t->clientChair());
    // A card the hand does not hold.
    CardSeq missing = 0;
    // Card codes run from 1 to 54, which leaves 0 free to mean none found yet. The loop ends at
    // the first code the hand lacks.
    for (CardSeq c = 1; c <= 54 && !missing; ++c)
      if (std::find(hand.begin(), hand.end(), c) == hand.end()) missing = c;
    client->playCards({missing});
    // Two cards of different levels are no play.
    Cards odd;
    for (CardSeq c : hand) {
      bool joker = c == kSmallJokerSeq || c == kBigJokerSeq;
      // Takes the first card that is not a joker and then the first one of another level: from 3 3
      // 5 it picks 3 and 5. Jokers are left out because two of them together are a legal play.
      if (!joker && (odd.empty() || (odd.size() == 1 && seqToLevel(c) != seqToLevel(odd[0])))) odd.push_back(c);
    }
    ASSERT_EQ(odd.size(), 2u);
    client->playCards(odd);
    // Both bad plays are sent before waiting, so the count has to reach 2; a single refusal would
    // mean that one of them was accepted or ignored.
    ASSERT_TRUE(run([&] { return client->refusals == 2; }, 2));
    EXPECT_EQ(t->plays().size(), played);
    EXPECT_EQ(t->turnChair(), t->clientChair());
    EXPECT_EQ(t->hand(t->clientChair()), hand);
    // Which branch runs depends on the seed: the client leads if it is the landlord or the others
    // passed. Both end with one accepted action, which the wait below counts.
    if (!client->leading) {
      // A legal pass is taken.
      client->pass();
    } else {
      // A pass while leading is refused too.
      client->pass();
      ASSERT_TRUE(run([&] { return client->refusals == 3; }, 2));
      client->playHint();
    }
    ASSERT_TRUE(run([&] { return t->plays().size() == played + 1; }, 2));
    client->playTurn = nullptr;
    EXPECT_TRUE(run([&] { return client->gameOver; }));
    TearDown();
  }
}

// A four-player action sent before the client was told of the turn it
// would land in (the server played the seat's last turn itself, the
// client's own answer for it came late) is refused: the action number it
// echoes is older than the notice that started the turn. The same action
// echoing that notice is taken.
TEST_F(TableServerTest, AFourPlayerActionForAnEarlierTurnIsRefused) {
  // Sits at the first turn that comes after at least one play, so that an action number from
  // before the turn exists to be echoed.
  start(TableKind::Four, 43);
  sitAfter(1);
  enter(kFourRoom);
  ASSERT_TRUE(run([&] { return sitting; }));
  fake::Table* t = table();
  ASSERT_EQ(t->turnChair(), t->clientChair());
  const size_t played = t->plays().size();
  // Read while the table waits for the client, so this is the number of the notice that opened the
  // turn. One less, as sent below, belongs to an earlier moment.
  const int64_t told = t->actionNumber();
  GameMsgSender& sender = GameMsgSender::instance();
  sender.setGameActionNum(told - 1);
  client->playHint();
  ASSERT_TRUE(run([&] { return client->refusals == 1; }, 2));
  EXPECT_EQ(t->plays().size(), played);
  EXPECT_EQ(t->turnChair(), t->clientChair());
  // Only the echoed number changes between the two attempts; the hand and the standing play are
  // the same, so the number alone decides whether the hint is refused.
  sender.setGameActionNum(told);
  client->playHint();
  ASSERT_TRUE(run([&] { return t->plays().size() == played + 1; }, 2));
  // Still 1, so the second attempt went through without adding a refusal.
  EXPECT_EQ(client->refusals, 1);
  client->playTurn = nullptr;
  EXPECT_TRUE(run([&] { return client->gameOver; }));
}

// Follows the trustee switch through its changes: on by time-out, off and on again by request, and
// then a whole round played by the server. Each notice is a pair of chair and state, where 1 is on
// and 0 is off.
TEST_F(TableServerTest, AnIdleClientTimesOutIntoTrusteeAndTheServerPlaysForIt) {
  start(TableKind::Classic, 51);
  client->answers = false;
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->deals == 1; }, 5));
  fake::Table* t = table();
  const int me = t->clientChair();
  // Nothing for a turn and its grace: the server answers and says trustee.
  ASSERT_TRUE(run([&] { return !client->trusteeNotices.empty(); }, 200));
  EXPECT_EQ(client->trusteeNotices.front(), std::make_pair(me, 1));
  EXPECT_EQ(t->trustee(me), 1);
  // Off from the client, on again from it.
  GameMsgSender::instance().sendTrustee(0);
  ASSERT_TRUE(run([&] { return client->trusteeNotices.size() == 2; }, 2));
  EXPECT_EQ(client->trusteeNotices.back(), std::make_pair(me, 0));
  GameMsgSender::instance().sendTrustee(1);
  ASSERT_TRUE(run([&] { return client->trusteeNotices.size() == 3; }, 2));
  EXPECT_EQ(client->trusteeNotices.back(), std::make_pair(me, 1));
  // In trustee the server plays the whole round for the client's seat.
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  // The server may pass for an idle seat only when there is something to beat. An entry without
  // cards is a pass, so it must not be marked as a lead.
  for (const auto& p : t->plays()) {
    if (p.cards.empty()) {
      EXPECT_FALSE(p.lead);
    }
  }
  // The table resets itself with trustee off after the round: nothing to
  // switch, nothing refused.
  const size_t notices = client->trusteeNotices.size();
  // Both counters are noted before the extra request, so the checks at the end compare against
  // this point rather than assuming a fixed number.
  const int refusals = client->refusals;
  GameMsgSender::instance().sendTrustee(0);
  ASSERT_TRUE(run([&] { return server->count("GameActionReq") > 0 && t->refusedActions().empty(); }, 1));
  // Gives an unwanted notice or refusal a second to arrive; checking straight away could pass
  // merely because it was still on its way.
  run([] { return false; }, 1);
  EXPECT_EQ(client->refusals, refusals);
  EXPECT_EQ(client->trusteeNotices.size(), notices);
}

// A turn's clock runs from the turn's start: trustee-off, however often,
// never restarts it, and trustee-on ends it a grace later at the most.
TEST_F(TableServerTest, TheTurnClockRunsFromTheTurnsStartWhateverTheClientSends) {
  // Each pass of the loop measures one turn: with off it repeats the request every two seconds,
  // with on it sends a single one.
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "trustee on" : "trustee off");
    TearDown();
    // The sink is set again because TearDown has just run. setLogSink's result goes into
    // previousLog so that the earlier sink is not lost.
    previousLog = eng::setLogSink([](const std::string&) {});
    start(TableKind::Classic, 52);
    client->answers = false;
    enter(kClassicRoom);
    ASSERT_TRUE(run([&] { return client->deals == 1; }, 5));
    fake::Table* t = table();
    const int me = t->clientChair();
    ASSERT_TRUE(run([&] { return t->turnChair() == me; }, 60));
    // Taken in the frame in which the turn is first seen to be the client's, and read from the
    // server's clock, the same one used for the end of the measurement.
    const int64_t started = server->now();
    const fake::TableConfig& c = t->config();
    double sinceSend = 0;
    int sent = 0;
    ASSERT_TRUE(run([&] {
      sinceSend += kFrameSeconds;
      // Two seconds of frames must pass before the first request, so even the single trustee-on
      // arrives inside a running turn and not at its start.
      if (sinceSend >= 2 && (!on || sent == 0)) {
        sinceSend = 0;
        ++sent;
        GameMsgSender::instance().sendTrustee(on ? 1 : 0);
      }
      return t->turnChair() != me;
    }, 60));
    const int64_t took = server->now() - started;
    // Trustee-on is sent 2000 ms into the turn and may then take one grace; trustee-off must leave
    // the normal turn plus grace. With a grace of 1000 ms the first limit would be 3000 ms. The
    // 200 ms added below allow for frame steps and delivery.
    const int64_t bound = on ? 2000 + c.graceMs : c.turnMs + c.graceMs;
    EXPECT_LE(took, bound + 200);
    // Without a request actually sent the time limit would prove nothing about what requests do to
    // the clock.
    EXPECT_GE(sent, 1);
  }
}

// A four-player turn that began in trustee (the seat timed out before, or
// the client was away) and that the client takes back with trustee-off gets
// the whole turn from its start, as the snapshot's seconds left promise: the
// server does not answer it a grace after its start.
TEST_F(TableServerTest, AFourPlayerTurnTakenBackFromTrusteeRunsItsWholeClock) {
  // The client never answers, so its seat falls into trustee by itself. The test then needs a
  // later turn that starts in that state, because a turn already running when trustee came on
  // would not show the rule.
  start(TableKind::Four, 56);
  client->answers = false;
  enter(kFourRoom);
  ASSERT_TRUE(run([&] { return client->deals == 1; }, 5));
  fake::Table* t = table();
  const int me = t->clientChair();
  ASSERT_TRUE(run([&] { return t->trustee(me) == 1; }, 200));
  // The next turn of the seat begins in trustee.
  ASSERT_TRUE(run([&] { return t->turnChair() != me; }, 60));
  // The round could finish before the seat's turn comes round again. That also ends the wait, and
  // the check after it tells the two outcomes apart.
  ASSERT_TRUE(run([&] { return t->turnChair() == me || !t->roundRunning(); }, 60));
  ASSERT_TRUE(t->roundRunning());
  const int64_t started = server->now();
  GameMsgSender::instance().sendTrustee4P(false);
  ASSERT_TRUE(run([&] { return t->trustee(me) == 0; }, 2));
  ASSERT_TRUE(run([&] { return t->turnChair() != me; }, 60));
  const fake::TableConfig& c = t->config();
  // The lower bound is the heart of the test: an answer after only a grace would come far too
  // early. The upper bound shows that the clock does still run out.
  EXPECT_GE(server->now() - started, c.turnMs);
  EXPECT_LE(server->now() - started, c.turnMs + c.graceMs + 200);
}

// Fewer beans than a room's minimum: quick start and room entry are refused
// as a server refuses them, by the tables and by the hall they guard, and
// another round at the same table is refused too.
TEST_F(TableServerTest, ARoomBelowItsMinimumIsRefused) {
  fake::TableServerConfig c = tablesConfig(53);
  // Only one room is raised, and by a single bean over what the client has, so this tests the edge
  // of the rule. The other rooms still admit the client for the second half.
  for (fake::RoomConfig& r : c.rooms)
    if (r.roomId == kOtherClassicRoom) r.minBeans = kClientBeans + 1;
  start(TableKind::Classic, 53, &c);
  int quickResult = 0, quickRoom = 0, enterResult = 0;
  int64_t enterBeans = 0;
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  nc.addObserver(this, [&](void* o) {
    IDataX* r = static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax();
    // Record fields have negative keys that are looked up as unsigned 16-bit values, so the cast
    // wraps them: -198 becomes 65338 and -298 becomes 65238.
    r->GetInt(static_cast<unsigned short>(-198), quickResult);
    r->GetInt(static_cast<unsigned short>(-298), quickRoom);
  }, "s72");
  nc.addObserver(this, [&](void* o) {
    IDataX* r = static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax();
    r->GetInt(static_cast<unsigned short>(-198), enterResult);
    r->GetInt64(static_cast<unsigned short>(-373), enterBeans);
  }, "EnterRoomResp");
  SocketSend::instance().doQuickStart(1, 0, kOtherClassicRoom);
  ASSERT_TRUE(run([&] { return server->count("c72") == 1; }, 2));
  // The count above shows only that the server received the request. This second lets the answer
  // travel back before the results are read.
  run([] { return false; }, 1);
  EXPECT_NE(quickResult, 0);
  // Starts at 0 and has to stay there: a refused quick start must not name a room to enter.
  EXPECT_EQ(quickRoom, 0);
  enter(kOtherClassicRoom);
  ASSERT_TRUE(run([&] { return enterResult != 0; }, 2));
  EXPECT_EQ(enterResult, -2);
  EXPECT_EQ(enterBeans, kClientBeans);
  EXPECT_EQ(table(), nullptr);

  // Seated where the beans fit, then the room's minimum rises above them.
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  // Changes the local configuration and then hands it over whole through setConfig. The client
  // keeps its seat from the finished round, so only the next round is affected.
  for (fake::RoomConfig& r : c.rooms) r.minBeans = 1000000000;
  server->setConfig(c);
  SocketSend::instance().exePlayAgain(1, kClassicRoom);
  ASSERT_TRUE(run([&] { return client->assignFailures == 1; }, 2));
  // The table itself is still there after the refusal; what must not happen is that a round starts
  // on it.
  EXPECT_FALSE(table()->roundRunning());

  // The observers write to local variables of this test, so they are taken off before those
  // variables go out of scope.
  nc.removeAllObservers(this);
}

// The hall's quick start and room entry, guarded by the beans the tables
// know: a room above them is refused, one within them seats the player.
TEST_F(TableServerTest, TheHallRefusesARoomBelowItsMinimumByTheTablesBeans) {
  // Starting with an empty configuration keeps the tables without rooms until the hall's list has
  // been turned into theirs further down.
  fake::TableServerConfig none;
  start(TableKind::Classic, 54, &none);
  fake::HallResponder hall;
  // The hall keeps answering requests but leaves the seating to the table server; otherwise both
  // would try to seat the client.
  hall.seat = false;
  // The last number of an entry is the room's minimum: room 1 admits anybody, room 2 asks for one
  // bean more than the client has.
  hall.rooms = {{fake::HallResponder::kClassic, {{1, 50, 10, 0}, {2, 100, 10, kClientBeans + 1}}}};
  hall.install(*server);
  fake::TableServerConfig c = tablesConfig(54);
  c.rooms = fake::TableServer::roomsOf(hall);
  // Quick start and room entry are switched off on the tables' side so that the hall is the one to
  // answer them, while guardRooms lets it go by the beans the tables know.
  c.quickStart = false;
  c.answerEnterRoom = false;
  server->setConfig(c);
  server->guardRooms(hall);
  std::vector<std::pair<int, int>> quick;  // result, room
  std::vector<std::pair<int, int64_t>> entries;  // result, beans
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  nc.addObserver(this, [&](void* o) {
    IDataX* r = static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax();
    // The default -99 is not an expected result, so a reply that lacks the field cannot be
    // mistaken for a success, which is 0.
    int result = -99, room = 0;
    r->GetInt(static_cast<unsigned short>(-198), result);
    r->GetInt(static_cast<unsigned short>(-298), room);
    quick.emplace_back(result, room);
  }, "s72");
  nc.addObserver(this, [&](void* o) {
    IDataX* r = static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax();
    int result = -99;
    int64_t beans = -1;
    r->GetInt(static_cast<unsigned short>(-198), result);
    r->GetInt64(static_cast<unsigned short>(-373), beans);
    entries.emplace_back(result, beans);
  }, "EnterRoomResp");
  SocketSend::instance().doQuickStart(1, fake::HallResponder::kClassic, 2);
  enter(2);
  ASSERT_TRUE(run([&] { return quick.size() == 1 && entries.size() == 1; }, 2));
  EXPECT_NE(quick[0].first, 0);
  EXPECT_EQ(entries[0], std::make_pair(-2, kClientBeans));
  EXPECT_EQ(table(), nullptr);
  SocketSend::instance().doQuickStart(1, fake::HallResponder::kClassic, 1);
  ASSERT_TRUE(run([&] { return quick.size() == 2; }, 2));
  EXPECT_EQ(quick[1], std::make_pair(0, 1));
  enter(1);
  ASSERT_TRUE(run([&] { return client->deals == 1; }, 5));
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[1].first, 0);
  nc.removeAllObservers(this);
}

// A bankrupt player's subsidy is the player's on the server too: the room
// that refused him before it seats him once it is granted.
TEST_F(TableServerTest, TheSubsidyIsCreditedToTheBeansTheRoomsGoBy) {
  fake::TableServerConfig none;
  start(TableKind::Four, 55, &none);
  fake::HallResponder hall;
  hall.seat = false;
  hall.rooms = {{fake::HallResponder::kFour, {{91, 100, 10, 1000}}}};
  hall.install(*server);
  fake::TableServerConfig c = tablesConfig(55);
  c.rooms = fake::TableServer::roomsOf(hall);
  c.clientBeans = 0;
  c.quickStart = false;
  c.answerEnterRoom = false;
  server->setConfig(c);
  server->guardRooms(hall);
  std::vector<int> quick;
  // Negative means no grant has arrived yet, so the wait also ends on a grant of 0 and the
  // comparison after it reports the wrong amount.
  int64_t granted = -1;
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  nc.addObserver(this, [&](void* o) {
    int result = -99;
    static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax()->GetInt(static_cast<unsigned short>(-198), result);
    quick.push_back(result);
  }, "s72");
  nc.addObserver(this, [&](void* o) {
    static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax()->GetInt64(static_cast<unsigned short>(-373), granted);
  }, "s95");
  SocketSend::instance().doQuickStart(1, fake::HallResponder::kFour, -1);
  ASSERT_TRUE(run([&] { return quick.size() == 1; }, 2));
  EXPECT_NE(quick[0], 0);
  SocketSend::instance().getBankruptSubsidy(1);
  ASSERT_TRUE(run([&] { return granted >= 0; }, 2));
  EXPECT_EQ(granted, hall.subsidyBeans);
  // The client began with nothing, so its balance must equal the subsidy exactly; a grant credited
  // twice would show here.
  EXPECT_EQ(server->beansOf(kClientId), hall.subsidyBeans);
  SocketSend::instance().doQuickStart(1, fake::HallResponder::kFour, -1);
  ASSERT_TRUE(run([&] { return quick.size() == 2; }, 2));
  EXPECT_EQ(quick[1], 0);
  enter(91);
  ASSERT_TRUE(run([&] { return client->deals == 1; }, 5));
  // Checks the balance once more at the table, since the seat has to be filled from the raised
  // amount and not from the 0 in the configuration.
  EXPECT_EQ(table()->clientPlayer().beans, hall.subsidyBeans);
  nc.removeAllObservers(this);
}

// Plays one round, another at the same table, and a third in a different room. Table id, deal
// count and balance show whether a table was kept or newly made.
TEST_F(TableServerTest, PlayAgainKeepsTheTableAndAnotherRoomSeatsAnew) {
  start(TableKind::Classic, 61);
  int quickStarts = 0, quickRoom = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void* o) {
    ++quickStarts;
    static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax()->GetInt(static_cast<unsigned short>(-298), quickRoom);
  }, "s72");
  SocketSend::instance().doQuickStart(1, 0, -1);
  ASSERT_TRUE(run([&] { return quickStarts == 1; }, 2));
  EXPECT_EQ(quickRoom, kClassicRoom);
  enter(quickRoom);
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  const int firstTable = client->tableId;
  // Saved before the next round replaces the end record, so that the second settlement can be
  // checked as this balance plus the second change.
  const int64_t beans = client->end.players.front().beans;

  SocketSend::instance().exePlayAgain(1, kClassicRoom);
  // Both halves are needed: gameOver is still set from the first round, and the wait for the
  // second result would end at once if it had not been cleared by now.
  ASSERT_TRUE(run([&] { return client->tableInfos == 2 && !client->gameOver; }, 5));
  EXPECT_EQ(client->tableId, firstTable);
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  EXPECT_EQ(client->deals, 2);
  EXPECT_EQ(client->end.players.front().beans, beans + client->end.players.front().value391);

  // A play-again request for another room is a room change.
  SocketSend::instance().exePlayAgain(1, kOtherClassicRoom);
  ASSERT_TRUE(run([&] { return client->tableInfos == 3 && client->deals == 3; }, 5));
  EXPECT_EQ(client->roomId, kOtherClassicRoom);
  EXPECT_NE(client->tableId, firstTable);
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  EXPECT_EQ(table()->config().baseScore, 100);

  // An unknown room seats nobody.
  SocketSend::instance().exePlayAgain(1, 999);
  ASSERT_TRUE(run([&] { return client->assignFailures == 1; }, 2));
  EXPECT_EQ(client->tableInfos, 3);
}

// Server-played seats start with one bean: whoever loses the round is left
// with none, and the next round seats a fresh player there instead of one
// who plays for nothing.
TEST_F(TableServerTest, ABrokeServerSeatIsFilledAfreshForTheNextRound) {
  fake::TableServerConfig c = tablesConfig(61);
  c.botBeans = 1;
  // The client's chair is fixed at 0 so that the loops over chairs 1 and 2 cover just the server's
  // seats.
  c.clientChair = 0;
  start(TableKind::Classic, 61, &c);
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  int broke = 0;
  for (int chair = 1; chair < 3; ++chair) broke += table()->player(chair).beans == 0;
  // A check on the setup: if this seed left both server seats with beans, there would be no seat
  // to refill and the rest would prove nothing.
  ASSERT_GT(broke, 0) << "the first round left no server seat without beans";

  SocketSend::instance().exePlayAgain(1, kClassicRoom);
  ASSERT_TRUE(run([&] { return client->deals == 2; }, 5));
  // Read right after the second deal, before the settlement moves beans again.
  for (int chair = 1; chair < 3; ++chair) EXPECT_EQ(table()->player(chair).beans, c.botBeans) << chair;
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  // A change of 0 would mean that somebody played without being able to win or lose a bean.
  for (const auto& line : client->end.players) EXPECT_NE(line.value391, 0) << line.userId;
}

// The client sits still after the deal, which leaves room to show its hand while the offer stands.
// A second request must be refused, and the snapshot must carry both the shown hand and the raised
// multiple.
TEST_F(TableServerTest, ShowingTheHandDoublesTheMultipleOnceBeforeThePlays) {
  start(TableKind::Classic, 91);
  client->answers = false;
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->deals == 1 && client->showOffers == 1; }, 5));
  GameMsgSender::instance().sendBrightCard();
  ASSERT_TRUE(run([&] { return client->showMultiple != 0; }, 2));
  EXPECT_EQ(client->showMultiple, 2);
  EXPECT_EQ(client->multiple, table()->totalMultiple());
  // A doubled multiple is even whatever the bidding made of it, so this holds without knowing the
  // other factors.
  EXPECT_EQ(table()->totalMultiple() % 2, 0);
  GameMsgSender::instance().sendBrightCard();
  ASSERT_TRUE(run([&] { return client->refusals == 1; }, 2));
  SocketSend::instance().exeReconnectGame(1, kClassicRoom);
  ASSERT_TRUE(run([&] { return client->snapshots == 1; }, 2));
  OMsgSCReplayMsg m;
  m.ownChair = static_cast<int8_t>(client->ownChair);
  OGameMsgBuffer in(client->snapshotPayload.data(), static_cast<int>(client->snapshotPayload.size()));
  ASSERT_TRUE(m.decode(in));
  EXPECT_EQ(m.ownShown, 1);
  EXPECT_EQ(m.totalMultiple, table()->totalMultiple());
}

// An answer comes by two ways: the LookBeneathResp record gives the result and the uses left,
// while the table message sets peekFound and the cards. The test reads both.
TEST_F(TableServerTest, PeeksShowTheBottomWhileBiddingAndRunOut) {
  start(TableKind::Classic, 92);
  client->answers = false;
  int answers = 0, result = -9, left = -9;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void* o) {
    OMsgLookBeneathResp r;
    r.decode(static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax());
    ++answers;
    result = r.result;
    left = r.count;
  }, "LookBeneathResp");
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->deals == 1; }, 5));
  auto* t = dynamic_cast<fake::ThreeTable*>(table());
  SocketSend::instance().requestLookBeneath(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->peekFound >= 0; }, 2));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(left, fake::ThreeTable::kSeeBottomUses - 1);
  EXPECT_EQ(client->peekFound, 1);
  EXPECT_EQ(client->peeked, t->bottom());
  // Once the bottom is open the peek finds nothing new.
  ASSERT_TRUE(run([&] { return t->phase() == fake::Table::Phase::Playing; }, 200));
  // Put back to -1, its value for no answer yet; otherwise the next wait would be met by the 1
  // left from the first peek.
  client->peekFound = -1;
  SocketSend::instance().requestLookBeneath(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->peekFound >= 0; }, 2));
  EXPECT_EQ(client->peekFound, 0);
  SocketSend::instance().requestLookBeneath(kClassicRoom);
  SocketSend::instance().requestLookBeneath(kClassicRoom);
  // Two peeks were answered before and two more were just sent, which makes four. result holds the
  // latest answer only, so the check below is about the fourth peek.
  ASSERT_TRUE(run([&] { return answers == 4; }, 2));
  EXPECT_EQ(result, 1) << "no use left";
}

TEST_F(TableServerTest, TheTablesInteractivePropsAreListed) {
  start(TableKind::Classic, 93);
  OMsgGetGamePropResp props;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void* o) {
    props.decode(static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax());
  }, "s71");
  enter(kClassicRoom);
  SocketSend::instance().getGamePropsReq(1);
  ASSERT_TRUE(run([&] { return props.ok; }, 2));
  // The list is ordered by id, so its first and last entries give the range. 4001 to 4013 is 13
  // props, which agrees with the size.
  ASSERT_EQ(props.props.size(), 13u);
  EXPECT_EQ(props.props.begin()->first, 4001);
  EXPECT_EQ(props.props.rbegin()->second.animationId, 4013);
}

// A loser pays at most what it holds, and the winning side gets no more than was really paid. A
// bot with 10 beans facing a stake of 50 changes by -10 and ends at 0.
TEST_F(TableServerTest, NobodyPaysMoreThanTheBeansHeldAndTheChangesStillAddUp) {
  // Server seats with 10 beans against stakes of 50 and more: every bot
  // that pays is capped, whoever wins.
  for (uint64_t seed : {101u, 102u, 103u}) {
    SCOPED_TRACE(seed);
    fake::TableServerConfig c = tablesConfig(seed);
    c.botBeans = 10;
    start(TableKind::Classic, seed, &c);
    enter(kClassicRoom);
    ASSERT_TRUE(run([&] { return client->gameOver; }));
    int sum = 0, capped = 0;
    for (const auto& line : client->end.players) {
      sum += line.value391;
      const int64_t before = line.userId == kClientId ? kClientBeans : 10;
      EXPECT_GE(line.beans, 0);
      EXPECT_EQ(line.beans, before + line.value391);
      // These two marks belong to a player whose payment was cut to its balance; 5 is the
      // landlord's, as in the round test, which counts 1 and 5 as landlords.
      if (line.marks == 4 || line.marks == 5) {
        ++capped;
        EXPECT_EQ(line.beans, 0) << "a capped player pays all it holds";
      }
    }
    EXPECT_EQ(sum, 0);
    EXPECT_GE(capped, 1);
    TearDown();
  }
}

TEST_F(TableServerTest, WhenNobodyCallsTheCardsAreDealtAgain) {
  // Seed 8 with the client at chair 2 gives two bots that do not call
  // ahead of the client, who passes as the last to speak.
  fake::TableServerConfig c = tablesConfig(8);
  c.clientChair = 2;
  start(TableKind::Classic, 8, &c);
  client->calls = false;
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  EXPECT_GE(client->deals, 2);
  // Compares the client's count of deals with the deal messages it received, so a new deal has to
  // arrive as a full message of its own.
  EXPECT_EQ(client->deals, static_cast<int>(std::count(client->messageTypes.begin(), client->messageTypes.end(),
                                                       static_cast<uint8_t>(kMsgSCDealCard))));
}

// One action given as raw bytes, with the mode it is sent under. The name is used for the test's
// own name and in failure messages.
struct BadAction {
  const char* name;
  std::vector<unsigned char> bytes;
  int mode;
};

// gtest finds this by the argument's type, so it must stay in the same namespace as BadAction.
// Without it a failure would show the parameter as a dump of its bytes.
void PrintTo(const BadAction& c, std::ostream* os) { *os << c.name; }

// TableServerTest is a plain fixture, so the parameter comes in through the interface class; SetUp
// and the helpers are inherited as they are.
class BadActionTest : public TableServerTest, public ::testing::WithParamInterface<BadAction> {};

TEST_P(BadActionTest, MalformedActionsAreRefusedAndTheRoundGoesOn) {
  const BadAction& bad = GetParam();
  start(TableKind::Classic, 111);
  sitAfter(0);
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return sitting; }));
  const size_t played = table()->plays().size();
  // Hands the bytes to the connection directly instead of going through GameMsgSender, which
  // builds well-formed actions and could not produce these.
  SocketSend::instance().exeGameAction(1, kClassicRoom, client->tableId, bad.bytes.data(),
                                       static_cast<int>(bad.bytes.size()), 0, bad.mode);
  ASSERT_TRUE(run([&] { return client->refusals == 1; }, 2));
  EXPECT_EQ(table()->plays().size(), played);
  client->playTurn = nullptr;
  // The turn must still be the client's after the refusal. It is played by hand because the hook
  // claimed it, and the round then has to run to its end.
  client->playHint();
  EXPECT_TRUE(run([&] { return client->gameOver; }));
}

// The cases keep to mode 0 except FourPlayerMode, which sends mode 3 to a three-player table.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadActionTest,
    ::testing::Values(BadAction{"Empty", {}, 0}, BadAction{"UnknownType", {99, 1}, 0},
                      BadAction{"ShortPlay", {83, 0, 0}, 0}, BadAction{"CountPastTheEnd", {83, 0, 0, 0, 5, 1, 2}, 0},
                      BadAction{"SubstitutesPastTheEnd", {83, 0, 0, 0, 1, 7, 4, 1}, 0},
                      BadAction{"InvalidCard", {83, 0, 0, 0, 1, 99}, 0},
                      BadAction{"RepeatedCard", {83, 0, 0, 0, 2, 7, 7}, 0},
                      BadAction{"BidOutOfTurn", {82, 3}, 0}, BadAction{"FourPlayerMode", {1, 2, 3}, 3},
                      BadAction{"TrustWithoutFlag", {87}, 0}),
    [](const ::testing::TestParamInfo<BadAction>& i) { return std::string(i.param.name); });

// step is the JSON text of a single cue step, and breaksLink says whether the client is expected
// to lose its connection over it.
struct CueCase {
  const char* name;
  const char* step;
  bool breaksLink;
};

void PrintTo(const CueCase& c, std::ostream* os) { *os << c.name; }

class TableCueTest : public TableServerTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(TableCueTest, MisbehaviourMidRoundEndsInAGameOverAfterReconnecting) {
  const CueCase& cue = GetParam();
  fake::TableServerConfig config = tablesConfig(71);
  server = nullptr;
  start(TableKind::Classic, 71, &config);
  std::string error;
  // The step's text is placed between the two pieces of JSON, so the result is one cue that fires
  // at the third play. A step that is not valid JSON makes parse throw before load is reached.
  ASSERT_TRUE(server->load(nlohmann::json::parse(std::string(R"({"table": {"cues": [{"at": "play", "count": 3, "steps": [)") +
                                                  cue.step + "]}]}}"),
                           &error))
      << error;
  enter(kClassicRoom);
  bool lost = false;
  // This first wait does not reconnect, so a lost link is sure to be noticed and recorded. It ends
  // at the loss or, when the link holds, at the game over.
  ASSERT_TRUE(run([&] {
    lost = lost || !client->connected();
    if (!client->connected() || client->gameOver) return true;
    return false;
  }));
  // Carries on from either outcome: after a loss it reconnects and plays on, after a game over it
  // is done in the first frame.
  ASSERT_TRUE(playOut());
  EXPECT_EQ(lost, cue.breaksLink);
  // Must agree with lost in both directions: no reconnect without a loss, and no loss that is
  // simply sat out.
  EXPECT_EQ(reconnects > 0, cue.breaksLink);
  if (cue.breaksLink) {
    EXPECT_GE(client->snapshots, 1);
  }
  EXPECT_TRUE(client->roundOverSeen);
}

// The first five steps cost the client its connection. drip and stopReading leave it up, so those
// rounds must finish without a reconnect.
INSTANTIATE_TEST_SUITE_P(Modes, TableCueTest,
                         ::testing::Values(CueCase{"garbage", R"({"garbage": 64})", true},
                                           CueCase{"foreignMagic", R"({"command": "PingResp", "foreignMagic": true})", true},
                                           CueCase{"hugeLength", R"({"hugeLength": true})", true},
                                           CueCase{"closeMidFrame", R"({"closeMidFrame": true})", true},
                                           CueCase{"close", R"({"close": true})", true},
                                           CueCase{"drip", R"({"drip": 1})", false},
                                           CueCase{"stopReading", R"({"stopReading": true})", false}),
                         [](const ::testing::TestParamInfo<CueCase>& i) { return std::string(i.param.name); });

// The server goes down at the fourth play and later returns. The round must survive that, so the
// table is looked up while the server is down as well as played to its end afterwards.
TEST_F(TableServerTest, AServerThatDiesComesBackOnItsPortAndTheRoundGoesOn) {
  start(TableKind::Four, 81);
  server->addCue({"play", 4, nlohmann::json::parse(R"([{"die": 3000}])")});
  // Kept from before the failure, because the client can only find the server again if it returns
  // on the same port.
  const uint16_t port = server->port();
  enter(kFourRoom);
  ASSERT_TRUE(run([&] { return server->isDown(); }));
  EXPECT_FALSE(server->tableOf(kClientId) == nullptr);
  ASSERT_TRUE(playOut());
  EXPECT_FALSE(server->isDown());
  EXPECT_EQ(server->port(), port);
  EXPECT_GE(reconnects, 1);
  EXPECT_GE(client->snapshots, 1);
}

// Here the server comes back without its rounds. The client reconnects, asks for its round, and
// must be told that none is running.
TEST_F(TableServerTest, AServerThatForgetsItsRoundsSendsTheClientBackToTheHall) {
  start(TableKind::Classic, 82);
  server->addCue({"deal", 1, nlohmann::json::parse(R"([{"die": 500, "forget": true}])")});
  enter(kClassicRoom);
  ASSERT_TRUE(run([&] { return server->isDown(); }));
  // No game over can come, so running out of time is the expected result. Thirty seconds leave
  // room for the restart and the reconnect without waiting a full round's length.
  EXPECT_FALSE(playOut(30));
  EXPECT_TRUE(client->noRoundAnswer);
  EXPECT_EQ(server->tableOf(kClientId), nullptr);
}

// Loads the scenario files from disk by relative path, so the test has to run in the directory
// that contains tools.
TEST_F(TableServerTest, TheShippedTableScenariosServeARound) {
  const std::pair<const char*, int> files[] = {{"tools/fakeserver/scenarios/tables.json", kLaiziRoom},
                                               {"tools/fakeserver/scenarios/hallTables.json", 61}};
  for (const auto& [path, room] : files) {
    SCOPED_TRACE(path);
    std::ifstream in(path);
    // With exceptions turned off a broken or absent file gives a discarded value instead of a
    // throw, and the next check reports it under the file's path.
    nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(scenario.is_discarded());
    // No rooms are configured in code, so a seat in the round can only come from the scenario just
    // loaded.
    fake::TableServerConfig none;
    start(TableKind::Laizi, 1, &none);
    std::string error;
    ASSERT_TRUE(server->load(scenario, &error)) << error;
    enter(room);
    EXPECT_TRUE(run([&] { return client->gameOver; }));
    EXPECT_EQ(client->tableInfos, 1);
    TearDown();
  }
}

// Hall and tables both know how to answer quick start and room entry. With the tables' answers
// switched off, each request must be answered once and the round must still be served.
TEST_F(TableServerTest, TablesServeTheHallRespondersRoomsWithOneAnswerPerRequest) {
  fake::TableServerConfig none;
  start(TableKind::Laizi, 1, &none);
  fake::HallResponder hall;
  hall.seat = false;
  hall.install(*server);
  fake::TableServerConfig c = tablesConfig(5);
  c.rooms = fake::TableServer::roomsOf(hall);
  c.quickStart = false;
  c.answerEnterRoom = false;
  server->setConfig(c);
  int quickStarts = 0, entries = 0, room = 0;
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  nc.addObserver(this, [&](void* o) {
    ++quickStarts;
    static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax()->GetInt(static_cast<unsigned short>(-298), room);
  }, "s72");
  nc.addObserver(this, [&](void*) { ++entries; }, "EnterRoomResp");
  SocketSend::instance().doQuickStart(1, fake::HallResponder::kLaizi, -1);
  ASSERT_TRUE(run([&] { return quickStarts > 0; }, 2));
  enter(room);
  SocketSend::instance().exeGamePing(1, room);
  ASSERT_TRUE(run([&] { return client->gameOver; }));
  // Counted after the whole round, so a second answer arriving late would be caught as well.
  EXPECT_EQ(quickStarts, 1);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(client->tableInfos, 1);
  EXPECT_EQ(server->count("PingReq"), 1u);
  EXPECT_EQ(table()->config().kind, TableKind::Laizi);
  EXPECT_EQ(client->roomId, room);
}

// An ad reward claim: the hall tells it as a reward notice, by the claim's
// amount or kind; a table tells a seated client its raised balance instead.
TEST_F(TableServerTest, AnAdClaimIsToldByTheHallOrByTheTableTheClientSitsAt) {
  fake::TableServerConfig none;
  start(TableKind::Classic, 1, &none);
  fake::HallResponder hall;
  hall.seat = false;
  // A list for one kind with two items, so the second claim shows that a kind's own rewards
  // replace the default and that their order is kept.
  hall.adRewardsByKind[63] = {{0, 4044}, {1014, 5}};
  hall.install(*server);
  fake::TableServerConfig c = tablesConfig(5);
  c.rooms = fake::TableServer::roomsOf(hall);
  c.answerEnterRoom = false;
  server->setConfig(c);
  std::vector<std::vector<std::pair<int, int>>> rewards;
  std::vector<int64_t> balances;
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  nc.addObserver(this, [&](void* o) {
    MsgGameRewardResp notice;
    notice.decode(static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax());
    std::vector<std::pair<int, int>> items;
    for (const GameRewardItem& item : notice.items) items.emplace_back(item.propId, item.count);
    rewards.push_back(items);
  }, "RewardNotify");
  nc.addObserver(this, [&](void* o) {
    int64_t beans = -1;
    static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax()->GetInt64(static_cast<unsigned short>(-373), beans);
    balances.push_back(beans);
  }, "GameInfoNotify");
  SocketSend::instance().getAdAWard(1, 0);
  SocketSend::instance().getAdAWard(63, 0);
  SocketSend::instance().getAdAWard(31, 1500);
  ASSERT_TRUE(run([&] { return rewards.size() == 3; }, 2));
  EXPECT_EQ(rewards, (std::vector<std::vector<std::pair<int, int>>>{{{0, 2000}}, {{0, 4044}, {1014, 5}}, {{0, 1500}}}));

  enter(1);
  // The last two claims must find the client seated, since before that they would be answered as
  // hall claims.
  ASSERT_TRUE(run([&] { return table() != nullptr; }, 2));
  const int64_t before = table()->clientPlayer().beans;
  SocketSend::instance().getAdAWard(31, 1500);
  SocketSend::instance().getAdAWard(4, 0);
  ASSERT_TRUE(run([&] { return balances.size() == 2; }, 2));
  // The balances are running totals, not amounts. From 5000 with a default reward of 2000, the two
  // notices would say 6500 and 8500.
  EXPECT_EQ(balances, (std::vector<int64_t>{before + 1500, before + 1500 + c.adRewardBeans}));
  // Still the three from the hall: a seated client must not get a reward notice on top of its
  // balance.
  EXPECT_EQ(rewards.size(), 3u);
  EXPECT_EQ(table()->clientPlayer().beans, before + 1500 + c.adRewardBeans);
}

// With no rooms configured the table server must leave the scenario's scripted reply alone and add
// neither an answer nor a table of its own.
TEST_F(TableServerTest, WithoutRoomsThePlainScenarioKeepsItsAnswers) {
  fake::TableServerConfig none;
  start(TableKind::Classic, 1, &none);
  std::string error;
  ASSERT_TRUE(server->load(nlohmann::json::parse(R"({"replies": {"EnterRoomReq": [{"command": "EnterRoomResp",
      "record": {"-198": {"int": 0}}}]}})"), &error)) << error;
  int answers = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++answers; }, "EnterRoomResp");
  enter(kClassicRoom);
  // Waits for a second answer that should not come, so the full three seconds normally pass. The
  // return value is ignored and the count is checked instead.
  run([&] { return answers > 1; }, 3);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(client->tableInfos, 0);
  EXPECT_EQ(table(), nullptr);
}

// Tests the parser alone, with neither server nor client. The good section shows values that are
// filled in as well as those written out.
TEST(TableScenarioTest, TableSectionIsReadAndBadOnesAreRefused) {
  fake::TableServerConfig config;
  std::vector<fake::TableCue> cues;
  std::string error;
  ASSERT_TRUE(fake::TableServer::parseConfig(nlohmann::json::parse(R"({
    "seed": 9, "clientBeans": 500, "botDelayMs": 100,
    "rooms": [{"room": 7, "kind": "laizi", "baseScore": 30}, {"room": 8, "kind": "four"}],
    "cues": [{"at": "bid", "count": 2, "steps": [{"drip": 3}, {"trustee": 2, "chair": 1}]}]
  })"), config, cues, &error)) << error;
  EXPECT_EQ(config.seed, 9u);
  EXPECT_EQ(config.clientBeans, 500);
  ASSERT_EQ(config.rooms.size(), 2u);
  EXPECT_EQ(config.rooms[0].kind, fake::TableKind::Laizi);
  // No location is given in the JSON; it follows from the kind, 1 for laizi and 2 for four.
  EXPECT_EQ(config.rooms[0].location, 1);
  EXPECT_EQ(config.rooms[1].location, 2);
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_EQ(cues[0].count, 2);

  // One mistake per case: a section that is no object, an unknown kind, a room without its number,
  // an unknown step, and steps that are no list.
  for (const char* bad : {R"([1])", R"({"rooms": [{"room": 1, "kind": "five"}]})", R"({"rooms": [{"kind": "four"}]})",
                          R"({"cues": [{"at": "play", "steps": [{"explode": 1}]}]})",
                          R"({"cues": [{"at": "play", "steps": 3}]})"}) {
    // Emptied each time so that a message left by the previous case cannot satisfy the check for
    // this one.
    error.clear();
    EXPECT_FALSE(fake::TableServer::parseConfig(nlohmann::json::parse(bad), config, cues, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace tabletest
