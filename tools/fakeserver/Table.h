#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/fakeserver/BidOrder.h"
#include "tools/fakeserver/Dealer.h"
#include "tools/fakeserver/ThreeTableMessages.h"

class IDataX;

namespace fake {

enum class TableKind { Classic, Laizi, Four };

// A player at a table: the client's seat or a server-played one.
struct SeatPlayer {
  int64_t userId = 0;
  std::string nickname;
  char sex = 'm';
  int64_t beans = 0;
  int wins = 0;
  int losses = 0;
  bool bot = true;
};

struct TableConfig {
  TableKind kind = TableKind::Classic;
  int roomId = 0;
  int tableId = 0;
  int baseScore = 1;
  uint64_t seed = 1;
  // The client's chair; -1 lets the seed choose.
  int clientChair = -1;
  int dealDelayMs = 1000;
  int botDelayMs = 800;
  // A turn of the client's seat lasts the client's clock plus a grace; in
  // trustee only the grace.
  int turnMs = 20000;
  int graceMs = 3000;
  int64_t botBeans = 100000;
  // Server-played players are named this and their chair.
  std::string botNickname = "bot";
  // Dealt first, in order, before the seeded shuffles.
  std::vector<Deal> deals;
};

// One play or pass as the table accepted it, for tests and cues.
struct PlayRecord {
  int chair = 0;
  Cards cards;  // empty: a pass
  std::vector<int> substitutes;
  bool lead = false;
  Cards beaten;  // the standing play it answered (empty when leading)
  std::vector<int> beatenSubstitutes;
  bool byClient = false;
};

// One player's line of the settlement.
struct Settlement {
  int64_t userId = 0;
  int change = 0;
  int64_t beans = 0;
  int marks = 0;  // 1 landlord, 4 capped, 5 both
};

// What a table hands out: frames for the client and the moments scenario
// cues hang on ("seated", "deal", "bid", "bottom", "play", "gameOver").
struct TableOutlet {
  std::function<void(const std::string& command, const IDataX* record)> send;
  std::function<void(const std::string& event, int count)> event;
};

// The part of a table both kinds share: seats, the round's phase, the one
// pending timer, the action numbers of the notices, the settlement and the
// game-end record. Every time comes from the owner (milliseconds).
class Table {
 public:
  enum class Phase { Seated, Bidding, Playing, Over };

  Table(const TableConfig& config, TableOutlet outlet);
  virtual ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const TableConfig& config() const { return config_; }
  int players() const { return static_cast<int>(seats_.size()); }
  Phase phase() const { return phase_; }
  bool roundRunning() const { return phase_ == Phase::Bidding || phase_ == Phase::Playing; }
  int clientChair() const { return clientChair_; }
  const SeatPlayer& player(int chair) const { return seats_[static_cast<size_t>(chair)].player; }
  const Cards& hand(int chair) const { return seats_[static_cast<size_t>(chair)].hand; }
  int trustee(int chair) const { return seats_[static_cast<size_t>(chair)].trustee; }
  int turnChair() const { return turn_; }
  int lordChair() const { return lord_; }
  int totalMultiple() const;
  const std::vector<PlayRecord>& plays() const { return plays_; }
  const std::vector<Settlement>& settlement() const { return settlement_; }
  int rounds() const { return rounds_; }
  int64_t actionNumber() const { return actionNumber_; }
  // Per CardLevel 1..15 (index level - 1): the cards not played yet.
  std::vector<int> remainingCounts() const;
  // The next notices skip numbers (a gap the four-player client notices).
  void skipActionNumbers(int n) { actionNumber_ += n; }
  // The first byte of every client action refused so far (-1: no bytes).
  const std::vector<int>& refusedActions() const { return refused_; }

  // Seats the client (the other chairs get server players) and sends the
  // table information; the deal follows after the deal delay.
  void seat(const SeatPlayer& client, int64_t now);
  // Another round at this table, for the same client.
  void playAgain(int64_t now);
  // The client's profile as the table knows it (beans, wins, losses).
  const SeatPlayer& clientPlayer() const { return player(clientChair_); }
  // Beans the server grants the client outside a round (an ad reward);
  // the new balance.
  int64_t creditClient(int64_t beans);
  // A "GameActionReq" of the client.
  void onAction(const IDataX& request, int64_t now);
  // Runs what is due.
  void advance(int64_t now);
  // Sends the snapshot of the running round; false when none runs.
  virtual bool sendSnapshot(int64_t now) = 0;
  // A trustee notice for a chair, on cue or from the client.
  virtual void setTrustee(int chair, int state) = 0;

