/*
 * Plays the server side of game tables for clients known by the user id in their frames. A request
 * handler binds the user to its connection, then looks at or changes that user's table. Tables
 * talk back through an outlet: frames go to sendTo, which finds the user's current connection, and
 * events go to onTableEvent, which may fire scripted cues. onStep drives time: it drops fired
 * cues, forgets tables, reopens the port and advances the rounds. A client's beans live in its
 * table while it is seated and in profiles_ after it leaves.
 */
#include "tools/fakeserver/TableServer.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "net/proto/QzDataX.h"
#include "tools/fakeserver/FourTable.h"
#include "tools/fakeserver/OfferResponder.h"
#include "tools/fakeserver/TableTalk.h"
#include "tools/fakeserver/RecordLists.h"
#include "tools/fakeserver/ThreeTable.h"

namespace fake {
namespace {

// Field keys are written as negative numbers and wrap into 16 bits here: -198 becomes 65536 - 198
// = 65338.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }
constexpr int kOk = 0;
constexpr int kFailed = 1;
// Serves twice: as the result in "TableInfoNotify" when another round is refused, and as the room
// id in "s96" when no round is running.
constexpr int kNoTable = -1;
// "EnterRoomResp": the beans do not fit the room.
constexpr int kBeansOutOfRange = -2;
constexpr int kAnyLocation = -1;
constexpr const char* kDefaultNickname = "player";
// The interactive props thrown at a table: none owned, each for a price.
constexpr int kFirstTableProp = 4001;
constexpr int kLastTableProp = 4013;
constexpr int kTablePropKind = 1;
constexpr int kTablePropPrice = 100;

bool fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

int readInt(const IDataX& r, int key, int fallback) {
  int32_t v = fallback;
  r.GetInt(K(key), v);
  return v;
}

bool kindFromName(const std::string& name, TableKind& out) {
  if (name == "classic") out = TableKind::Classic;
  else if (name == "laizi") out = TableKind::Laizi;
  else if (name == "four") out = TableKind::Four;
  else return false;
  return true;
}

int defaultLocation(TableKind kind) { return kind == TableKind::Four ? 2 : kind == TableKind::Laizi ? 1 : 0; }

}  // namespace

TableServer::TableServer(TableServerConfig config) : config_(std::move(config)) {
  if (!config_.rooms.empty()) install();
}

// Defined here, where TableTalk and OfferResponder are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
TableServer::~TableServer() = default;

int64_t TableServer::now() const { return config_.clock ? config_.clock() : eng::clock::monotonicMs(); }

// The values already in out are the defaults, so a key left out keeps its current setting. A
// failure part way leaves out and cues partly filled, which is why load passes a copy and commits
// it only on success.
bool TableServer::parseConfig(const nlohmann::json& t, TableServerConfig& out, std::vector<TableCue>& cues,
                              std::string* error) {
  if (!t.is_object()) return fail(error, "\"table\" must be an object");
  try {
    out.seed = t.value("seed", out.seed);
    out.clientBeans = t.value("clientBeans", out.clientBeans);
    out.botBeans = t.value("botBeans", out.botBeans);
    out.clientChair = t.value("clientChair", out.clientChair);
    out.dealDelayMs = t.value("dealDelayMs", out.dealDelayMs);
    out.botDelayMs = t.value("botDelayMs", out.botDelayMs);
    out.turnMs = t.value("turnMs", out.turnMs);
    out.graceMs = t.value("graceMs", out.graceMs);
    out.quickStart = t.value("quickStart", out.quickStart);
    out.answerEnterRoom = t.value("answerEnterRoom", out.answerEnterRoom);
    out.answerPing = t.value("answerPing", out.answerPing);
    out.adRewardBeans = t.value("adRewardBeans", out.adRewardBeans);
    if (t.contains("rooms")) {
      out.rooms.clear();
      for (auto& r : t["rooms"]) {
        RoomConfig room;
        room.roomId = r.at("room").get<int>();
        if (!kindFromName(r.value("kind", std::string("classic")), room.kind))
          return fail(error, "unknown table kind in " + r.dump());
        room.baseScore = r.value("baseScore", room.baseScore);
        room.location = r.value("location", defaultLocation(room.kind));
        room.minBeans = r.value("minBeans", room.minBeans);
        out.rooms.push_back(room);
      }
    }
    if (t.contains("cues")) {
      for (auto& c : t["cues"]) {
        TableCue cue;
        cue.at = c.at("at").get<std::string>();
        cue.count = c.value("count", 1);
        cue.steps = c.at("steps");
        if (!cue.steps.is_array()) return fail(error, "cue steps must be an array");
        for (auto& step : cue.steps) {
          // These four keys are handled by runCueSteps itself. Other steps are parsed into a
          // throwaway Greeter, so a bad one fails the load and not the moment its cue fires.
          bool tableStep = step.is_object() &&
                           (step.contains("closeMidFrame") || step.contains("die") || step.contains("trustee") ||
                            step.contains("skipActionNumbers"));
          Greeter probe;
          if (!tableStep && !GameServer::parseStep(step, probe, error)) return false;
        }
        cues.push_back(std::move(cue));
      }
    }
  } catch (const nlohmann::json::exception& e) {
    return fail(error, e.what());
  }
  return true;
}

// Each section is configured before it is installed, so a bad one registers no handlers. Talk and
// offers go in ahead of the table handlers, unless the constructor's rooms have already installed
// those. talk_ must live on, as its handlers hold a pointer to it.
bool TableServer::load(const nlohmann::json& scenario, std::string* error) {
  if (!loadScenario(scenario, error)) return false;
  if (scenario.contains("talk")) {
    auto talk = std::make_unique<TableTalk>();
    if (!talk->configure(scenario["talk"], error)) return false;
    talk->install(*this);
    talk_ = std::move(talk);
  }
  if (scenario.contains("offers")) {
    auto offers = std::make_unique<OfferResponder>();
    if (!offers->configure(scenario["offers"], error)) return false;
    offers->install(*this);
    offers_ = std::move(offers);
  }
  if (!scenario.contains("table")) return true;
  std::vector<TableCue> cues;
  TableServerConfig config = config_;
  if (!parseConfig(scenario["table"], config, cues, error)) return false;
  for (auto& c : cues) addCue(std::move(c));
  setConfig(std::move(config));
  install();
  return true;
}

void TableServer::setConfig(TableServerConfig config) {
  config_ = std::move(config);
  if (!config_.rooms.empty()) install();
}

std::vector<RoomConfig> TableServer::roomsOf(const HallResponder& hall) {
  std::vector<RoomConfig> out;
  for (const auto& [location, rooms] : hall.rooms) {
    TableKind kind = location == HallResponder::kFour    ? TableKind::Four
                     : location == HallResponder::kLaizi ? TableKind::Laizi
                                                         : TableKind::Classic;
    for (const HallRoom& r : rooms) out.push_back({r.roomId, kind, r.baseScore, location, r.minBeans});
  }
  return out;
}

void TableServer::guardRooms(HallResponder& hall) {
  hall.beansOf = [this](int64_t userId) { return beansOf(userId); };
  hall.grantBeans = [this](int64_t userId, int64_t beans) { return grantBeans(userId, beans); };
}

// A seated client is credited at its table. Otherwise its profile, kept or fresh, is stored with
// the new total: an unknown user with 10000 starting beans who is granted 3000 is kept with 13000.
int64_t TableServer::grantBeans(int64_t userId, int64_t beans) {
  if (Table* t = tableOf(userId)) return t->creditClient(beans);
  SeatPlayer p = profileOf(userId);
  p.beans += beans;
  profiles_[userId] = p;
  return p.beans;
}

bool TableServer::affords(int64_t userId, const RoomConfig& r) const { return beansOf(userId) >= r.minBeans; }

const RoomConfig* TableServer::room(int roomId) const {
  for (const RoomConfig& r : config_.rooms)
    if (r.roomId == roomId) return &r;
  return nullptr;
}

// A known room id wins over the location. Otherwise the first room of that location in
// configuration order is taken, or null when there is none.
const RoomConfig* TableServer::pickRoom(int location, int roomId) const {
  if (const RoomConfig* asked = room(roomId)) return asked;
  for (const RoomConfig& r : config_.rooms)
    if (location == kAnyLocation || r.location == location) return &r;
  return nullptr;
}

Table* TableServer::tableOf(int64_t userId) const {
  auto it = tables_.find(userId);
  return it == tables_.end() ? nullptr : it->second.get();
}

// The table must be asked first: a profile kept from an earlier table stays in profiles_ after the
// client sits down again, and goes out of date as it plays.
SeatPlayer TableServer::profileOf(int64_t userId) const {
  if (Table* t = tableOf(userId)) return t->clientPlayer();
  auto kept = profiles_.find(userId);
  if (kept != profiles_.end()) return kept->second;
  SeatPlayer p;
  p.userId = userId;
  p.nickname = kDefaultNickname;
  p.beans = config_.clientBeans;
  p.bot = false;
  return p;
}

void TableServer::seatAt(int64_t userId, const RoomConfig& r) {
  // Read before the new table is stored, because the profile may come from the old table, which
  // the assignment below destroys.
  SeatPlayer profile = profileOf(userId);
  TableConfig c;
  c.kind = r.kind;
  c.roomId = r.roomId;
  c.baseScore = r.baseScore;
  // Counted up before use: with seed 7 the first table gets id 1 and seed 7, the second id 2 and
  // seed 8.
  c.tableId = ++tablesMade_;
  // Each table of a run has its own seed, so one seed replays the whole run.
  c.seed = config_.seed + static_cast<uint64_t>(tablesMade_ - 1);
  c.clientChair = config_.clientChair;
  c.dealDelayMs = config_.dealDelayMs;
  c.botDelayMs = config_.botDelayMs;
  c.turnMs = config_.turnMs;
  c.graceMs = config_.graceMs;
  c.botBeans = config_.botBeans;
  c.botNickname = config_.botNickname;
  c.deals = config_.deals;
  TableOutlet outlet;
  // The outlet holds the user id and not a session, so a client that reconnects gets the table's
  // frames on its new connection.
  outlet.send = [this, userId](const std::string& command, const IDataX* record) { sendTo(userId, command, record); };
  outlet.event = [this, userId](const std::string& event, int count) { onTableEvent(userId, event, count); };
  std::unique_ptr<Table> table;
  if (r.kind == TableKind::Four) {
    table = std::make_unique<FourTable>(c, outlet);
  } else {
    table = std::make_unique<ThreeTable>(c, outlet);
  }
  Table* t = table.get();
  // Stored before seat is called, so that an event raised while seating finds this table through
  // tableOf.
  tables_[userId] = std::move(table);
  t->seat(profile, now());
}

Session* TableServer::sessionOf(int64_t userId) {
  auto it = sessionOfUser_.find(userId);
  if (it == sessionOfUser_.end()) return nullptr;
  Session* s = sessionWithId(it->second);
  return s != nullptr && s->isOpen() ? s : nullptr;
}

void TableServer::sendTo(int64_t userId, const std::string& command, const IDataX* record) {
  Session* s = sessionOf(userId);
  if (!s) return;
  std::vector<char> f = frame(command, record);
  // erase both tests and clears the mark, so one frame is cut. A 41-byte frame goes out as its
  // first 20 bytes, then the connection closes.
  if (cutNext_.erase(s->id())) {
    f.resize(f.size() / 2);
    s->send(f);
    s->closeAfterSend();
    return;
  }
  s->send(f);
}

void TableServer::onTableEvent(int64_t userId, const std::string& event, int count) {
  for (TableCue& cue : cues_) {
    if (cue.fired || cue.at != event || cue.count != count) continue;
    // Set before the steps run, so an event they raise cannot fire the same cue again. The cue
    // stays in the list until onStep, which keeps this loop's iteration valid.
    cue.fired = true;
    runCueSteps(userId, cue.steps);
  }
}

// A step is matched on its first known key, in the order tested here. Dying and the two steps that
// act on the table need no connection; the rest are passed over when the client has none.
void TableServer::runCueSteps(int64_t userId, const nlohmann::json& steps) {
  for (auto& step : steps) {
    if (step.contains("die")) {
      die(step["die"].get<int>(), step.value("forget", false));
      continue;
    }
    if (step.contains("skipActionNumbers")) {
      if (Table* t = tableOf(userId)) t->skipActionNumbers(step["skipActionNumbers"].get<int>());
      continue;
    }
    if (step.contains("trustee")) {
      if (Table* t = tableOf(userId))
        t->setTrustee(step.value("chair", t->clientChair()), step["trustee"].get<int>());
      continue;
    }
    Session* s = sessionOf(userId);
    if (!s) continue;
    if (step.contains("closeMidFrame")) {
      cutNext_.insert(s->id());
      continue;
    }
    Greeter g;
    if (GameServer::parseStep(step, g)) g(*this, *s);
  }
}

// onStep does the coming back: at time 5000, die(2000) sets backAtMs_ to 7000, and the first step
// at or after that tries to listen.
void TableServer::die(int downMs, bool forget) {
  for (size_t i = 0; i < sessionCount(); ++i)
    if (Session* s = session(i)) s->closeNow();
  stopListening();
  down_ = true;
  backAtMs_ = now() + downMs;
  // A cue may run inside a table: the tables go at the next step.
  forgetTables_ = forget;
}

void TableServer::onStep() {
  const int64_t t = now();
  // A cue fires once: a long run keeps only those still to come.
  cues_.erase(std::remove_if(cues_.begin(), cues_.end(), [](const TableCue& c) { return c.fired; }), cues_.end());
  if (forgetTables_) {
    forgetTables_ = false;
    // Profiles are kept before the tables go, so a client's beans survive the forgetting.
    for (auto& entry : tables_) profiles_[entry.first] = entry.second->clientPlayer();
    tables_.clear();
  }
  // down_ clears only when listen succeeds, so a port that cannot be opened yet is tried again at
  // the next step.
  if (down_ && t >= backAtMs_ && listen(port())) down_ = false;
  for (auto& entry : tables_) entry.second->advance(t);
}

// The flag keeps the handlers from being registered twice when setConfig and load both call this.
// Handlers bind before they send, because sendTo finds the connection through that mapping.
void TableServer::install() {
  if (installed_) return;
  installed_ = true;
  on("EnterRoomReq", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    const RoomConfig* asked = room(readInt(*r.record, -298, 0));
    const bool affordable = asked && affords(r.userId, *asked);
    // When this is off, the client is still seated. The answer goes out before seatAt, so it is
    // sent ahead of the new table's frames.
    if (config_.answerEnterRoom) {
      QzDataX answer;
      // An unknown room gives 1, too few beans -2, otherwise 0: a room with minBeans 5000 answers
      // -2 to a client with 3000.
      answer.PutInt(K(-198), !asked ? kFailed : affordable ? kOk : kBeansOutOfRange);
      answer.PutInt64(K(-373), beansOf(r.userId));
      sendTo(r.userId, "EnterRoomResp", &answer);
    }
    if (affordable) seatAt(r.userId, *asked);
  });
  on("c72", [this](GameServer&, Session&, const Request& r) {
    if (!config_.quickStart) return;
    bind(r);
    const RoomConfig* picked = pickRoom(readInt(*r.record, -1980, kAnyLocation), readInt(*r.record, -1897, 0));
    // A room the client cannot afford is refused outright; no cheaper one is searched for. The
    // answer only names a room: seating waits for "EnterRoomReq".
    if (picked && !affords(r.userId, *picked)) picked = nullptr;
    QzDataX answer;
    answer.PutInt(K(-198), picked ? kOk : kFailed);
    answer.PutInt(K(-298), picked ? picked->roomId : 0);
    sendTo(r.userId, "s72", &answer);
  });
  on("PlayAgainReq", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    const int roomId = readInt(*r.record, -298, 0);
    Table* t = tableOf(r.userId);
    // A request during a round gets no answer, so the running round is not replaced.
    if (t && t->roundRunning()) return;
    const RoomConfig* asked = room(roomId);
    if (asked && affords(r.userId, *asked)) {
      if (t && t->config().roomId == roomId) {
        t->playAgain(now());
        return;
      }
      seatAt(r.userId, *asked);
      return;
    }
    QzDataX none;
    none.PutInt(K(-198), kNoTable);
    sendTo(r.userId, "TableInfoNotify", &none);
  });
  on("GameActionReq", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    if (!config_.answerActions) return;
    if (Table* t = tableOf(r.userId)) t->onAction(*r.record, now());
  });
  on("c96", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    Table* t = tableOf(r.userId);
    QzDataX answer;
    answer.PutInt(K(-198), kOk);
    answer.PutInt64(K(-399), r.userId);
    // The result is 0 either way; this room id tells whether there is a round to return to.
    answer.PutInt(K(-298), t && t->roundRunning() ? t->config().roomId : kNoTable);
    sendTo(r.userId, "s96", &answer);
  });
  on("c94", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    SeatPlayer p = profileOf(r.userId);
    QzDataX answer;
    answer.PutInt(K(-198), kOk);
    answer.PutInt64(K(-399), p.userId);
    answer.PutInt(K(-394), p.wins);
    answer.PutInt(K(-393), p.losses);
    answer.PutInt64(K(-373), p.beans);
    answer.PutShort(K(-379), 0);
    sendTo(r.userId, "s94", &answer);
  });
  on("ReplayReq", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    Table* t = tableOf(r.userId);
    if (t && t->sendSnapshot(now())) return;
    sendTo(r.userId, "ReplayReq", nullptr);
  });
  on("PingReq", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    if (config_.answerPing) sendTo(r.userId, "PingResp", nullptr);
  });
  on("LookBeneathReq", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    // dynamic_cast gives null for a four-player table and for no table alike, so both are ignored.
    if (auto* t = dynamic_cast<ThreeTable*>(tableOf(r.userId))) t->lookBeneath();
  });
  on("c71", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    QzDataX answer;
    answer.PutInt(K(-198), kOk);
    std::vector<std::unique_ptr<IDataX>> props;
    for (int id = kFirstTableProp; id <= kLastTableProp; ++id) {
      auto p = std::make_unique<QzDataX>();
      p->PutInt(K(-590), id);
      p->PutInt(K(-599), kTablePropKind);
      p->PutInt(K(-517), id);
      p->PutInt(K(-677), kTablePropPrice);
      p->PutInt(K(-519), 0);
      props.push_back(std::move(p));
    }
    putRecords(answer, -199, props);
    sendTo(r.userId, "s71", &answer);
  });
  on("c100", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    Table* t = tableOf(r.userId);
    if (t == nullptr) return;
    const int amount = readInt(*r.record, -392, 0);
    QzDataX balance;
    // An amount of 0, or none, falls back to adRewardBeans. A client without a table has already
    // been turned away, with no beans and no answer.
    balance.PutInt64(K(-373), t->creditClient(amount != 0 ? amount : config_.adRewardBeans));
    sendTo(r.userId, "GameInfoNotify", &balance);
  });
  on("ExitRoomReq", [this](GameServer&, Session&, const Request& r) {
    bind(r);
    Table* t = tableOf(r.userId);
    if (!t || t->roundRunning()) return;
    // Saved before erase destroys the table; profileOf then carries the beans over to the next
    // one.
    profiles_[r.userId] = t->clientPlayer();
    tables_.erase(r.userId);
  });
}

}  // namespace fake
