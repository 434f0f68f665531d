#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/proto/IDataX.h"
#include "rules/CardCodes.h"

// The four-player table's action records: small key-value records carried,
// encoded, under the table action's action data key, with the action mode
// beside it. Decoders read the bytes of that value; a new record
// holds empty lists, zeros and false.
namespace tarvu_ddz {

enum ActionMode : int {
  kActionModeStartGame = 1,
  kActionModeCallOrRobLord = 2,
  kActionModePlayCard = 3,
  kActionModeGameOver = 4,
  kActionModeTrustee = 5,
  kActionModeReplay = 6,
};

// Kinds of a call or rob answer.
constexpr int kBidCallLord = 1;
constexpr int kBidRobLord = 2;

// The card counter's remaining-card counts, one per rank.
constexpr std::size_t kCardCounterSlots = 15;

// The deal.
struct ActionInfoStartGame {
  std::vector<CardSeq> handCards;
  std::vector<CardSeq> bottomCards;
  int64_t firstCallerId = 0;
  std::string text;
  int value5 = 0;
  int value6 = 0;

  bool decode(const char* data, int length);
};

// A call or rob answer, and its notice.
struct ActionInfoCallRobLandlord {
  bool yes = false;
  int kind = 0;  // kBidCallLord or kBidRobLord
  int multiple = 0;
  int64_t lordId = 0;  // 0 while the bidding goes on
  bool hasNext = false;
  int nextKind = 0;
  int64_t nextPlayerId = 0;

  bool decode(const char* data, int length);
  // Keys 1 and 2 only.
  std::string encode() const;
};

// A play; an empty card list is a pass.
struct ActionInfoPlay {
  std::vector<CardSeq> cards;
  int64_t nextPlayerId = 0;
  int multiple = 0;
  bool newTurn = false;  // the next player leads

  bool decode(const char* data, int length);
  // The cards only.
  std::string encode() const;
};

// The auto-play switch.
struct ActionInfoTrust {
  bool on = false;
  int64_t playerId = 0;

  bool decode(const char* data, int length);
  // The switch only.
  std::string encode() const;
};

// One player's line of the game-over record.
struct PlayerGameoverInfo {
  int64_t playerId = 0;
  std::vector<CardSeq> cards;  // left in the hand
};

bool decodePlayerGameoverInfo(const IDataX& record, PlayerGameoverInfo& out);

struct ActionInfoGameover {
  int multiple = 0;
  int spring = 0;  // 1 spring, 2 reverse spring
  std::vector<PlayerGameoverInfo> players;
  bool flag4 = false;
  int value5 = 0;
  int value6 = 0;

  bool decode(const char* data, int length);
};

// One seated player of the table snapshot.
struct DeskPlayer {
  int64_t playerId = 0;
  int value2 = 0;
  int trustee = 0;
  int cardsLeft = 0;
  std::vector<CardSeq> handCards;
  std::vector<CardSeq> lastCards;
  int clockSeconds = 0;

  bool decode(const IDataX& record);
};

// The whole table, sent when the player rejoins a running game.
struct DeskInfo {
  int value1 = 0;
  int value2 = 0;
  int stage = 0;  // 1 calling, 2 robbing, 3 playing
  int64_t lordId = 0;
  int64_t currentPlayerId = 0;
  int64_t lastPlayerId = 0;  // 0 when the current player leads
  int multiple = 0;
  std::vector<CardSeq> bottomCards;
  std::string text;
  int value10 = 0;
  int value11 = 0;
  std::vector<DeskPlayer> players;
  // After decoding always kCardCounterSlots counts, missing ones 0.
  std::vector<int> cardCounts;

  bool decode(const char* data, int length);
};

}  // namespace tarvu_ddz
