#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/fakeserver/GameServer.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/Table.h"

namespace fake {

class OfferResponder;
class TableTalk;

struct RoomConfig {
  int roomId = 0;
  TableKind kind = TableKind::Classic;
  int baseScore = 1;
  // The room list it belongs to: 0 classic, 1 laizi, 2 four players.
  int location = 0;
  // Fewer beans than this and the room is refused (quick start, entry,
  // another round).
  int64_t minBeans = 0;
};

struct TableServerConfig {
  uint64_t seed = 1;
  std::vector<RoomConfig> rooms;
  int64_t clientBeans = 10000;
  int64_t botBeans = 100000;
  std::string botNickname = "bot";
  // The client's chair at every table; -1 lets each table's seed choose.
  int clientChair = -1;
  int dealDelayMs = 1000;
  int botDelayMs = 800;
  int turnMs = 20000;
  int graceMs = 3000;
  // Dealt first at each new table, before its seeded shuffles.
  std::vector<Deal> deals;
  // Answer "c72", "EnterRoomReq" (else only seat after another's answer)
  // and "PingReq"; off where another responder answers them.
  bool quickStart = true;
  bool answerEnterRoom = true;
  bool answerPing = true;
  // Beans an ad reward claim "c100" without an amount grants a client
  // seated at a table (a claim with one grants its amount); the table
  // tells the new balance ("GameInfoNotify").
  int adRewardBeans = 2000;
  // Play the client's table actions into the round (refusing what it does
  // not allow); off where a test speaks for the server and its rounds exist
  // only in the test's messages.
  bool answerActions = true;
  // Milliseconds; the default is the engine's monotonic clock.
  std::function<int64_t()> clock;
};

// A misbehaviour hung on a table moment: when the event (see TableOutlet)
// happens for the count-th time in a round, the steps run on the client's
// connection, once.
struct TableCue {
  std::string at;
  int count = 1;
  nlohmann::json steps;
  bool fired = false;
};

// The fake game server with tables: it seats each client (by the user id
// of its frames) at a table of the room it asks for, with server-played
// seats, and plays rounds with it (ThreeTable, FourTable). It answers room
// entry, quick start, play again, the table actions, the reconnect queries
// and the snapshot request, and can die and come back on the same port.
class TableServer : public GameServer {
 public:
  explicit TableServer(TableServerConfig config = {});
  ~TableServer() override;

  // The GameServer parts of a scenario and its "table" section. Without
  // rooms (from the config or the section) the server answers no table
  // request, so plain scenarios keep their own answers.
  bool load(const nlohmann::json& scenario, std::string* error = nullptr);
  // The rooms of a hall responder's lists: locations 1 laizi, 2 four
  // players, the others classic.
  static std::vector<RoomConfig> roomsOf(const HallResponder& hall);
  static bool parseConfig(const nlohmann::json& table, TableServerConfig& out, std::vector<TableCue>& cues,
                          std::string* error);
  void addCue(TableCue cue) { cues_.push_back(std::move(cue)); }
  // Cues still to fire (a fired one is dropped at the next step).
  size_t cueCount() const { return cues_.size(); }

  const TableServerConfig& config() const { return config_; }
  // The beans the server knows the client by: at its table, kept from a
  // table it left, else the configured start.
  int64_t beansOf(int64_t userId) const { return profileOf(userId).beans; }
  // Lets the hall's quick start and room entry refuse a room the client
  // cannot afford, by the beans the tables know, and the hall's subsidy
  // credit the beans it grants.
  void guardRooms(HallResponder& hall);
  // Adds beans to the client, at its table or in its kept profile; the new total.
  int64_t grantBeans(int64_t userId, int64_t beans);
  // A new configuration; with rooms the table requests are answered from
  // now on (responders added before keep answering first).
  void setConfig(TableServerConfig config);
  // The client's table, or null.
  Table* tableOf(int64_t userId) const;
  int64_t now() const;

  // Closes every connection and stops listening; after downMs the server
  // listens on the same port again. Forgetting drops every table.
  void die(int downMs, bool forget = false);
  bool isDown() const { return down_; }

 protected:
  void onStep() override;

 private:
  void install();
  const RoomConfig* room(int roomId) const;
  const RoomConfig* pickRoom(int location, int roomId) const;
  bool affords(int64_t userId, const RoomConfig& room) const;
  // Seats the client at a new table of the room.
  void seatAt(int64_t userId, const RoomConfig& room);
  SeatPlayer profileOf(int64_t userId) const;
  void sendTo(int64_t userId, const std::string& command, const IDataX* record);
  Session* sessionOf(int64_t userId);
  void bind(const Request& r) { sessionOfUser_[r.userId] = r.session; }
  void onTableEvent(int64_t userId, const std::string& event, int count);
  void runCueSteps(int64_t userId, const nlohmann::json& steps);

  TableServerConfig config_;
  std::vector<TableCue> cues_;
  // The scenario's "talk" section: chat, props, subsidy and prop list.
  std::unique_ptr<TableTalk> talk_;
  // The scenario's "offers" section: the offers asked for with "m76".
  std::unique_ptr<OfferResponder> offers_;
  std::map<int64_t, std::unique_ptr<Table>> tables_;
  // Profiles of clients that left their table.
  std::map<int64_t, SeatPlayer> profiles_;
  std::map<int64_t, int> sessionOfUser_;
  // Sessions whose next frame is cut in the middle, then closed.
  std::set<int> cutNext_;
  int tablesMade_ = 0;
  bool down_ = false;
  bool forgetTables_ = false;
  bool installed_ = false;
  int64_t backAtMs_ = 0;
};

}  // namespace fake
