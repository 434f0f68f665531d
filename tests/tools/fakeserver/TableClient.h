#pragma once
// A scripted client without screens: the client's own connection, request
// builders, table sender and decoders, with a plain player behind them.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/GameNetBean.h"
#include "net/proto/TableRecords.h"
#include "rules/CardCodes.h"

namespace tabletest {

using Cards = std::vector<CardSeq>;

// One play or pass the client was told of.
struct SeenPlay {
  int chair = 0;
  Cards cards;
  std::vector<int> substitutes;
  bool lead = false;
  Cards beaten;
  std::vector<int> beatenSubstitutes;
};

class TableClient {
 public:
  enum class Kind { Three, Four };

  TableClient(int64_t userId, Kind kind, bool laizi = false);
  ~TableClient();

  void connect(uint16_t port);
  // What the table does after a loss: a new connection, then the profile
  // and place queries; the place answer asks for the snapshot.
  void reconnect(uint16_t port);
  bool connected() const { return bean_->isConnected(); }
  // "ReplayReq" came back: no round runs.
  bool noRoundAnswer = false;
  // The bidding answers: call when asked to call, rob when asked to rob.
  bool calls = true;
  bool robs = false;
  // One client frame: the connection's loop, then every scene message.
  void loop();
  GameNetBean& bean() { return *bean_; }

  // The player answers its turns; off, it sits still (its clock runs out).
  bool answers = true;
  // Called instead of the plain player at a play turn when set; returns
  // true when it acted.
  std::function<bool(TableClient&)> playTurn;

  // What the client knows, decoded with its own decoders.
  int ownChair = -1;
  int roomId = 0;
  int tableId = 0;
  int tableInfos = 0;
  // Seating notices that found no table (30002).
  int assignFailures = 0;
  OMsgTableInfoNotify info;
  Cards hand;
  Cards bottom;
  int lordChair = -1;
  int laiziLevel = 0;
  int bidLevel = 0;
  bool callPhase = true;
  int multiple = 0;
  int deals = 0;
  std::vector<SeenPlay> plays;
  // The standing play and its chair (-1 none).
  int standingChair = -1;
  Cards standing;
  std::vector<int> standingSubstitutes;
  bool gameOver = false;
  bool roundOverSeen = false;
  OMsgGameEnd end;
  std::vector<std::pair<int, int>> trusteeNotices;  // chair, state
  int refusals = 0;
  std::vector<int64_t> actionNumbers;
  // The last card counter counts (64), per CardLevel 1..15.
  std::vector<int> cardCounts;
  // Show cards: offers (39) and the result's multiple (41).
  int showOffers = 0;
  int showMultiple = 0;
  // Peeks at the bottom (67): found flag (-1 none yet) and the cards.
  int peekFound = -1;
  Cards peeked;
  int snapshots = 0;
  std::vector<uint8_t> messageTypes;  // three players: type bytes; four: modes
  // The four-player table's seats by user id (from the table information).
  std::vector<int64_t> userByChair;
  std::vector<int> cardsLeft;

  // The last decoded snapshot payload (three: type 57; four: mode 6).
  std::string snapshotPayload;

  int chairOf(int64_t userId) const;
  bool myTurn() const { return turnChair == ownChair; }
  int turnChair = -1;
  bool leading = false;

  // Plays the first hint (three and four), or passes.
  void playHint();
  void playCards(const Cards& cards, const std::vector<int>& substitutes = {});
  void pass();

 private:
  void onScene(int id, IDataX* record);
  void onThree(const std::string& payload);
  void onFour(int mode, const std::string& payload, int64_t actor);
  void seePlay(int chair, const Cards& cards, const std::vector<int>& subs, bool freeLeadNext, int next);
  void bidTurn();
  void playTurnNow();

  int64_t userId_;
  Kind kind_;
  bool laizi_;
  std::unique_ptr<GameNetBean> bean_;
  std::deque<std::pair<int, std::unique_ptr<IDataX>>> inbox_;
};

}  // namespace tabletest
