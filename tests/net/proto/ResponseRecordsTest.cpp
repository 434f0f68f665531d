/*
 * Builds QzDataX records key by key, passes each to the decode method of a response type and
 * checks the fields that come out. Elements made on the heap are nested through one array helper,
 * which attaches them to their record. Key -198 carries a result code, but the types treat a
 * nonzero or absent one differently: some refuse the record, some accept it and keep their
 * defaults. The tests pin down that difference together with defaults, length limits, repeated ids
 * and whether a second decode replaces or appends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "net/proto/HallRecords.h"
#include "net/proto/QzDataX.h"
#include "net/proto/TableRecords.h"

namespace {

// The length is passed explicitly, so the record gets exactly value.size() bytes, which the tests
// of text limits depend on.
void text(QzDataX& r, short key, const std::string& value) {
  r.PutUTF8String(key, value.data(), static_cast<int>(value.size()));
}

// A record array under key, built from the given element records (attached).
void array(QzDataX& r, unsigned short key, std::vector<QzDataX*> elements) {
  // A vector of QzDataX pointers cannot be passed as an array of IDataX pointers, so each pointer
  // is converted into a second vector that lives only for this call.
  std::vector<IDataX*> raw(elements.begin(), elements.end());
  r.PutDataXArray(key, raw.data(), static_cast<int>(raw.size()), true);
}

// Returns a heap element that the caller must either attach through array or delete itself. Keys
// not set here, such as nickname and sex, stay absent, so that decoding falls back to their
// defaults.
QzDataX* seat(int16_t chair, int64_t userId) {
  auto* e = new QzDataX();
  e->PutShort(-296, chair);
  e->PutInt64(-399, userId);
  return e;
}

}  // namespace

TEST(TableInfoNotify, ReadsPlayersByChair) {
  QzDataX r;
  r.PutInt(-198, 0);
  r.PutInt(-298, 11);
  r.PutInt(-297, 12);
  QzDataX* p = seat(2, 77);
  text(*p, -398, "nick");
  text(*p, -387, "f");
  p->PutInt(-394, 5);
  p->PutInt(-393, 6);
  // The value needs more than 32 bits, so a decode through a 32-bit integer would change it.
  p->PutInt64(-373, 1234567890123LL);
  p->PutShort(-379, 3);
  text(*p, -535, "4");
  // The elements are listed for chairs 0 and 2. Players are stored by chair and not by position in
  // the list, so the second element is read back from players[2], and chair 1 keeps userId 0.
  array(r, -390, {seat(0, 1), p});
  OMsgTableInfoNotify info;
  ASSERT_TRUE(info.decode(&r));
  EXPECT_EQ(info.roomId, 11);
  EXPECT_EQ(info.tableId, 12);
  EXPECT_EQ(info.playerCount, 2);
  EXPECT_EQ(info.emptyChair, 1);
  const UserInfo& u = info.players[2];
  EXPECT_EQ(u.userId, 77);
  EXPECT_EQ(u.chairId, 2);
  EXPECT_EQ(u.nickname, "nick");
  EXPECT_EQ(u.sex, 'f');
  EXPECT_EQ(u.winCount, 5);
  EXPECT_EQ(u.loseCount, 6);
  EXPECT_EQ(u.beans, 1234567890123LL);
  EXPECT_EQ(u.vipLevel, 3);
  EXPECT_EQ(u.headIndex, "4");
  // The element for chair 0 carries no -387 text, and its sex reads as the default 'm'.
  EXPECT_EQ(info.players[0].sex, 'm');
  EXPECT_EQ(info.players[1].userId, 0);
}

// Checks which chair is reported free for a given list of taken ones. Chairs 0 and 2 give 1, and a
// full table of four gives -1. It is not simply the lowest unlisted chair: 0, 1 and 5 give -1
// although chair 2 is not in the list.
TEST(TableInfoNotify, EmptyChair) {
  struct Case {
    const char* what;
    std::vector<int16_t> chairs;
    int empty;
  };
  const Case cases[] = {
      {"two of three", {0, 2}, 1},
      {"two of three, chair 0 free", {1, 2}, 0},
      {"three of four", {0, 1, 3}, 2},
      {"three at 0, 1, 2", {0, 1, 2}, 3},
      {"a chair out of range is skipped", {0, 1, 5}, -1},
      {"all four chairs taken", {0, 1, 2, 3}, -1},
      {"a chair listed twice counts once", {1, 1, 2}, 0},
      {"chair 0 listed twice", {0, 2, 0}, 1},
      {"a repeat among three of four", {0, 3, 3, 1}, 2},
  };
  for (const Case& c : cases) {
    QzDataX r;
    r.PutInt(-198, 0);
    std::vector<QzDataX*> seats;
    for (int16_t chair : c.chairs) seats.push_back(seat(chair, chair + 100));
    array(r, -390, seats);
    OMsgTableInfoNotify info;
    ASSERT_TRUE(info.decode(&r)) << c.what;
    EXPECT_EQ(info.emptyChair, c.empty) << c.what;
    // playerCount is the length of the array as sent, so repeated and out-of-range chairs count
    // too: 1, 1, 2 gives 3.
    EXPECT_EQ(info.playerCount, static_cast<int>(c.chairs.size())) << c.what;
  }
}

TEST(TableInfoNotify, TimeoutAndLimits) {
  QzDataX timeout;
  // With result -1 decode still returns true but reads nothing further: the room 11 and the seat
  // at chair 1 sent here leave roomId, players and playerCount at 0.
  timeout.PutInt(-198, -1);
  timeout.PutInt(-298, 11);
  array(timeout, -390, {seat(1, 5)});
  OMsgTableInfoNotify info;
  ASSERT_TRUE(info.decode(&timeout));
  EXPECT_EQ(info.roomId, 0);
  EXPECT_EQ(info.players[1].userId, 0);
  EXPECT_EQ(info.playerCount, 0);

  // Only ten elements are read; a 256-byte nickname is read whole (the seat
  // cuts it), a head index that long would read as empty.
  QzDataX many;
  std::vector<QzDataX*> seats;
  // The first ten elements name chair 9, which is out of range, and the last two name chair 3. A
  // userId at chair 3 would therefore prove that an element past the tenth had been read.
  for (int i = 0; i < 12; ++i) seats.push_back(seat(static_cast<int16_t>(i < 10 ? 9 : 3), i));
  QzDataX* longName = seat(0, 50);
  text(*longName, -398, std::string(256, 'x'));
  text(*longName, -535, std::string(255, '7'));
  // This seat is replaced before the list is attached, so no record will ever hold it and it has
  // to be deleted here.
  delete seats[0];
  seats[0] = longName;
  array(many, -390, seats);
  OMsgTableInfoNotify capped;
  ASSERT_TRUE(capped.decode(&many));
  // The limit of ten applies to reading the elements; the count still reports all twelve.
  EXPECT_EQ(capped.playerCount, 12);
  EXPECT_EQ(capped.players[3].userId, 0);
  EXPECT_EQ(capped.players[0].nickname, std::string(256, 'x'));
  EXPECT_EQ(capped.players[0].headIndex.size(), 255u);
  EXPECT_FALSE(capped.decode(nullptr));
}

// Text over the limit is dropped whole, not cut: 128 bytes are kept and 200 give an empty string,
// while the other fields of the same record are still read.
TEST(TableRecords, MessageTextsAreBoundedAndDefaultsHold) {
  for (auto [length, kept] : {std::make_pair(200, false), std::make_pair(128, true),
                              std::make_pair(127, true)}) {
    QzDataX r;
    r.PutInt64(-399, 9);
    r.PutInt(-382, OMsgChatNotify::kFreeText);
    text(r, -380, std::string(static_cast<size_t>(length), 'a'));
    OMsgChatNotify chat;
    ASSERT_TRUE(chat.decode(&r));
    EXPECT_EQ(chat.text.size(), kept ? static_cast<size_t>(length) : 0u) << length;
    EXPECT_EQ(chat.userId, 9);
    EXPECT_EQ(chat.chatId, OMsgChatNotify::kFreeText);
  }

  // A nonzero result does not stop this decode: the message is read, and the absent beans and
  // count keep -1, which tells them apart from a real 0.
  QzDataX anim;
  anim.PutInt(-198, 3);
  text(anim, -442, "no props");
  OMsgSendAnimationResp resp;
  ASSERT_TRUE(resp.decode(&anim));
  EXPECT_EQ(resp.beans, -1);
  EXPECT_EQ(resp.count, -1);
  EXPECT_EQ(resp.message, "no props");

  // Even a record without any key decodes here, leaving roomId at -1.
  QzDataX place;
  OMsgQueryPlaceInfoResp where;
  ASSERT_TRUE(where.decode(&place));
  EXPECT_EQ(where.roomId, -1);
}

// Nonzero results are handled by type: the user info is refused and its userId stays 0 although 5
// was sent, while the look-beneath answer is accepted with propId left at 0.
TEST(TableRecords, FailureResultsAndMalformedAnswers) {
  QzDataX bad;
  bad.PutInt(-198, 2);
  bad.PutInt64(-399, 5);
  OMsgGetUserInfoResp user;
  EXPECT_FALSE(user.decode(&bad));
  EXPECT_EQ(user.userId, 0);

  QzDataX look;
  look.PutInt(-198, 1);
  look.PutInt(-590, 1013);
  OMsgLookBeneathResp beneath;
  EXPECT_TRUE(beneath.decode(&look));
  EXPECT_EQ(beneath.propId, 0);

  QzDataX cfg;
  auto* room = new QzDataX();
  room->PutInt(-298, 7);
  // The two int arrays of a room are matched by index, as the good record below shows. Here they
  // hold 2 and 1 values, the record has no -454 array, and decode refuses it.
  const int32_t a[] = {1, 2}, b[] = {10};
  room->PutIntArray(-450, a, 2);
  room->PutIntArray(-392, b, 1);
  array(cfg, -453, {room});
  OMsgGuessBeneathRoomCfgResp guess;
  EXPECT_FALSE(guess.decode(&cfg));

  QzDataX good;
  auto* r2 = new QzDataX();
  r2->PutInt(-298, 7);
  const int32_t c[] = {20, 30};
  r2->PutIntArray(-450, a, 2);
  r2->PutIntArray(-392, c, 2);
  auto* pair = new QzDataX();
  pair->PutShort(-451, 1);
  pair->PutShort(-452, 9);
  array(good, -453, {r2});
  array(good, -454, {pair});
  OMsgGuessBeneathRoomCfgResp ok;
  ASSERT_TRUE(ok.decode(&good));
  // Bets are looked up by the room's -298 value, 7. Entry 1 joins a[1] = 2 with c[1] = 30. The
  // size is asserted first because entry 1 is read next.
  ASSERT_EQ(ok.bets[7].size(), 2u);
  EXPECT_EQ(ok.bets[7][1].value450, 2);
  EXPECT_EQ(ok.bets[7][1].value392, 30);
  EXPECT_EQ(ok.values[1], 9);
}

// Props are keyed by their -590 id, so two elements with id 4001 leave one entry, holding the
// later price of 200.
TEST(TableRecords, GamePropsKeepTheLaterOfTwoIdsAndHandResultReadsLines) {
  QzDataX r;
  r.PutInt(-198, 0);
  auto* first = new QzDataX();
  first->PutInt(-590, 4001);
  first->PutInt(-677, 100);
  auto* second = new QzDataX();
  second->PutInt(-590, 4001);
  second->PutInt(-677, 200);
  array(r, -199, {first, second});
  OMsgGetGamePropResp props;
  ASSERT_TRUE(props.decode(&r));
  EXPECT_TRUE(props.ok);
  ASSERT_EQ(props.props.size(), 1u);
  EXPECT_EQ(props.props[4001].price, 200);

  QzDataX failed;
  failed.PutInt(-198, 1);
  // The element is present but the result is 1, so decode succeeds with ok false and no props.
  array(failed, -199, {new QzDataX()});
  OMsgGetGamePropResp none;
  EXPECT_TRUE(none.decode(&failed));
  EXPECT_FALSE(none.ok);
  EXPECT_TRUE(none.props.empty());

  QzDataX end;
  auto* line = new QzDataX();
  line->PutInt64(-399, 3);
  line->PutInt64(-373, -50);
  line->PutInt(-698, 5);
  text(*line, -398, "who");
  // An element without keys still makes a player, with default fields, so the result lines keep
  // their number and order.
  array(end, -389, {line, new QzDataX()});
  end.PutInt(-589, 8);
  OMsgGameEnd result;
  ASSERT_TRUE(result.decode(&end));
  ASSERT_EQ(result.players.size(), 2u);
  EXPECT_EQ(result.players[0].beans, -50);
  EXPECT_EQ(result.players[0].marks, 5);
  EXPECT_EQ(result.players[0].nickname, "who");
  EXPECT_EQ(result.players[1].nickname, "");
  EXPECT_EQ(result.value589, 8);
}

TEST(HallRecords, RecommendedOfferGifts) {
  // Builds fresh elements on every call, because each record gets its own set attached. The first
  // gift names its prop under -590 and the second only under -599; both end up in propId.
  auto gifts = [] {
    auto* withProp = new QzDataX();
    withProp->PutInt(-589, 2);
    withProp->PutInt(-590, 1011);
    auto* kindOnly = new QzDataX();
    kindOnly->PutInt(-589, 3);
    kindOnly->PutInt(-599, 1013);
    return std::vector<QzDataX*>{withProp, kindOnly};
  };
  QzDataX none;
  // With -590 at -1 the gift list is ignored even though it is filled; with 77 in the next record
  // the same list yields two gifts.
  none.PutInt(-590, -1);
  array(none, -405, gifts());
  auto* offer = OMsgRecommendItemNotify::create();
  ASSERT_TRUE(offer->decode(&none));
  EXPECT_TRUE(offer->gifts.empty());
  EXPECT_EQ(offer->payRule, -2);

  QzDataX some;
  some.PutInt(-590, 77);
  some.PutInt(-202, 1);
  some.PutFloat(-698, 0.5f);
  array(some, -405, gifts());
  auto* second = OMsgRecommendItemNotify::create();
  ASSERT_TRUE(second->decode(&some));
  ASSERT_EQ(second->gifts.size(), 2u);
  EXPECT_EQ(second->gifts[0].propId, 1011);
  EXPECT_EQ(second->gifts[1].propId, 1013);
  EXPECT_EQ(second->gifts[1].count, 3);
  EXPECT_EQ(second->payRule, 1);
  EXPECT_EQ(second->value698, 0.5f);
  // The pool is cleared only after the last read of both offers, since clearing it may free
  // objects obtained from create().
  eng::AutoreleasePool::getInstance().clear();
}

// The ratio for 60000 at a price of 6.00 is 100000, ten times the plain quotient of 10000. Key
// -199 is used at two levels: for the list of packs and, inside each pack, for its kinds.
TEST(HallRecords, SpecialBeanPacks) {
  std::vector<std::string> lines;
  // The sink writes into the local vector by reference, so it must not stay installed once this
  // test has returned.
  auto previous = eng::setLogSink([&](const std::string& line) { lines.push_back(line); });
  QzDataX r;
  r.PutInt(-198, 2);
  auto* priced = new QzDataX();
  priced->PutInt(-590, 5);
  priced->PutFloat(-444, 6.0f);
  priced->PutFloat(-677, 60000.0f);
  auto* kinds = new QzDataX();
  kinds->PutInt(-599, 3);
  array(*priced, -199, {kinds});
  auto* free = new QzDataX();
  free->PutFloat(-677, 100.0f);
  array(*free, -199, {});
  array(r, -199, {priced, free});
  OMsgTeJiaJinDouNotify packs;
  ASSERT_TRUE(packs.decode(&r));
  ASSERT_TRUE(packs.decode(&r));  // appends
  // A failed ASSERT returns at once, so the previous sink is put back before the checks that
  // follow.
  eng::setLogSink(previous);
  ASSERT_EQ(packs.packs.size(), 4u);
  EXPECT_EQ(packs.sceneNumber, 2);
  EXPECT_EQ(packs.packs[0].nKind, 3);
  EXPECT_FLOAT_EQ(packs.packs[0].fRatio, 100000.0f);
  EXPECT_EQ(packs.packs[1].nKind, 1);    // its own array is empty
  EXPECT_EQ(packs.packs[1].fRatio, 0.0f);  // a zero price does not divide
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("fNowPrice:6.00, nJinDouNum:60000"), std::string::npos) << lines[0];
}

TEST(HallRecords, ResultGatedListsAndOrders) {
  QzDataX order;
  order.PutInt(-198, 0);
  order.PutInt(-432, 7);
  order.PutInt(-408, 12);
  text(order, -690, "ORDER-1");
  text(order, -433, "param");
  OMsgOrderInfo pay;
  ASSERT_TRUE(pay.decode(&order));
  EXPECT_EQ(pay.info.payType, 7);
  EXPECT_EQ(pay.info.goodsId, 12);
  EXPECT_EQ(pay.info.orderId, "ORDER-1");
  EXPECT_EQ(pay.info.payParam, "param");
  // A record without -198 is refused by both the order and the task list.
  QzDataX missing;
  OMsgOrderInfo noResult;
  EXPECT_FALSE(noResult.decode(&missing));

  QzDataX tasks;
  tasks.PutInt(-198, 0);
  auto* task = new QzDataX();
  task->PutInt(-598, 39);
  task->PutInt(-597, 10);
  task->PutInt(-596, 4);
  task->PutShort(-595, 2);
  text(*task, -592, "0,500");
  array(tasks, -591, {task});
  OMsgTaskList list;
  ASSERT_TRUE(list.decode(&tasks));
  ASSERT_EQ(list.tasks.size(), 1u);
  // Derived as -597 minus -596: 10 - 4 = 6.
  EXPECT_EQ(list.tasks[0].remaining, 6);
  EXPECT_EQ(list.tasks[0].status, 2);
  EXPECT_EQ(list.tasks[0].awardText, "0,500");
  OMsgTaskList failed;
  EXPECT_FALSE(failed.decode(&missing));

  QzDataX reward;
  auto* bean = new QzDataX();
  bean->PutInt(-519, 300);
  array(reward, -199, {bean, new QzDataX()});
  MsgGameRewardResp items;
  // An entry is placed in the list beforehand to show that decode replaces old items, unlike the
  // bean packs, which append. This type also decodes without a -198 key.
  items.items.push_back({1, 1});
  ASSERT_TRUE(items.decode(&reward));
  ASSERT_EQ(items.items.size(), 2u);
  EXPECT_EQ(items.items[0].count, 300);
  EXPECT_EQ(items.items[1].count, 0);
}

// An element is one whole player: without a chair key it sits at chair 0
// (the field's default), and a later element for a chair replaces the
// earlier one entirely.
TEST(TableInfoNotify, ElementsAreWholePlayersWithDefaultChair) {
  QzDataX r;
  r.PutInt(-198, 0);
  auto* noChair = new QzDataX();
  noChair->PutInt64(-399, 40);
  QzDataX* first = seat(1, 41);
  text(*first, -398, "first");
  text(*first, -387, "f");
  // This element has no nickname or sex. If it were merged into the earlier player at chair 1,
  // "first" and 'f' would survive.
  QzDataX* second = seat(1, 42);
  array(r, -390, {noChair, first, second});
  OMsgTableInfoNotify info;
  ASSERT_TRUE(info.decode(&r));
  EXPECT_EQ(info.players[0].userId, 40);
  EXPECT_EQ(info.players[1].userId, 42);
  EXPECT_EQ(info.players[1].nickname, "");
  EXPECT_EQ(info.players[1].sex, 'm');
}
