/*
 * Turns received records into plain structs for the table: seating, hand results, chat,
 * animations, props and bets. Each decode refuses a null record, then copies values by key into
 * its own fields, walking nested arrays with a callback per element. A true return mostly means
 * that the record was read, not that the request succeeded, so callers also look at result or ok.
 * Lists and maps are not cleared first, so a decode expects a fresh object.
 */
#include "net/proto/TableRecords.h"

#include <set>

#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"

using namespace record_keys;
using record_reader::forEachElement;
using record_reader::readText;

OMsgTableInfoNotify::OMsgTableInfoNotify() = default;

bool OMsgTableInfoNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  // The rest is not read, so emptyChair stays -1 and playerCount 0.
  if (result == -1) return true;
  record->GetInt(kRoomId, roomId);
  record->GetInt(kTableId, tableId);
  std::set<int> chairs;
  int chairSum = 0;
  int repeats = 0;
  // playerCount is the size of the whole array: it includes repeated chairs, chairs out of range
  // and elements past kMaxPlayersRead.
  playerCount = forEachElement(
      *record, kPlayers,
      [&](const IDataX& e) {
        // Each element is a whole player; a missing chair reads as chair 0.
        UserInfo p;
        e.GetInt64(kUserId, p.userId);
        e.GetShort(kChairId, p.chairId);
        readText(e, kNickname, p.nickname);
        record_reader::readChar(e, kSex, p.sex);
        e.GetInt(kWins, p.winCount);
        e.GetInt(kLosses, p.loseCount);
        e.GetInt64(kBeans, p.beans);
        e.GetShort(kVipLevel, p.vipLevel);
        readText(e, kHeadIndex, p.headIndex, kRecordMaxNameLength);
        const int chair = p.chairId;
        if (chair < 0 || chair >= kChairs) return;
        players[chair] = std::move(p);
        // A chair listed again overwrites its player and counts once.
        if (!chairs.insert(chair).second) {
          ++repeats;
          return;
        }
        chairSum += chair;
      },
      kMaxPlayersRead);
  // The chairs of a table add up to 3 (three seats) or 6 (four): the missing
  // one is the difference, unless every chair is taken.
  const int empty = (playerCount - repeats == 2 ? 3 : 6) - chairSum;
  // Chairs 0, 1 and 3 give 6 - 4 = 2. Chairs 0, 2 and 2 count as two players and give 3 - 2 = 1.
  // With all four taken the difference is 6 - 6 = 0, which would name chair 0, hence the test on
  // chairs.size().
  emptyChair = static_cast<int>(chairs.size()) == kChairs || empty < 0 || empty >= kChairs ? -1
                                                                                          : empty;
  return true;
}

bool OMsgGameEnd::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kRoomId, roomId);
  record->GetInt(kTableId, tableId);
  forEachElement(*record, kEndPlayers, [&](const IDataX& e) {
    _EndPlayerInfo p;
    e.GetInt64(kUserId, p.userId);
    e.GetInt64(kBeans, p.beans);
    e.GetInt(kBeanChange, p.value391);
    e.GetInt(kWins, p.wins);
    e.GetInt(kLosses, p.losses);
    e.GetInt(kAuxValue, p.vipExtraBeans);
    e.GetInt(kTickets, p.ticketsWon);
    e.GetInt(kMarks, p.marks);
    readText(e, kNickname, p.nickname);
    // Players keep the order in which they were sent; a value missing from an element stays at its
    // default.
    players.push_back(std::move(p));
  });
  record->GetInt(kIndex, value589);
  return true;
}

bool OMsgChatNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt64(kUserId, userId);
  record->GetInt(kGameId, gameId);
  record->GetInt(kRoomId, roomId);
  record->GetInt(kTableId, tableId);
  record->GetInt(kChatId, chatId);
  // The limit counts bytes, not characters: 128 bytes hold 42 characters of three bytes each. A
  // text over it does not fail the decode.
  readText(*record, kChatText, text, kRecordMaxMessageLength);
  return true;
}

bool OMsgGameInfoNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt64(kBeans, beans);
  record->GetInt(kWins, wins);
  record->GetInt(kLosses, losses);
  return true;
}

// beans and count start at -1, so a caller can tell a value that was not sent from a real 0.
bool OMsgSendAnimationResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  record->GetInt64(kBeans, beans);
  record->GetInt(kCount, count);
  record->GetInt(kPropId, propId);
  readText(*record, kName, message, kRecordMaxMessageLength);
  return true;
}

bool OMsgSendAnimationNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kGameId, gameId);
  record->GetInt(kRoomId, roomId);
  record->GetInt64(kFromUserId, fromUser);
  record->GetInt64(kToUserId, toUser);
  record->GetInt(kAnimationId, animationId);
  return true;
}

bool OMsgQueryPlaceInfoResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  record->GetInt64(kUserId, userId);
  record->GetInt(kRoomId, roomId);
  return true;
}

bool OMsgGetUserInfoResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  // result starts at 0, so an answer without a result code passes as a success. After a failure
  // the code stays in result for the caller.
  if (result != 0) return false;
  record->GetInt64(kUserId, userId);
  record->GetInt(kWins, wins);
  record->GetInt(kLosses, losses);
  record->GetInt64(kBeans, beans);
  return true;
}

bool OMsgLookBeneathResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  // With another result both fields stay 0 and decode still returns true.
  if (result == 0) {
    record->GetInt(kPropId, propId);
    record->GetInt(kCount, count);
  }
  return true;
}

bool OMsgGetGamePropResp::decode(IDataX* record) {
  if (!record) return false;
  int32_t result = -1;
  // Here the code must be present: a missing one makes ok false. decode returns true even so, and
  // props stays empty.
  ok = record->GetInt(kResult, result) && result == 0;
  if (!ok) return true;
  forEachElement(*record, kList, [&](const IDataX& e) {
    GameProp prop;
    e.GetInt(kPropId, prop.propId);
    e.GetInt(kType, prop.kind);
    e.GetInt(kAnimationId, prop.animationId);
    e.GetInt(kPrice, prop.price);
    e.GetInt(kCount, prop.count);
    // A prop id listed twice keeps the later entry.
    props[prop.propId] = prop;
  });
  return true;
}

bool OMsgReplayResp::decode(IDataX* record) { return record != nullptr; }

bool OMsgGuessBeneathRoomCfgResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(kResult, result);
  // The pairs and rooms are read whatever result holds.
  forEachElement(*record, kConfigPairs, [&](const IDataX& e) {
    int16_t key = 0, value = 0;
    e.GetShort(kPairKey, key);
    e.GetShort(kPairValue, value);
    values[key] = value;
  });
  bool wellFormed = true;
  forEachElement(*record, kBetRooms, [&](const IDataX& e) {
    int32_t roomId = 0;
    e.GetInt(kRoomId, roomId);
    int a = 0, b = 0;
    e.GetIntArraySize(kBetValues, a);
    e.GetIntArraySize(kAmount, b);
    // Skips this room only; the other rooms are still read, but decode returns false at the end.
    // An absent array counts as length 0, so 5 values against none is a mismatch.
    if (a != b) {
      wellFormed = false;
      return;
    }
    // Creates the room's entry even when both arrays are empty; a room listed again extends its
    // list.
    std::vector<BeneathBetData>& list = bets[roomId];
    for (int i = 0; i < a; ++i) {
      BeneathBetData bet;
      e.GetIntArrayElement(kBetValues, i, bet.value450);
      e.GetIntArrayElement(kAmount, i, bet.value392);
      list.push_back(bet);
    }
  });
  return wellFormed;
}
