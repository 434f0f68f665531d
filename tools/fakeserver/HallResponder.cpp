/*
 * Answers the hall requests of the fake game server from the public fields of a HallResponder.
 * install() registers lambdas that read those fields when a request arrives, build a record with
 * the helpers at the top and push it as one or more frames. Quick start and room entry share
 * affords(), so both refuse a room by the same minimum. Pushed records are held by unique_ptr
 * here, while builders given to reply() return a raw record that the server deletes.
 */
#include "tools/fakeserver/HallResponder.h"

#include <memory>

#include "net/proto/QzDataX.h"
#include "tools/fakeserver/GameServer.h"
#include "tools/fakeserver/TableServer.h"

namespace fake {

namespace {

// Record keys are written as negative numbers but passed as unsigned 16-bit values, so -198
// becomes 65536 - 198 = 65338.
constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }
constexpr int kAny = -1;
constexpr int kBeansProp = 0;
constexpr int kQuickStartFailed = 1;
// "EnterRoomResp": the beans do not fit the room.
constexpr int kBeansOutOfRange = -2;

IDataX* result(int code) {
  auto* r = new QzDataX();
  r->PutInt(key(-198), code);
  return r;
}

// The minimum goes out under both -1998 and -1990, the maximum under both -1997 and -1989; a
// change to one key of a pair belongs in the other too.
IDataX* roomRecord(const HallRoom& room) {
  auto* r = new QzDataX();
  r->PutInt(key(-298), room.roomId);
  r->PutInt(key(-1991), room.baseScore);
  r->PutInt(key(-1996), room.people);
  r->PutInt(key(-1998), room.minBeans);
  r->PutInt(key(-1997), room.maxBeans);
  r->PutInt(key(-1990), room.minBeans);
  r->PutInt(key(-1989), room.maxBeans);
  return r;
}

// A prop or reward element: its id under idKey, its count under -519.
IDataX* itemRecord(int idKey, const HallItem& item) {
  auto* r = new QzDataX();
  r->PutInt(key(idKey), item.propId);
  r->PutInt(key(-519), item.count);
  return r;
}

// The elements stay owned by the caller's unique_ptrs, so the last argument is false; roomList()
// passes true for raw records it does not delete itself.
void putList(IDataX& record, int listKey, const std::vector<std::unique_ptr<IDataX>>& elements) {
  std::vector<IDataX*> raw;
  for (const auto& e : elements) raw.push_back(e.get());
  record.PutDataXArray(key(listKey), raw.data(), static_cast<int>(raw.size()), false);
}

int readInt(const Request& request, int k, int fallback) {
  int32_t value = fallback;
  request.record->GetInt(key(k), value);
  return value;
}

}  // namespace

std::vector<HallItem> HallResponder::adGrant(const Request& claim) const {
  const int amount = readInt(claim, -392, 0);
  // A claim with -392 = 500 grants {0, 500} and its kind is not looked at; an amount of zero goes
  // on to the kind.
  if (amount != 0) return {{kBeansProp, amount}};
  auto kind = adRewardsByKind.find(readInt(claim, -599, kAny));
  return kind != adRewardsByKind.end() ? kind->second : adRewards;
}

HallResponder::HallResponder() {
  rooms[kClassic] = {{1, 100, 1200, 1000, 50000}, {2, 500, 800, 20000, 1000000}, {3, 2000, 300, 500000}};
  rooms[kLaizi] = {{61, 100, 500, 1000, 50000}, {62, 500, 200, 20000}};
  rooms[kFour] = {{91, 100, 400, 1000, 50000}, {92, 500, 100, 20000}};
  rooms[kNoFresh] = {{81, 50, 900, 0, 20000}, {82, 200, 300, 5000}};
}

IDataX* HallResponder::roomList(int location, const std::vector<HallRoom>& list) {
  auto* r = new QzDataX();
  r->PutInt(key(-1980), location);
  r->PutInt(key(-381), static_cast<int>(list.size()));
  std::vector<IDataX*> elements;
  for (const HallRoom& room : list) elements.push_back(roomRecord(room));
  r->PutDataXArray(key(-199), elements.data(), static_cast<int>(elements.size()), true);
  return r;
}

int HallResponder::roomFor(const Request& request) const {
  const int asked = readInt(request, -1897, kAny);
  if (asked != kAny) return asked;
  // With the default rooms, a request without -1897 and with -1980 = 1 gets room 61. An unknown
  // location falls back to the classic list, but a known location whose list is empty gives 0
  // without trying classic.
  auto list = rooms.find(readInt(request, -1980, kAny));
  if (list == rooms.end()) list = rooms.find(kClassic);
  return list == rooms.end() || list->second.empty() ? 0 : list->second.front().roomId;
}

// The maximum is not compared, and a room id found in no list counts as affordable. With 900
// beans, room 1 (minimum 1000) is refused and room 81 (minimum 0) is allowed.
bool HallResponder::affords(const Request& request, int roomId) const {
  if (!beansOf) return true;
  for (const auto& entry : rooms)
    for (const HallRoom& room : entry.second)
      if (room.roomId == roomId) return beansOf(request.userId) >= room.minBeans;
  return true;
}

