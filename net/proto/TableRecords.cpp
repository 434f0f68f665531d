#include "net/proto/TableRecords.h"

#include <set>

#include "net/proto/RecordReader.h"

using record_reader::forEachElement;
using record_reader::readText;

OMsgTableInfoNotify::OMsgTableInfoNotify() = default;

bool OMsgTableInfoNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  if (result == -1) return true;
  record->GetInt(-298, roomId);
  record->GetInt(-297, tableId);
  std::set<int> chairs;
  int chairSum = 0;
  int repeats = 0;
  playerCount = forEachElement(
      *record, -390,
      [&](const IDataX& e) {
        // Each element is a whole player; a missing chair reads as chair 0.
        UserInfo p;
        e.GetInt64(-399, p.userId);
        e.GetShort(-296, p.chairId);
        readText(e, -398, p.nickname);
        record_reader::readChar(e, -387, p.sex);
        e.GetInt(-394, p.winCount);
        e.GetInt(-393, p.loseCount);
        e.GetInt64(-373, p.beans);
        e.GetShort(-379, p.vipLevel);
        readText(e, -535, p.headIndex, kRecordMaxNameLength);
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
  emptyChair = static_cast<int>(chairs.size()) == kChairs || empty < 0 || empty >= kChairs ? -1
                                                                                          : empty;
  return true;
}

bool OMsgGameEnd::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-298, roomId);
  record->GetInt(-297, tableId);
  forEachElement(*record, -389, [&](const IDataX& e) {
    _EndPlayerInfo p;
    e.GetInt64(-399, p.userId);
    e.GetInt64(-373, p.beans);
    e.GetInt(-391, p.value391);
    e.GetInt(-394, p.wins);
    e.GetInt(-393, p.losses);
    e.GetInt(-194, p.vipExtraBeans);
    e.GetInt(-695, p.ticketsWon);
    e.GetInt(-698, p.marks);
    readText(e, -398, p.nickname);
    players.push_back(std::move(p));
  });
  record->GetInt(-589, value589);
  return true;
}

bool OMsgChatNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt64(-399, userId);
  record->GetInt(-299, gameId);
  record->GetInt(-298, roomId);
  record->GetInt(-297, tableId);
  record->GetInt(-382, chatId);
  readText(*record, -380, text, kRecordMaxMessageLength);
  return true;
}

bool OMsgGameInfoNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt64(-373, beans);
  record->GetInt(-394, wins);
  record->GetInt(-393, losses);
  return true;
}

bool OMsgSendAnimationResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  record->GetInt64(-373, beans);
  record->GetInt(-519, count);
  record->GetInt(-590, propId);
  readText(*record, -442, message, kRecordMaxMessageLength);
  return true;
}

bool OMsgSendAnimationNotify::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-299, gameId);
  record->GetInt(-298, roomId);
  record->GetInt64(-541, fromUser);
  record->GetInt64(-518, toUser);
  record->GetInt(-517, animationId);
  return true;
}

bool OMsgQueryPlaceInfoResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  record->GetInt64(-399, userId);
  record->GetInt(-298, roomId);
  return true;
}

bool OMsgGetUserInfoResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  if (result != 0) return false;
  record->GetInt64(-399, userId);
  record->GetInt(-394, wins);
  record->GetInt(-393, losses);
  record->GetInt64(-373, beans);
  return true;
}

bool OMsgLookBeneathResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  if (result == 0) {
    record->GetInt(-590, propId);
    record->GetInt(-519, count);
  }
  return true;
}

bool OMsgGetGamePropResp::decode(IDataX* record) {
  if (!record) return false;
  int32_t result = -1;
  ok = record->GetInt(-198, result) && result == 0;
  if (!ok) return true;
  forEachElement(*record, -199, [&](const IDataX& e) {
    GameProp prop;
    e.GetInt(-590, prop.propId);
    e.GetInt(-599, prop.kind);
    e.GetInt(-517, prop.animationId);
    e.GetInt(-677, prop.price);
    e.GetInt(-519, prop.count);
    props[prop.propId] = prop;
  });
  return true;
}

bool OMsgReplayResp::decode(IDataX* record) { return record != nullptr; }

bool OMsgGuessBeneathRoomCfgResp::decode(IDataX* record) {
  if (!record) return false;
  record->GetInt(-198, result);
  forEachElement(*record, -454, [&](const IDataX& e) {
    int16_t key = 0, value = 0;
    e.GetShort(-451, key);
    e.GetShort(-452, value);
    values[key] = value;
  });
  bool wellFormed = true;
  forEachElement(*record, -453, [&](const IDataX& e) {
    int32_t roomId = 0;
    e.GetInt(-298, roomId);
    int a = 0, b = 0;
    e.GetIntArraySize(-450, a);
    e.GetIntArraySize(-392, b);
    if (a != b) {
      wellFormed = false;
      return;
    }
    std::vector<BeneathBetData>& list = bets[roomId];
    for (int i = 0; i < a; ++i) {
      BeneathBetData bet;
      e.GetIntArrayElement(-450, i, bet.value450);
      e.GetIntArrayElement(-392, i, bet.value392);
      list.push_back(bet);
    }
  });
  return wellFormed;
}
