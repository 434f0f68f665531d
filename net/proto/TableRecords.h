#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/proto/IDataX.h"
#include "net/proto/UserInfo.h"

// Records of the table's answers and notices, read by decode(IDataX*).
// A missing key keeps the field's default; decode returns false only for a
// failure result or a malformed answer (and for a null record).

// Longest nickname a seat or a rename keeps (cut on a whole character), and
// longest head index read (a longer one reads as empty).
constexpr int kRecordMaxNameLength = 255;
// Longest chat or toast text read; a longer one reads as empty.
constexpr int kRecordMaxMessageLength = 128;

// "TableInfoNotify": the seating notice.
struct OMsgTableInfoNotify {
  static constexpr int kChairs = 4;
  static constexpr int kMaxPlayersRead = 10;
  OMsgTableInfoNotify();
  bool decode(IDataX* record);

  int32_t result = 0;  // -1: no table (the match timed out)
  int32_t roomId = 0;
  int32_t tableId = 0;
  int32_t emptyChair = -1;  // -1: none
  int32_t playerCount = 0;
  UserInfo players[kChairs];  // by chair
};

// One player's line of the hand result.
struct _EndPlayerInfo {
  int64_t userId = 0;
  int64_t beans = 0;  // the new total
  int32_t value391 = 0;
  int32_t wins = 0;
  int32_t losses = 0;
  int32_t vipExtraBeans = 0;
  int32_t ticketsWon = 0;
  int32_t marks = 0;  // 1 landlord, 2 tip, 3 both, 4 cap, 5 landlord and cap
  std::string nickname;
};

// "UserScoreChangeNotify": the hand's result.
struct OMsgGameEnd {
  OMsgGameEnd() = default;
  bool decode(IDataX* record);

  int32_t roomId = 0;
  int32_t tableId = 0;
  std::vector<_EndPlayerInfo> players;
  int32_t value589 = 0;
};

// "ChatNotify".
struct OMsgChatNotify {
  static constexpr int32_t kFreeText = 16777215;
  bool decode(IDataX* record);

  int64_t userId = 0;
  int32_t gameId = 0;
  int32_t roomId = 0;
  int32_t tableId = 0;
  int32_t chatId = 0;  // 0..7 a phrase, kFreeText, negative a dress-up broadcast
  std::string text;
};

// "GameInfoNotify": the own balance changed.
struct OMsgGameInfoNotify {
  bool decode(IDataX* record);
  int64_t beans = 0;
  int32_t wins = 0;
  int32_t losses = 0;
};

// "SendAnimationResp".
struct OMsgSendAnimationResp {
  bool decode(IDataX* record);
  int32_t result = 0;
  int64_t beans = -1;
  int32_t count = -1;
  int32_t propId = 0;
  std::string message;  // shown when result is not 0
};

// "SendAnimationNotify".
struct OMsgSendAnimationNotify {
  bool decode(IDataX* record);
  int32_t gameId = 0;
  int32_t roomId = 0;
  int64_t fromUser = 0;
  int64_t toUser = 0;
  int32_t animationId = 0;  // 4001..4013
};

// "s96": where the player sits.
struct OMsgQueryPlaceInfoResp {
  bool decode(IDataX* record);
  int32_t result = 0;
  int64_t userId = 0;
  int32_t roomId = -1;
};

// "s94": false unless the result is 0.
struct OMsgGetUserInfoResp {
  bool decode(IDataX* record);
  int32_t result = 0;
  int64_t userId = 0;
  int32_t wins = 0;
  int32_t losses = 0;
  int64_t beans = 0;
};

// "LookBeneathResp".
struct OMsgLookBeneathResp {
  bool decode(IDataX* record);
  int32_t result = 0;
  int32_t propId = 0;
  int32_t count = 0;
};

// One interactive table prop.
struct GameProp {
  int32_t propId = 0;
  int32_t kind = 0;
  int32_t animationId = 0;
  int32_t price = 0;  // in beans
  int32_t count = 0;  // owned
  GameProp& operator=(const GameProp& other) = default;
};

// "s71": the table's interactive props by prop id.
struct OMsgGetGamePropResp {
  bool decode(IDataX* record);
  bool ok = false;
  std::map<int, GameProp> props;
};

// No fields.
struct OMsgReplayResp {
  bool decode(IDataX* record);
};

struct BeneathBetData {
  int32_t value450 = 0;
  int32_t value392 = 0;
};

// Guess-the-bottom-cards room configuration; false when a room's two
// arrays differ in length.
struct OMsgGuessBeneathRoomCfgResp {
  bool decode(IDataX* record);
  int32_t result = 0;
  std::map<int16_t, int16_t> values;
  std::map<int32_t, std::vector<BeneathBetData>> bets;  // by room id
};