void HallResponder::install(GameServer& server) {
  // One m74 yields a series of frames: s741, then s742 to s746, and last an s748 for each location
  // in ascending key order, by default 0, 1, 2, 6.
  server.on("m74", [this](GameServer& s, Session& session, const Request&) {
    std::unique_ptr<IDataX> notes(result(0));
    std::vector<std::unique_ptr<IDataX>> noteRecords;
    for (const HallNote& note : redNotes) {
      auto* r = new QzDataX();
      r->PutInt(key(-201), note.kind);
      r->PutInt(key(-200), note.value);
      r->PutInt(key(-405), note.validity);
      noteRecords.emplace_back(r);
    }
    putList(*notes, -199, noteRecords);
    s.push(session, "s741", notes.get());
    const char* plain[] = {"s742", "s743", "s744"};
    for (const char* name : plain) {
      const bool goods = std::string(name) == "s744" && goodsAnswer;
      std::unique_ptr<IDataX> answer(goods ? goodsAnswer() : result(0));
      s.push(session, name, answer.get());
    }
    std::unique_ptr<IDataX> config(new QzDataX());
    config->PutUTF8String(-199, gameConfig.data(), static_cast<int>(gameConfig.size()));
    s.push(session, "s745", config.get());
    std::unique_ptr<IDataX> small(new QzDataX());
    std::unique_ptr<IDataX> smallRoom(new QzDataX());
    smallRoom->PutInt(key(-298), 1);
    IDataX* smallRooms[] = {smallRoom.get()};
    small->PutDataXArray(key(-199), smallRooms, 1, false);
    s.push(session, "s746", small.get());
    for (const auto& [location, list] : rooms) {
      std::unique_ptr<IDataX> answer(roomList(location, list));
      s.push(session, "s748", answer.get());
    }
  });
  server.on("m77", [this](GameServer& s, Session& session, const Request&) {
    if (answerPing) s.push(session, "HallPingResp", nullptr);
  });
  server.reply("c73", "s73", [this](const Request&) {
    IDataX* answer = result(0);
    std::vector<std::unique_ptr<IDataX>> list;
    for (const HallItem& prop : props) list.emplace_back(itemRecord(-590, prop));
    putList(*answer, -532, list);
    return answer;
  });
  server.reply("c91", "s91", [this](const Request&) {
    IDataX* answer = result(0);
    answer->PutInt(key(-410), payCount);
    return answer;
  });
  server.on("c100", [this](GameServer& s, Session& session, const Request& request) {
    auto* tables = dynamic_cast<TableServer*>(&s);
    // A player seated at a table gets nothing from this handler. On a server that is not a
    // TableServer the cast gives null and the notice is sent.
    if (tables != nullptr && tables->tableOf(request.userId) != nullptr) return;
    std::unique_ptr<IDataX> answer(result(0));
    std::vector<std::unique_ptr<IDataX>> list;
    for (const HallItem& reward : adGrant(request)) list.emplace_back(itemRecord(-1896, reward));
    putList(*answer, -199, list);
    s.push(session, "RewardNotify", answer.get());
  });
  server.reply("c95", "s95", [this](const Request& request) {
    IDataX* answer = result(subsidyResult);
    // Leaves before grantBeans runs, so a refused claim does not change the player's balance.
    if (subsidyResult != 0) return answer;
    // The beans granted are the player's on the server too.
    const int64_t total = grantBeans ? grantBeans(request.userId, subsidyBeans) : subsidyTotal;
    if (subsidyTotalWide) answer->PutInt64(key(-373), total);
    if (subsidyTotalNarrow) answer->PutInt(key(-392), static_cast<int32_t>(total));
    answer->PutInt(key(-384), subsidyTimes);
    answer->PutInt(key(-385), subsidyBeans);
    answer->PutInt(key(-371), subsidyFlag);
    return answer;
  });
  server.reply("c70", "s70", [](const Request&) { return result(0); });
  server.reply("c108", "s108", [](const Request&) { return result(0); });
  server.on("c72", [this](GameServer& s, Session& session, const Request& request) {
    const int room = roomFor(request);
    // A configured failure wins over the bean check; affordability matters only while
    // quickStartResult is 0, and can then turn the code into 1.
    const int code = quickStartResult == 0 && !affords(request, room) ? kQuickStartFailed : quickStartResult;
    std::unique_ptr<IDataX> answer(result(code));
    if (code == 0) answer->PutInt(key(-298), room);
    s.push(session, "s72", answer.get());
  });
  server.on("EnterRoomReq", [this](GameServer& s, Session& session, const Request& request) {
    const int room = readInt(request, -298, 0);
    const bool affordable = affords(request, room);
    // Here, unlike in quick start, the bean check comes first, and -2 replaces whatever
    // enterResult says.
    const int code = affordable ? enterResult : kBeansOutOfRange;
    std::unique_ptr<IDataX> answer(result(code));
    answer->PutInt(key(-298), room);
    // beansOf is certain to be set here, since affords() returns true without it.
    if (!affordable) answer->PutInt64(key(-373), beansOf(request.userId));
    s.push(session, "EnterRoomResp", answer.get());
    // A refusal with -2 ends here as well, so a refused player is not seated even when seat is
    // true.
    if ((code != 0 && code != 1) || !seat) return;
    std::unique_ptr<IDataX> table(result(0));
    table->PutInt(key(-298), room);
    table->PutInt(key(-297), tableId);
    s.push(session, "TableInfoNotify", table.get());
  });
}

}  // namespace fake