 protected:
  struct Seat {
    SeatPlayer player;
    Cards hand;
    Cards lastPlay;  // in the current trick
    std::vector<int> lastSubstitutes;
    int trustee = 0;
    int plays = 0;
  };
  enum class Due { None, Deal, Turn };

  virtual void deal(int64_t now) = 0;
  // The client's action bytes and mode; false when refused.
  virtual bool clientAction(const std::string& data, int mode, int64_t now) = 0;
  // The seat whose turn it is acts: a server seat by its policy, the
  // client's seat after its time ran out.
  virtual void act(int64_t now) = 0;

  // A "GameActionNotify" for the client with the next action number.
  void notify(const std::string& payload, int mode, int chair);
  void emit(const std::string& event);
  // The turn passes to chair: a timer for its answer.
  void startTurn(int chair, int64_t now);
  // The client switched trustee during its own turn: on, the turn ends a
  // grace from now unless it ends sooner; off changes nothing. The clock
  // runs from the turn's start whatever the client sends.
  void shortenClientTurn(int64_t now);
  // The client took its own turn back (trustee off) in a turn that began in
  // trustee: it gets the whole turn from the turn's start, as the seconds
  // left that a snapshot shows promise.
  void restoreClientTurn();
  void arm(Due what, int64_t at);
  // Settles the round, sends "UserScoreChangeNotify" and ends the round.
  void finishRound(bool lordWon);
  SeatPlayer botPlayer(int chair) const;
  // -1 while nothing stands; a seat leads when nothing stands or its own play does.
  bool leads(int chair) const { return standing_ < 0 || standing_ == chair; }
  // Takes an accepted play off the seat's hand: it stands, and a lead
  // starts a new trick.
  void applyPlay(int chair, const Cards& cards, const std::vector<int>& substitutes);
  // Spring: the farmers never played; reverse spring: the landlord played once.
  bool isSpring(bool lordWon) const;
  // A server seat's bidding answer by its policy; the client's seat (timed
  // out) passes.
  bool policyBid(int chair) const;
  // The client's turn ran out: its seat goes to trustee.
  void onClientTimeout();
  // The action being handled was sent after the client was told of the
  // turn: the action number it echoes is the notice of the turn's start or
  // a later one (none echoed counts as told). A bid or play the server
  // already made for the seat in an earlier turn is not taken for this one.
  bool toldOfTurn() const { return echoedAction_ <= 0 || echoedAction_ >= turnAction_; }
  static void removeCards(Cards& hand, const Cards& cards);
  Seat& seatAt(int chair) { return seats_[static_cast<size_t>(chair)]; }
  int nextChair(int chair) const { return (chair + 1) % players(); }
  bool isClient(int chair) const { return chair == clientChair_; }
  void record(const PlayRecord& play);
  void resetMultiples();
  // A new deal: the hands given out, the bidding opened at its first bidder.
  void beginDeal(const Deal& deal);

  TableConfig config_;
  TableOutlet outlet_;
  Dealer dealer_;
  std::vector<Seat> seats_;
  int clientChair_ = 0;
  Phase phase_ = Phase::Seated;
  int turn_ = 0;
  int lord_ = -1;
  // The parts of the total multiple.
  int callMultiple_ = 1;
  int bottomMultiple_ = 1;
  int bombMultiple_ = 1;
  int springMultiple_ = 1;
  int showMultiple_ = 1;
  int64_t turnStartMs_ = 0;
  // The action number of the notice that started the turn, and the one the
  // client's action being handled echoes.
  int64_t turnAction_ = 0;
  int64_t echoedAction_ = 0;
  BidOrder bids_;
  int standing_ = -1;
  Cards played_;  // every card played this round
  int rounds_ = 0;
  std::vector<PlayRecord> plays_;
  std::vector<Settlement> settlement_;

 private:
  void resetRound();
  void sendTableInfo();

  Due due_ = Due::None;
  int64_t dueMs_ = 0;
  int64_t actionNumber_ = 0;
  // The number the last notice carried (a skip moves only the next one).
  int64_t lastNotice_ = 0;
  std::map<std::string, int> eventCounts_;
  std::vector<int> refused_;
};

}  // namespace fake
