/*
 * Converts the four-player table's actions between encoded bytes and plain structs, addressing
 * fields by small numeric keys. A decode from bytes goes through readRecord, then copies keys into
 * members; a missing required key returns false, while an ignored read result marks an optional
 * key. Players nested in an array go through readElements, which hands each one to a decoder of
 * its own. Encoding fills a fresh QzDataX and serialises it in encodeRecord. Members are filled as
 * the keys are read and players are appended, so decoding needs a new struct, and after false the
 * struct may be partly filled.
 */
#include "rules/four/ActionInfo.h"

#include <algorithm>
#include <memory>

#include "net/proto/QzDataX.h"
#include "rules/four/RecordCards.h"

namespace tarvu_ddz {
namespace {

using RecordPtr = std::unique_ptr<IDataX>;

// The returned pointer owns the decoded record, so it is freed on each return path of the caller.
// Null data or a length of zero or less gives a null record, which the decoders report as false.
RecordPtr readRecord(const char* data, int length) {
  if (!data || length <= 0) return nullptr;
  int available = length;
  return RecordPtr(QzDataX::DecodeFrom(reinterpret_cast<const unsigned char*>(data), available));
}

// The buffer is sized from EncodedLength, then cut to the length left after Encode. A failed
// encoding yields an empty string.
std::string encodeRecord(const IDataX& record) {
  unsigned length = record.EncodedLength();
  std::string out(length, '\0');
  if (!record.Encode(reinterpret_cast<unsigned char*>(&out[0]), length)) return {};
  out.resize(length);
  return out;
}

// Flags travel as shorts, and any nonzero value is true. When the key is absent, out keeps its
// value, so callers that ignore the result keep their default.
bool readFlag(const IDataX& record, unsigned short key, bool& out) {
  int16_t value = 0;
  if (!record.GetShort(key, value)) return false;
  out = value != 0;
  return true;
}

bool readShort(const IDataX& record, unsigned short key, int& out) {
  int16_t value = 0;
  if (!record.GetShort(key, value)) return false;
  out = value;
  return true;
}

bool readText(const IDataX& record, short key, std::string& out) {
  int length = 0;
  // The first call passes no buffer and only asks for the length; the second fills a buffer of
  // that size. Empty text needs no second call, and out changes only once the whole text has been
  // read.
  if (!record.GetUTF8String(key, nullptr, length) || length < 0) return false;
  std::string text(static_cast<std::size_t>(length), '\0');
  if (length > 0 && !record.GetUTF8String(key, &text[0], length)) return false;
  out = std::move(text);
  return true;
}

// Calls read on a copy of every element of the key's record array, in order;
// false when the key is absent or an element cannot be fetched or read.
template <typename Read>
bool readElements(const IDataX& record, unsigned short key, Read read) {
  int count = 0;
  if (!record.GetDataXArraySize(key, count)) return false;
  for (int i = 0; i < count; ++i) {
    IDataX* element = nullptr;
    if (!record.GetDataXArrayElement(key, i, &element) || !element) return false;
    // The fetched element belongs to this loop and is freed at the end of each pass, also when
    // read fails, so read must not keep a reference to it.
    const RecordPtr owned(element);
    if (!read(*owned)) return false;
  }
  return true;
}

}  // namespace

bool ActionInfoStartGame::decode(const char* data, int length) {
  const RecordPtr record = readRecord(data, length);
  if (!record) return false;
  if (!getCards(*record, 1, handCards) || !getCards(*record, 2, bottomCards)) return false;
  if (!record->GetInt64(3, firstCallerId)) return false;
  readText(*record, 4, text);
  record->GetInt(5, value5);
  record->GetInt(6, value6);
  return true;
}

bool ActionInfoCallRobLandlord::decode(const char* data, int length) {
  const RecordPtr record = readRecord(data, length);
  if (!record) return false;
  if (!readFlag(*record, 1, yes) || !readShort(*record, 2, kind)) return false;
  record->GetInt(3, multiple);
  record->GetInt64(4, lordId);
  // Key 5 decides whether another player has to answer. Without it the notice is complete here;
  // with it key 6 becomes required, as a next kind without its player is no use.
  if (!readShort(*record, 5, nextKind)) return true;
  hasNext = true;
  return record->GetInt64(6, nextPlayerId);
}

std::string ActionInfoCallRobLandlord::encode() const {
  QzDataX record;
  record.PutShort(1, yes ? 1 : 0);
  record.PutShort(2, static_cast<int16_t>(kind));
  return encodeRecord(record);
}

bool ActionInfoPlay::decode(const char* data, int length) {
  const RecordPtr record = readRecord(data, length);
  if (!record) return false;
  if (!getCards(*record, 1, cards)) return false;
  record->GetInt64(2, nextPlayerId);
  record->GetInt(3, multiple);
  bool next = false;
  // An absent or zero key 4 leaves newTurn as it was, false in a new record.
  if (readFlag(*record, 4, next) && next) newTurn = true;
  return true;
}

std::string ActionInfoPlay::encode() const {
  QzDataX record;
  putCards(record, 1, cards);
  return encodeRecord(record);
}

bool ActionInfoTrust::decode(const char* data, int length) {
  const RecordPtr record = readRecord(data, length);
  if (!record) return false;
  if (!readFlag(*record, 1, on)) return false;
  record->GetInt64(2, playerId);
  return true;
}

std::string ActionInfoTrust::encode() const {
  QzDataX record;
  record.PutShort(1, on ? 1 : 0);
  return encodeRecord(record);
}

bool decodePlayerGameoverInfo(const IDataX& record, PlayerGameoverInfo& out) {
  return record.GetInt64(1, out.playerId) && getCards(record, 2, out.cards);
}

bool ActionInfoGameover::decode(const char* data, int length) {
  const RecordPtr record = readRecord(data, length);
  if (!record) return false;
  if (!record->GetInt(1, multiple)) return false;
  record->GetInt(2, spring);
  const bool playersRead = readElements(*record, 3, [this](const IDataX& element) {
    PlayerGameoverInfo player;
    if (!decodePlayerGameoverInfo(element, player)) return false;
    players.push_back(std::move(player));
    return true;
  });
  if (!playersRead) return false;
  readFlag(*record, 4, flag4);
  // Keys 5 and 6 are required although they are read last, so false can come back with players
  // already filled.
  return record->GetInt(5, value5) && record->GetInt(6, value6);
}

bool DeskPlayer::decode(const IDataX& record) {
  return record.GetInt64(1, playerId) && record.GetInt(2, value2) && record.GetInt(3, trustee) &&
         record.GetInt(4, cardsLeft) && getCards(record, 5, handCards) &&
         getCards(record, 6, lastCards) && record.GetInt(7, clockSeconds);
}

bool DeskInfo::decode(const char* data, int length) {
  const RecordPtr record = readRecord(data, length);
  if (!record) return false;
  // The chain stops at the first missing key, leaving the later members at their defaults.
  const bool head = record->GetInt(1, value1) && record->GetInt(2, value2) &&
                    record->GetInt(3, stage) && record->GetInt64(4, lordId) &&
                    record->GetInt64(5, currentPlayerId) && record->GetInt64(6, lastPlayerId) &&
                    record->GetInt(7, multiple) && getCards(*record, 8, bottomCards);
  if (!head) return false;
  readText(*record, 9, text);
  record->GetInt(10, value10);
  record->GetInt(11, value11);
  const bool playersRead = readElements(*record, 12, [this](const IDataX& element) {
    DeskPlayer player;
    if (!player.decode(element)) return false;
    players.push_back(std::move(player));
    return true;
  });
  if (!playersRead) return false;
  // The counter shows exactly its slots: extra counts are dropped, missing ones 0.
  int size = 0;
  record->GetIntArraySize(13, size);
  cardCounts.assign(kCardCounterSlots, 0);
  // With 17 counts sent, the first 15 are read; with 10, the last five slots keep the zeros
  // assigned above.
  const int read = std::min(size, static_cast<int>(kCardCounterSlots));
  for (int i = 0; i < read; ++i) record->GetIntArrayElement(13, i, cardCounts[i]);
  return true;
}

}  // namespace tarvu_ddz
