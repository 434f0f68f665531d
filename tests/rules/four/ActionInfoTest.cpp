/*
 * Checks how the records of game actions are read from and written to a key-value wire format.
 * Builder functions fill a QzDataX with what a server would send, leaving out one key on request;
 * built turns it into bytes and a record's decode reads them back. From this the tests settle
 * which keys are required, which wire types are accepted, how lists are cut or padded, and what
 * stays in a record after a failed decode. The client's own records are compared byte by byte, and
 * randomly damaged input must give either a failure or lists within bounds.
 */
#include "rules/four/ActionInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/proto/QzDataX.h"
#include "rules/four/RecordCards.h"
#include "rules/four/ServerCard.h"

namespace tarvu_ddz {
namespace {

using Seqs = std::vector<CardSeq>;

std::string bytesOf(const IDataX& record) {
  unsigned length = record.EncodedLength();
  std::string out(length, '\0');
  EXPECT_TRUE(record.Encode(reinterpret_cast<unsigned char*>(&out[0]), length));
  out.resize(length);
  return out;
}

std::unique_ptr<QzDataX> recordOf(const std::string& bytes) {
  int length = static_cast<int>(bytes.size());
  return std::unique_ptr<QzDataX>(
      QzDataX::DecodeFrom(reinterpret_cast<const unsigned char*>(bytes.data()), length));
}

// ASSERT leaves only this helper; the calling builder goes on, though the test is marked as
// failed.
void putWire(QzDataX& r, unsigned short key, const std::vector<int>& cards) {
  ASSERT_TRUE(r.PutIntArray(key, cards.data(), static_cast<int>(cards.size())));
}

void putSeqs(QzDataX& r, unsigned short key, const Seqs& seqs) { putWire(r, key, convertCardsCS(seqs)); }

// Builders of the server's records; `skip` leaves one key out.
using Builder = std::function<void(QzDataX&, int skip)>;

// Skip 0 writes the whole record, as no key has that number. The id under key 3 needs more than 32
// bits, so a decoder that cut it to an int would show up.
void startGame(QzDataX& r, int skip) {
  if (skip != 1) putSeqs(r, 1, {1, 2, 3, 53});
  if (skip != 2) putSeqs(r, 2, {14, 15, 16, 17, 18, 19, 20, 54});
  if (skip != 3) r.PutInt64(3, 9000000001LL);
  if (skip != 4) r.PutUTF8String(4, "x", 1);
  if (skip != 5) r.PutInt(5, 5);
  if (skip != 6) r.PutInt(6, 6);
}

void callRob(QzDataX& r, int skip) {
  if (skip != 1) r.PutShort(1, 1);
  if (skip != 2) r.PutShort(2, kBidRobLord);
  if (skip != 3) r.PutInt(3, 12);
  if (skip != 4) r.PutInt64(4, 77);
  if (skip != 5) r.PutShort(5, kBidRobLord);
  if (skip != 6) r.PutInt64(6, 88);
}

void play(QzDataX& r, int skip) {
  if (skip != 1) putSeqs(r, 1, {3, 16, 29, 42});
  if (skip != 2) r.PutInt64(2, 99);
  if (skip != 3) r.PutInt(3, 24);
  if (skip != 4) r.PutShort(4, 1);
}

void trust(QzDataX& r, int skip) {
  if (skip != 1) r.PutShort(1, 1);
  if (skip != 2) r.PutInt64(2, 5);
}

// Returns a raw pointer made with new; the tests hand it to PutDataXArray with true as the last
// argument and don't delete it themselves.
QzDataX* gameoverPlayer(int64_t id, const Seqs& cards, int skip = 0) {
  auto* p = new QzDataX();
  if (skip != 1) p->PutInt64(1, id);
  if (skip != 2) putSeqs(*p, 2, cards);
  return p;
}

void gameover(QzDataX& r, int skip) {
  if (skip != 1) r.PutInt(1, 48);
  if (skip != 2) r.PutInt(2, 2);
  if (skip != 3) {
    IDataX* players[] = {gameoverPlayer(1, {5, 6}), gameoverPlayer(2, {})};
    r.PutDataXArray(3, players, 2, true);
  }
  if (skip != 4) r.PutShort(4, 1);
  if (skip != 5) r.PutInt(5, 5);
  if (skip != 6) r.PutInt(6, 6);
}

QzDataX* deskPlayer(int64_t id, int skip = 0) {
  auto* p = new QzDataX();
  if (skip != 1) p->PutInt64(1, id);
  if (skip != 2) p->PutInt(2, 0);
  if (skip != 3) p->PutInt(3, 1);
  if (skip != 4) p->PutInt(4, 17);
  if (skip != 5) putSeqs(*p, 5, {1, 2});
  if (skip != 6) putSeqs(*p, 6, {40});
  if (skip != 7) p->PutInt(7, 9);
  return p;
}

// The values under keys 1 to 7 follow from the key: 1 to 3 and 7 hold the key itself, 4 to 6 hold
// 100 plus the key as INT64. A decoder that mixed up two of them would get a wrong number, such as
// 105 in place of 104 for the lord.
void desk(QzDataX& r, int skip) {
  const int slots[] = {1, 2, 3, 4, 5, 6, 7};
  for (int k : slots) {
    if (k == skip) continue;
    if (k >= 4 && k <= 6) {
      r.PutInt64(static_cast<unsigned short>(k), 100 + k);
    } else {
      r.PutInt(static_cast<unsigned short>(k), k);
    }
  }
  if (skip != 8) putSeqs(r, 8, {1, 14, 27, 40, 53, 54, 13, 26});
  if (skip != 9) r.PutUTF8String(9, "t", 1);
  if (skip != 10) r.PutInt(10, 10);
  if (skip != 11) r.PutInt(11, 11);
  if (skip != 12) {
    IDataX* players[] = {deskPlayer(104), deskPlayer(105)};
    r.PutDataXArray(12, players, 2, true);
  }
  if (skip != 13) {
    // These are plain counts and not cards, so they go through putWire without conversion; i % 9
    // wraps, giving 0 to 8 and then 0 to 5.
    std::vector<int> counts(15);
    for (int i = 0; i < 15; ++i) counts[i] = i % 9;
    putWire(r, 13, counts);
  }
}

std::string built(const Builder& b, int skip = 0) {
  QzDataX r;
  b(r, skip);
  return bytesOf(r);
}

template <typename Record>
bool decodes(const std::string& bytes) {
  Record out;
  return out.decode(bytes.data(), static_cast<int>(bytes.size()));
}

// decode is a std::function so that one table can hold decoders of different record types. Keys
// from 1 to lastKey that are not in required must be optional.
struct KeysCase {
  const char* name;
  Builder build;
  std::function<bool(const std::string&)> decode;
  std::vector<int> required;  // the keys without which decoding fails
  int lastKey;
};

// Key 6 of call/rob is required here, with key 5 present; the client's own two-key record in
// ClientRecordsRoundTrip decodes without it.
const KeysCase kKeyCases[] = {
    {"start", startGame, decodes<ActionInfoStartGame>, {3}, 6},
    {"call/rob", callRob, decodes<ActionInfoCallRobLandlord>, {1, 2, 6}, 6},
    {"play", play, decodes<ActionInfoPlay>, {}, 4},
    {"trust", trust, decodes<ActionInfoTrust>, {1}, 2},
    {"game over", gameover, decodes<ActionInfoGameover>, {1, 3, 5, 6}, 6},
    {"desk", desk, decodes<DeskInfo>, {1, 2, 3, 4, 5, 6, 7, 12}, 13},
};

TEST(FourActionRecords, RequiredKeysDecideTheResult) {
  for (const KeysCase& c : kKeyCases) {
    EXPECT_TRUE(c.decode(built(c.build))) << c.name << " whole";
    for (int key = 1; key <= c.lastKey; ++key) {
      const bool required =
          std::find(c.required.begin(), c.required.end(), key) != c.required.end();
      EXPECT_EQ(c.decode(built(c.build, key)), !required) << c.name << " without key " << key;
    }
  }
}

TEST(FourActionRecords, MalformedBytesFailClearly) {
  const std::string whole = built(desk);
  std::string badMagic = whole;
  badMagic[0] = 0x39;
  std::string longCount = whole;
  // Bytes 2 to 5 hold the body length, high byte first, so raising byte 5 by one claims a byte
  // more than the input has.
  longCount[5] = static_cast<char>(longCount[5] + 1);
  const std::vector<std::pair<const char*, std::string>> inputs = {
      {"empty", ""},
      {"short head", whole.substr(0, 5)},
      {"cut body", whole.substr(0, whole.size() / 2)},
      {"bad magic", badMagic},
      {"count past the end", longCount},
  };
  for (const KeysCase& c : kKeyCases) {
    // The inputs come from a desk record yet go to each decoder: damage to the envelope must fail
    // even for play, which has no required key.
    for (const auto& in : inputs) EXPECT_FALSE(c.decode(in.second)) << c.name << ": " << in.first;
    // A required first key lost to an unknown type code.
    std::string badType = built(c.build);
    // Six bytes of head and two of key come first, so byte 8 is the type code of the first item.
    // Only records that require key 1 are checked, as the others could decode without it.
    badType[8] = 0;
    if (!c.required.empty() && c.required.front() == 1) {
      EXPECT_FALSE(c.decode(badType)) << c.name << ": bad type code";
    }
  }
  ActionInfoPlay p;
  EXPECT_FALSE(p.decode(nullptr, 10));
  EXPECT_FALSE(p.decode(whole.data(), -1));
}

TEST(FourActionRecords, WrongValueTypeIsAFailure) {
  // Keys 1, 2 and 6 are all present, so the failure comes from a type and not from a missing key.
  QzDataX r;
  r.PutInt(1, 1);  // SHORT and INT read alike
  r.PutShort(2, 1);
  r.PutInt(6, 5);  // needs INT64
  r.PutShort(5, 1);
  const std::string bytes = bytesOf(r);
  EXPECT_FALSE(decodes<ActionInfoCallRobLandlord>(bytes));

  QzDataX g;
  g.PutInt(1, 1);
  g.PutInt(3, 1);  // needs a record array
  g.PutInt(5, 1);
  g.PutInt(6, 1);
  EXPECT_FALSE(decodes<ActionInfoGameover>(bytesOf(g)));
}

TEST(FourActionRecords, ClientRecordsRoundTrip) {
  ActionInfoCallRobLandlord call;
  call.yes = true;
  call.kind = kBidCallLord;
  const std::string callBytes = call.encode();
  ActionInfoCallRobLandlord callBack;
  ASSERT_TRUE(callBack.decode(callBytes.data(), static_cast<int>(callBytes.size())));
  EXPECT_TRUE(callBack.yes);
  EXPECT_EQ(callBack.kind, kBidCallLord);
  EXPECT_FALSE(callBack.hasNext);
  EXPECT_EQ(recordOf(callBytes)->itemCount(), 2);

  ActionInfoPlay cards;
  cards.cards = {1, 14, 27, 40, 13, 53, 54};
  const std::string playBytes = cards.encode();
  ActionInfoPlay playBack;
  // The 5 put in first must vanish: decode replaces the list and does not append to it.
  playBack.cards = {5};
  ASSERT_TRUE(playBack.decode(playBytes.data(), static_cast<int>(playBytes.size())));
  EXPECT_EQ(playBack.cards, cards.cards);
  EXPECT_EQ(recordOf(playBytes)->itemCount(), 1);

  // A pass travels as an empty list, which the reader sees as no key.
  ActionInfoPlay pass;
  const std::string passBytes = pass.encode();
  ActionInfoPlay passBack;
  passBack.cards = {5};
  ASSERT_TRUE(passBack.decode(passBytes.data(), static_cast<int>(passBytes.size())));
  EXPECT_TRUE(passBack.cards.empty());
  EXPECT_FALSE(passBack.newTurn);

  for (bool on : {true, false}) {
    ActionInfoTrust t;
    t.on = on;
    const std::string bytes = t.encode();
    // The length is given because the text has zero bytes, at which a plain char pointer would
    // stop. It reads: magic 38 5A, body length 5, key 1, type 01 and the high byte of the SHORT;
    // the flag is then appended as the low byte.
    const std::string expected("\x38\x5a\x00\x00\x00\x05\x00\x01\x01\x00", 10);
    EXPECT_EQ(bytes, expected + (on ? '\x01' : '\x00'));
    ActionInfoTrust back;
    ASSERT_TRUE(back.decode(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(back.on, on);
  }
}

// What the server reads: SHORT flags and kinds, the cards as an INTARRAY of
// ServerCard, and a pass as key 1 holding an empty list.
TEST(FourActionRecords, ClientRecordsKeepTheirWireTypes) {
  // head ends with the three high bytes of the body length, so each case starts with the low one.
  // For a call 0x0A is two items of 5 bytes (key 2, type 1, value 2); for two cards 0x0F is key 2,
  // type 1, count 4 and two INTs of 4.
  const std::string head("\x38\x5a\x00\x00\x00", 5);
  ActionInfoCallRobLandlord call;
  call.yes = true;
  call.kind = kBidCallLord;
  ActionInfoCallRobLandlord rob;
  // yes is left at its default, and the expected bytes show that false still travels as a zero
  // SHORT under key 1.
  rob.kind = kBidRobLord;
  ActionInfoPlay cards;
  cards.cards = {1, 54};
  ActionInfoPlay pass;
  const std::pair<std::string, std::string> cases[] = {
      {call.encode(), head + std::string("\x0a\x00\x01\x01\x00\x01\x00\x02\x01\x00\x01", 11)},
      {rob.encode(), head + std::string("\x0a\x00\x01\x01\x00\x00\x00\x02\x01\x00\x02", 11)},
      {cards.encode(),
       head + std::string("\x0f\x00\x01\x07\x00\x00\x00\x02\x00\x00\x04\x0e\x00\x00\x00\x11", 16)},
      {pass.encode(), head + std::string("\x07\x00\x01\x07\x00\x00\x00\x00", 8)},
  };
  for (const auto& [got, expected] : cases) EXPECT_EQ(got, expected);
}

TEST(FourActionRecords, ServerRecordsDecodeEveryField) {
  const std::string s = built(startGame);
  ActionInfoStartGame start;
  ASSERT_TRUE(start.decode(s.data(), static_cast<int>(s.size())));
  EXPECT_EQ(start.handCards, (Seqs{1, 2, 3, 53}));
  EXPECT_EQ(start.bottomCards, (Seqs{14, 15, 16, 17, 18, 19, 20, 54}));
  EXPECT_EQ(start.firstCallerId, 9000000001LL);
  EXPECT_EQ(start.text, "x");
  EXPECT_EQ(start.value5, 5);
  EXPECT_EQ(start.value6, 6);

  const std::string c = built(callRob);
  ActionInfoCallRobLandlord call;
  ASSERT_TRUE(call.decode(c.data(), static_cast<int>(c.size())));
  EXPECT_TRUE(call.yes);
  EXPECT_EQ(call.kind, kBidRobLord);
  EXPECT_EQ(call.multiple, 12);
  EXPECT_EQ(call.lordId, 77);
  EXPECT_TRUE(call.hasNext);
  EXPECT_EQ(call.nextKind, kBidRobLord);
  EXPECT_EQ(call.nextPlayerId, 88);

  const std::string p = built(play);
  ActionInfoPlay pl;
  ASSERT_TRUE(pl.decode(p.data(), static_cast<int>(p.size())));
  EXPECT_EQ(pl.cards, (Seqs{3, 16, 29, 42}));
  EXPECT_EQ(pl.nextPlayerId, 99);
  EXPECT_EQ(pl.multiple, 24);
  EXPECT_TRUE(pl.newTurn);

  const std::string t = built(trust);
  ActionInfoTrust tr;
  ASSERT_TRUE(tr.decode(t.data(), static_cast<int>(t.size())));
  EXPECT_TRUE(tr.on);
  EXPECT_EQ(tr.playerId, 5);

  const std::string g = built(gameover);
  ActionInfoGameover over;
  ASSERT_TRUE(over.decode(g.data(), static_cast<int>(g.size())));
  EXPECT_EQ(over.multiple, 48);
  EXPECT_EQ(over.spring, 2);
  ASSERT_EQ(over.players.size(), 2u);
  EXPECT_EQ(over.players[0].playerId, 1);
  EXPECT_EQ(over.players[0].cards, (Seqs{5, 6}));
  EXPECT_TRUE(over.players[1].cards.empty());
  EXPECT_TRUE(over.flag4);
  EXPECT_EQ(over.value6, 6);

  const std::string d = built(desk);
  DeskInfo info;
  ASSERT_TRUE(info.decode(d.data(), static_cast<int>(d.size())));
  EXPECT_EQ(info.stage, 3);
  EXPECT_EQ(info.lordId, 104);
  EXPECT_EQ(info.currentPlayerId, 105);
  EXPECT_EQ(info.lastPlayerId, 106);
  EXPECT_EQ(info.multiple, 7);
  EXPECT_EQ(info.bottomCards, (Seqs{1, 14, 27, 40, 53, 54, 13, 26}));
  EXPECT_EQ(info.text, "t");
  EXPECT_EQ(info.value11, 11);
  ASSERT_EQ(info.players.size(), 2u);
  const DeskPlayer& seat = info.players[1];
  EXPECT_EQ(seat.playerId, 105);
  EXPECT_EQ(seat.trustee, 1);
  EXPECT_EQ(seat.cardsLeft, 17);
  EXPECT_EQ(seat.handCards, (Seqs{1, 2}));
  EXPECT_EQ(seat.lastCards, (Seqs{40}));
  EXPECT_EQ(seat.clockSeconds, 9);
  EXPECT_EQ(info.cardCounts, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}));
}

TEST(FourActionRecords, BadElementsFailTheWholeRecord) {
  for (int skip = 1; skip <= 7; ++skip) {
    QzDataX r;
    // desk leaves key 12 out so that the test can add its own players. The first seat is whole and
    // only the second lacks a key, so one bad seat must fail the whole record.
    desk(r, 12);
    IDataX* players[] = {deskPlayer(1), deskPlayer(2, skip)};
    r.PutDataXArray(12, players, 2, true);
    // Card lists may be absent (an empty list arrives so).
    EXPECT_EQ(decodes<DeskInfo>(bytesOf(r)), skip == 5 || skip == 6) << "seat without key " << skip;
  }
  QzDataX g;
  gameover(g, 3);
  IDataX* players[] = {gameoverPlayer(1, {5}), gameoverPlayer(2, {6}, 1)};
  g.PutDataXArray(3, players, 2, true);
  EXPECT_FALSE(decodes<ActionInfoGameover>(bytesOf(g)));
}

TEST(FourActionRecords, ServerListsAreBoundedForTheViews) {
  // 60 cards, some of them no card at all, then 20 counts.
  std::vector<int> wire;
  // Every sixth entry is 0x50E, which is no card; the others combine a suit of 1 to 4 with a face
  // of 3 to 15, so i = 1 gives 0x204. That leaves 50 cards, from which decode must keep
  // kMaxViewCards.
  for (int i = 0; i < 60; ++i) wire.push_back(i % 6 == 0 ? 0x50E : (1 + i % 4) << 8 | (3 + i % 13));
  QzDataX r;
  desk(r, 13);
  std::vector<int> counts(20, 8);
  putWire(r, 13, counts);
  QzDataX inner;
  play(inner, 1);
  putWire(inner, 1, wire);
  const std::string d = bytesOf(r);
  DeskInfo info;
  ASSERT_TRUE(info.decode(d.data(), static_cast<int>(d.size())));
  EXPECT_EQ(info.cardCounts, std::vector<int>(kCardCounterSlots, 8));

  const std::string p = bytesOf(inner);
  ActionInfoPlay pl;
  ASSERT_TRUE(pl.decode(p.data(), static_cast<int>(p.size())));
  ASSERT_EQ(pl.cards.size(), kMaxViewCards);
  for (CardSeq s : pl.cards) EXPECT_TRUE(s >= 1 && s <= 52) << int(s);

  // The list has kCardCounterSlots entries however many arrive: zeros fill up a short or absent
  // one, just as the surplus of the 20 was cut above.
  for (int n : {0, 3}) {
    QzDataX few;
    desk(few, 13);
    if (n > 0) putWire(few, 13, {4, 5, 6});
    const std::string b = bytesOf(few);
    DeskInfo shortInfo;
    ASSERT_TRUE(shortInfo.decode(b.data(), static_cast<int>(b.size())));
    std::vector<int> expected(kCardCounterSlots, 0);
    if (n > 0) expected[0] = 4, expected[1] = 5, expected[2] = 6;
    EXPECT_EQ(shortInfo.cardCounts, expected) << n << " counts sent";
  }
}

TEST(FourActionRecords, FailedDecodeKeepsFieldsReadBefore) {
  // Without key 6 decode fails after it has stored the earlier keys, so a caller must not take the
  // fields of a failed record for old or complete ones.
  const std::string bytes = built(callRob, 6);
  ActionInfoCallRobLandlord call;
  EXPECT_FALSE(call.decode(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_TRUE(call.yes);
  EXPECT_EQ(call.lordId, 77);
  EXPECT_EQ(call.nextPlayerId, 0);

  ActionInfoPlay p;
  p.cards = {7};
  // Two bytes are too few for a head, so this fails before cards is touched; a successful decode
  // would have replaced the 7.
  EXPECT_FALSE(p.decode("\x38\x5a", 2));
  EXPECT_EQ(p.cards, Seqs{7});
}

bool cardsSound(const Seqs& cards) {
  if (cards.size() > kMaxViewCards) return false;
  return std::all_of(cards.begin(), cards.end(), [](CardSeq c) { return c >= 1 && c <= 54; });
}

// Damaged server records: every decoder either fails or gives lists the views can hold.
TEST(FourActionRecords, DamagedBytesNeverCorruptTheRecords) {
  std::mt19937 rng(4242);
  const Builder builders[] = {startGame, callRob, play, trust, gameover, desk};
  for (const Builder& b : builders) {
    const std::string whole = built(b);
    for (int trial = 0; trial < 300; ++trial) {
      std::string bytes = whole;
      const int flips = 1 + static_cast<int>(rng() % 4);
      // Writes a random byte at a random place, which may equal the old one; every third trial
      // then also cuts the end, possibly down to nothing.
      for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] = static_cast<char>(rng());
      if (trial % 3 == 0) bytes.resize(rng() % (bytes.size() + 1));
      const char* data = bytes.data();
      const int n = static_cast<int>(bytes.size());

      // Each decoder gets the bytes of each builder, so it also meets keys with the types of
      // another record. Lists are checked only on success, since a failed decode may leave fields
      // half filled.
      ActionInfoStartGame start;
      if (start.decode(data, n)) {
        EXPECT_TRUE(cardsSound(start.handCards) && cardsSound(start.bottomCards));
      }
      ActionInfoCallRobLandlord call;
      call.decode(data, n);
      ActionInfoPlay pl;
      if (pl.decode(data, n)) {
        EXPECT_TRUE(cardsSound(pl.cards));
      }
      ActionInfoTrust tr;
      tr.decode(data, n);
      ActionInfoGameover over;
      if (over.decode(data, n)) {
        for (const PlayerGameoverInfo& p : over.players) EXPECT_TRUE(cardsSound(p.cards));
      }
      DeskInfo info;
      if (info.decode(data, n)) {
        EXPECT_TRUE(cardsSound(info.bottomCards));
        EXPECT_EQ(info.cardCounts.size(), kCardCounterSlots);
        for (const DeskPlayer& p : info.players) {
          EXPECT_TRUE(cardsSound(p.handCards) && cardsSound(p.lastCards));
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarvu_ddz
