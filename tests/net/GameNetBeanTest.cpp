/*
 * Drives a GameNetBean against a fake game server inside one thread and checks what reaches the
 * game from it. The fixture replaces the bean's environment with recorders, so scene messages,
 * notifications, toasts and Java events land in vectors that the tests compare in order. Nothing
 * moves by itself: a test queues frames on a server session, then alternates server steps with
 * bean->loop() until a condition holds. The tests cover routing by command name, holding of room
 * messages, the offline request queue across connections, limits under load, and reports of lost
 * or timed-out connections.
 */
#include "net/GameNetBean.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "client/ClientConnection.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "net/DataXCmdObject.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "tests/net/Loopback.h"
#include "tools/fakeserver/GameServer.h"

namespace {

// The cast wraps -1 to 65535, as record keys are unsigned 16-bit numbers.
constexpr unsigned short kMarker = static_cast<unsigned short>(-1);

// A record with a marker, so that each delivery can be told apart.
std::unique_ptr<IDataX> marked(int marker, int result = INT32_MIN, int roomId = 0) {
  // INT32_MIN and 0 stand for "leave the key out", so a test can send a record without a result.
  // The negative keys wrap as the marker does: -198 becomes 65338 and -298 becomes 65238.
  auto r = std::make_unique<QzDataX>();
  r->PutInt(kMarker, marker);
  if (result != INT32_MIN) r->PutInt(static_cast<unsigned short>(-198), result);
  if (roomId) r->PutInt(static_cast<unsigned short>(-298), roomId);
  return r;
}

int markerOf(const IDataX* r) {
  // The start value -999 is what callers see for a null record or one without a marker; the
  // HallPingResp check relies on it.
  int v = -999;
  if (r) r->GetInt(kMarker, v);
  return v;
}

// One scene message as the scenes would see it.
struct SceneMsg {
  int id;
  int marker;  // the record's marker, or the integer payload
  bool operator==(const SceneMsg& o) const { return id == o.id && marker == o.marker; }
};

// Lets gtest print a mismatch as id/marker pairs instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const SceneMsg& m) { return os << m.id << "/" << m.marker; }

// The notification center, room data and user data are process-wide singletons, so whatever a test
// leaves in them would leak into the next one. The environment callbacks capture the fixture,
// which is why the bean must not outlive it.
class GameNetBeanTest : public ::testing::Test {
 protected:
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  fake::GameServer server;
  std::vector<SceneMsg> scene;
  std::vector<std::string> events;  // notifications and toasts, in order
  std::vector<std::string> java;
  // Read through a callback at the time of asking, so a test can change it after the bean has been
  // built.
  unsigned long frames = 5000;
  std::unique_ptr<GameNetBean> bean;

  void SetUp() override {
    ASSERT_TRUE(server.listen());
    GameNetEnv env;
    env.postSceneMessage = [this](int id, ScenePayload payload) {
      // A payload carries either a record or a plain integer; both are folded into one number. A
      // failed table assignment, for example, shows up as marker -1 with no record behind it.
      scene.push_back({id, payload.hasRecord() ? markerOf(payload.record()) : static_cast<int>(payload.value())});
    };
    env.framesDrawn = [this] { return frames; };
    env.showToast = [this](const std::string& text, float seconds) {
      // std::to_string prints six decimals, so 1.5 becomes "1.500000" and the cut to three
      // characters leaves "1.5".
      events.push_back("toast:" + text + ":" + std::to_string(seconds).substr(0, 3));
    };
    env.javaEvent = [this](const std::string& a, const std::string& b) { java.push_back(a + "|" + b); };
    // Taken from the client's own environment instead of a recorder, so the bean asks the real
    // rule for this one.
    env.seatedInRoom = clientNetEnv().seatedInRoom;
    bean = std::make_unique<GameNetBean>(env);
    for (const char* name : {"EVENT_CLOSE_LOADING_LAYER", "event_network_error", "kEventReconnect"}) {
      std::string n = name;
      // These observers write to the same vector as the toasts, which makes the order between a
      // notification and a toast checkable.
      nc.addObserver(this, [this, n](void*) { events.push_back(n); }, n);
    }
  }

  void TearDown() override {
    // The bean goes first, while everything its callbacks capture is still alive. The observers
    // hold a pointer to this fixture and must be gone before the next test posts to the shared
    // center.
    bean.reset();
    nc.reset();
    eng::AutoreleasePool::getInstance().clear();
    RoomData::getInstance()->setP4ListData({});
  }

  bool pump(const std::function<bool()>& done) {
    // Server and client share this thread, so neither may block waiting for the other; pumpUntil
    // gives each a turn and reports whether the condition was met.
    return fake::pumpUntil(server, [&] { bean->loop(); }, done);
  }

  fake::Session& connect() {
    bean->setAddress("127.0.0.1", server.port());
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns a reference.
    EXPECT_EQ(bean->connect(), 1);
    EXPECT_TRUE(pump([&] { return bean->isConnected() && server.latest(); }));
    return *server.latest();
  }

  // Pushes frames and pumps until the client has read them all.
  void deliver(fake::Session& s, const std::vector<std::vector<char>>& frames) {
    for (auto& f : frames) s.send(f);
    // An empty server queue means the bytes have left the server, not that the bean has dispatched
    // them; the three extra loops take care of what is still on the way.
    pump([&] { return s.queuedBytes() == 0; });
    for (int i = 0; i < 3; ++i) bean->loop();
  }
};

// The room flag says whether the message is held while room messages are switched off.
struct FixedCase {
  const char* command;
  int id;
  bool room;
};

const FixedCase kFixed[] = {
    {"KickPlayer", kSceneMsgKicked, false},
    {"GameActionNotify", kSceneMsgGameAction, true},
    {"GameActionResp", kSceneMsgGameActionResp, true},
    {"UserScoreChangeNotify", kSceneMsgGameEnd, true},
    {"PingResp", kSceneMsgPingResp, true},
    {"ChatNotify", kSceneMsgChat, true},
    {"SubsidyNotify", kSceneMsgSubsidy, true},
    {"SendAnimationNotify", kSceneMsgAnimationNotify, false},
    {"SendAnimationResp", kSceneMsgAnimationResp, false},
};

// Each command carries its table index as marker. With room messages off, indexes 0, 7 and 8
// arrive at once, while 1 to 6 are held, which makes six held messages.
TEST_F(GameNetBeanTest, FixedCommandsBecomeSceneMessagesRoomOnesHeldUntilSwitchedOn) {
  fake::Session& s = connect();
  std::vector<std::vector<char>> frames;
  std::vector<SceneMsg> direct, room;
  for (int i = 0; i < int(std::size(kFixed)); ++i) {
    frames.push_back(fake::GameServer::frame(kFixed[i].command, marked(i).get()));
    (kFixed[i].room ? room : direct).push_back({kFixed[i].id, i});
  }
  deliver(s, frames);
  EXPECT_EQ(scene, direct);
  EXPECT_EQ(bean->heldRoomMessages(), room.size());

  // Switching on delivers the held ones first, in arrival order.
  scene.clear();
  bean->setRoomMsg(true);
  EXPECT_EQ(scene, room);
  deliver(s, {fake::GameServer::frame("PingResp", marked(99).get())});
  EXPECT_EQ(scene.back(), (SceneMsg{kSceneMsgPingResp, 99}));

  // Off holds again; clearing drops them, so switching on delivers nothing.
  scene.clear();
  bean->setRoomMsg(false);
  deliver(s, {fake::GameServer::frame("PingResp", marked(1).get()),
              fake::GameServer::frame("ChatNotify", marked(2).get())});
  EXPECT_TRUE(scene.empty());
  bean->clearRoomMsg();
  bean->setRoomMsg(true);
  EXPECT_TRUE(scene.empty());
}

// close() must switch room messages off without emptying the held list. Marker 7 arrives on the
// second connection while the switch is off, survives another close, and is delivered by
// setRoomMsg(true) although no connection is open.
TEST_F(GameNetBeanTest, CloseSwitchesRoomMessagesOffAndKeepsTheHeldOnes) {
  fake::Session& s = connect();
  bean->setRoomMsg(true);
  bean->close();
  EXPECT_FALSE(bean->isRoomMsgOn());
  s.closeNow();
  fake::Session& s2 = connect();
  deliver(s2, {fake::GameServer::frame("PingResp", marked(7).get())});
  EXPECT_TRUE(scene.empty());
  bean->close();
  bean->setRoomMsg(true);
  EXPECT_EQ(scene, (std::vector<SceneMsg>{{kSceneMsgPingResp, 7}}));
}

// Results 0 and 1 both mean seated: the room id is stored, a table scene message goes out at once
// and the table info itself is held. Room 42 is in the four-player list and gives the four-player
// message; room 7 is not and gives the three-player one. Every result, even a missing one, closes
// the loading layer.
TEST_F(GameNetBeanTest, TableInfoNotifyByResult) {
  RoomCellData four;
  four.roomId = 42;
  RoomData::getInstance()->setP4ListData({four});
  struct Case {
    const char* title;
    int result;  // INT32_MIN: no result key
    int roomId;
    std::vector<std::string> events;
    std::vector<SceneMsg> direct;
    size_t held;
  } cases[] = {
      {"seated, three players", 0, 7, {"EVENT_CLOSE_LOADING_LAYER"}, {{kSceneMsgEnterThreeTable, 0}}, 1},
      {"seated again, four-player rule", 1, 42, {"EVENT_CLOSE_LOADING_LAYER"}, {{kSceneMsgEnterFourTable, 0}}, 1},
      {"match timed out", -1, 0,
       {"EVENT_CLOSE_LOADING_LAYER", "toast:匹配超时,请稍后再试:1.5"}, {{kSceneMsgTableAssignFailed, -1}}, 0},
      {"other result", 5, 9, {"EVENT_CLOSE_LOADING_LAYER"}, {}, 0},
      {"no result", INT32_MIN, 9, {"EVENT_CLOSE_LOADING_LAYER"}, {}, 0},
  };
  fake::Session& s = connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    events.clear();
    scene.clear();
    // Held messages and the stored room id outlast a case, so both are cleared to make the
    // expectations count from zero.
    bean->clearRoomMsg();
    UserData::getInstance()->roomId = 0;
    deliver(s, {fake::GameServer::frame("TableInfoNotify", marked(3, c.result, c.roomId).get())});
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(scene, c.direct);
    EXPECT_EQ(bean->heldRoomMessages(), c.held);
    EXPECT_EQ(UserData::getInstance()->roomId, c.held ? c.roomId : 0);
    if (c.held) {
      scene.clear();
      // Switching on shows that the held message is the table info with its record (marker 3).
      // Switching off again lets the next case start out holding.
      bean->setRoomMsg(true);
      EXPECT_EQ(scene, (std::vector<SceneMsg>{{kSceneMsgTableInfo, 3}}));
      bean->setRoomMsg(false);
    }
  }
}

// A command without a fixed scene message is posted as a notification of the same name if the bean
// knows it. kEventQuickStartGame has an observer here and is still dropped with a log line, so a
// server cannot raise that client event by naming it.
TEST_F(GameNetBeanTest, OtherCommandsArePostedByNameOnlyWhenKnown) {
  std::vector<std::pair<std::string, int>> got;
  auto observe = [&](const std::string& name) {
    // The name is captured by value because the parameter is gone once observe() returns, while
    // the observer runs later. got outlives all deliveries and can be captured by reference.
    nc.addObserver(this, [&got, name](void* object) {
      auto* o = static_cast<DataXCmdObject*>(object);
      // Even HallPingResp, sent without a record, must reach observers with a non-null one, so
      // that they can read from it without a check.
      ASSERT_NE(o->m_dataXCmd.datax(), nullptr);
      got.emplace_back(name + ":" + o->m_dataXCmd.cmd_name(), markerOf(o->m_dataXCmd.datax()));
    }, name);
  };
  for (const char* n : {"s72", "EnterRoomResp", "kEventQuickStartGame", "HallPingResp"}) observe(n);
  nettest::LogCapture logs;
  fake::Session& s = connect();
  deliver(s, {fake::GameServer::frame("s72", marked(1).get()),
              fake::GameServer::frame("kEventQuickStartGame", marked(2).get()),
              fake::GameServer::frame("HallPingResp", nullptr),
              fake::GameServer::frame("EnterRoomResp", marked(4).get(), 0)});
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                     {"s72:s72", 1}, {"HallPingResp:HallPingResp", -999}, {"EnterRoomResp:EnterRoomResp", 4}}));
  EXPECT_EQ(logs.count("kEventQuickStartGame dropped"), 1);
  EXPECT_EQ(logs.count("receive msg: s72"), 1);
  EXPECT_TRUE(bean->isConnected());
}

TEST_F(GameNetBeanTest, UndecodableFrameIsDroppedAndTheConnectionStays) {
  std::vector<char> f = fake::GameServer::frame("s72", marked(1).get());
  f.resize(f.size() - 3);  // an encrypted body that is not a whole number of blocks
  // Offsets 11 to 14 hold the big-endian wire length. It is rewritten to fit the shortened body so
  // that the splitter still finds a whole frame and just the decoding fails; with the old length
  // the next frame's first bytes would be swallowed. A single byte suffices while the body stays
  // under 256 bytes.
  for (int i = 11; i < 15; ++i) f[i] = 0;
  f[14] = static_cast<char>(f.size() - 19);
  int posted = 0;
  nc.addObserver(this, [&](void*) { ++posted; }, "s72");
  fake::Session& s = connect();
  deliver(s, {f, fake::GameServer::frame("s72", marked(2).get())});
  EXPECT_EQ(posted, 1);
  EXPECT_TRUE(bean->isConnected());
}

// Frames sent while offline are queued, and sending them also asks for a reconnect, at most once
// per second and not during the start-up frames. Frame 0 is queued without a request, which is why
// 13 frames are waiting after markers 0 to 12.
TEST_F(GameNetBeanTest, OfflineQueueAndReconnectThrottle) {
  nettest::ManualClock clock;
  auto reconnects = [&] { return std::count(events.begin(), events.end(), "kEventReconnect"); };
  auto queue = [&](int marker) {
    std::vector<char> f = fake::GameServer::frame("c" + std::to_string(marker), marked(marker).get());
    bean->sendCommand(reinterpret_cast<unsigned char*>(f.data()), int(f.size()));
  };
  frames = GameNetBean::kReconnectAfterFrames;  // not yet past the start-up frames
  queue(0);
  EXPECT_EQ(reconnects(), 0);
  frames = GameNetBean::kReconnectAfterFrames + 1;
  const int64_t start = clock.now;
  for (int i = 1; i <= 10; ++i) {
    // Integer division spreads ten sends over 0, 111, 222 and so on up to 1000 ms. A gap of
    // exactly 1000 ms is still throttled; 1001 ms is not.
    clock.now = start + (i - 1) * 1000 / 9;  // the last one exactly 1000 ms after the first
    queue(i);
  }
  EXPECT_EQ(reconnects(), 1);  // ten within one second: one request
  clock.now = start + 1001;
  queue(11);
  EXPECT_EQ(reconnects(), 2);
  clock.now -= 60000;  // a clock set back does not hold the next request
  queue(12);
  EXPECT_EQ(reconnects(), 3);
  EXPECT_EQ(bean->offlineFrames(), 13u);

  // While a connect is under way no request is posted (scenes would abort it).
  bean->setAddress("127.0.0.1", server.port());
  ASSERT_EQ(bean->connect(), 1);
  // Five seconds are more than the throttle interval but less than the connect timeout, so the
  // connect in progress is the sole reason for no request here.
  clock.now += 5000;
  queue(13);
  EXPECT_EQ(reconnects(), 3);

  // Once connected the queue leaves in order.
  ASSERT_TRUE(pump([&] { return server.requests().size() == 14; }));
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(server.requests()[i].name, "c" + std::to_string(i));
    EXPECT_EQ(markerOf(server.requests()[i].record.get()), i);
  }
  EXPECT_EQ(bean->offlineFrames(), 0u);
}

// A request frame told apart by its name and marker.
std::vector<char> request(int marker, size_t padding = 0) {
  std::unique_ptr<IDataX> r = marked(marker);
  // Padding makes requests large, so that a manageable number of them fills the socket buffers and
  // then the backlog.
  if (padding) {
    std::vector<unsigned char> blob(padding, 7);
    r->PutBytes(1, blob.data(), int(blob.size()));
  }
  return fake::GameServer::frame("c" + std::to_string(marker), r.get());
}

void sendTo(GameNetBean& bean, const std::vector<char>& f) {
  // Callers pass temporary frames that die at the end of the statement, so the bean has to copy
  // whatever it queues.
  bean.sendCommand(reinterpret_cast<const unsigned char*>(f.data()), int(f.size()));
}

std::vector<int> markersOf(const std::vector<fake::Request>& requests) {
  std::vector<int> out;
  for (const fake::Request& r : requests) out.push_back(markerOf(r.record.get()));
  return out;
}

std::vector<int> upTo(int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(i);
  return out;
}

TEST_F(GameNetBeanTest, QueuedRequestsSurviveAFailedConnectAndACloseBeforeTheConnect) {
  for (int i = 0; i < 3; ++i) sendTo(*bean, request(i));
  // Refused: the port of a server that stopped listening.
  fake::GameServer gone;
  ASSERT_TRUE(gone.listen());
  // The port has to be read while the server still listens; afterwards nothing answers there and a
  // connect is refused.
  const uint16_t refusedPort = gone.port();
  gone.stopListening();
  bean->setAddress("127.0.0.1", refusedPort);
  // A refusal on loopback may come back from connect() itself or later from the loop. Both are
  // accepted, and in both the three queued requests must stay.
  if (bean->connect() == 1) {
    ASSERT_TRUE(pump([&] { return bean->state() == NetBean::kClosed; }));
  }
  EXPECT_EQ(bean->offlineFrames(), 3u);
  sendTo(*bean, request(3));
  // A reconnect made as close, address, connect.
  bean->close();
  bean->setAddress("127.0.0.1", server.port());
  ASSERT_EQ(bean->connect(), 1);
  ASSERT_TRUE(pump([&] { return server.requests().size() == 4; }));
  EXPECT_EQ(markersOf(server.requests()), upTo(4));
  EXPECT_EQ(bean->offlineFrames(), 0u);
}

// Request 0 survives close() but not resetOfflineQueue(), so the server sees request 1 alone after
// connecting.
TEST_F(GameNetBeanTest, OnlyAnExplicitResetDropsTheQueuedRequests) {
  sendTo(*bean, request(0));
  bean->close();
  EXPECT_EQ(bean->offlineFrames(), 1u);
  bean->resetOfflineQueue();
  EXPECT_EQ(bean->offlineFrames(), 0u);
  sendTo(*bean, request(1));
  connect();
  ASSERT_TRUE(pump([&] { return !server.requests().empty(); }));
  for (int i = 0; i < 5; ++i) bean->loop();
  EXPECT_EQ(markersOf(server.requests()), (std::vector<int>{1}));
}

// No request may be lost or sent twice when a connection dies with a backlog. The bean writes
// until the 64 KiB cap closes the connection; a request that was cut halfway counts as unsent and
// goes out whole on the next connection.
TEST_F(GameNetBeanTest, RequestsNotFullyWrittenToAPeerThatStoppedReadingGoToTheNextConnection) {
  bean->setMaxPendingBytes(64 * 1024);
  fake::Session& stuck = connect();
  stuck.setReading(false);
  int i = 0;
  while (i < 2000 && bean->isConnected()) sendTo(*bean, request(i++, 16000));
  ASSERT_FALSE(bean->isConnected()) << "the backlog never reached its cap";
  // Five more requests are sent after the loss, so the offline queue holds both the leftover
  // backlog and new requests, in that order.
  const int kRequests = i + 5;
  while (i < kRequests) sendTo(*bean, request(i++, 16000));
  // The old peer reads what it was given whole; the rest waits for the next one.
  stuck.setReading(true);
  pump([&] { return stuck.peerClosed(); });
  const size_t onFirst = server.requests().size();
  EXPECT_GT(bean->offlineFrames(), 1u);
  // Whole requests read by the old session plus those still queued must give the total; a larger
  // sum would mean duplicates, a smaller one a loss.
  EXPECT_EQ(onFirst + bean->offlineFrames(), size_t(kRequests));
  bean->setAddress("127.0.0.1", server.port());
  ASSERT_EQ(bean->connect(), 1);
  ASSERT_TRUE(pump([&] { return server.requests().size() >= size_t(kRequests); }));
  for (int i = 0; i < 5; ++i) bean->loop();
  EXPECT_EQ(markersOf(server.requests()), upTo(kRequests));
}

TEST_F(GameNetBeanTest, SendFailingWhileTheQueueLeavesEndsTheLoopAndKeepsTheRest) {
  bean->setMaxPendingBytes(64 * 1024);
  // Reading stops as soon as the session exists, before the queue can drain. The 1000 padded
  // requests are far more than the 64 KiB cap plus the socket buffers, so a send fails partway
  // through the queue.
  server.onConnect([](fake::GameServer&, fake::Session& s) { s.setReading(false); });
  const int kRequests = 1000;
  for (int i = 0; i < kRequests; ++i) sendTo(*bean, request(i, 16000));
  bean->setAddress("127.0.0.1", server.port());
  ASSERT_EQ(bean->connect(), 1);
  ASSERT_TRUE(pump([&] { return bean->state() == NetBean::kClosed; }));
  EXPECT_EQ(std::count(events.begin(), events.end(), "event_network_error"), 1);
  // What the kernel had accepted is still readable after the close; the session has to read it
  // before the sum can add up.
  server.latest()->setReading(true);
  pump([&] { return server.latest()->peerClosed(); });
  EXPECT_EQ(server.requests().size() + bean->offlineFrames(), size_t(kRequests));
}

// Each loop() may dispatch and buffer a limited amount, however much the peer sends, so that a
// frame of the game keeps its time. The cross-thread notification posted per round proves that
// loop() gets past the network part each time.
TEST_F(GameNetBeanTest, AFloodingPeerCostsABoundedStepPerFrame) {
  server.onConnect([](fake::GameServer&, fake::Session& s) {
    s.flood(fake::GameServer::frame("s72", marked(1).get()));
  });
  int posted = 0;
  nc.addObserver(this, [&](void*) { ++posted; }, "s72");
  int crossThread = 0;
  nc.addObserver(this, [&](void*) { ++crossThread; }, "kEventShowToast");
  fake::Session& s = connect();
  eng::AutoreleasePool& pool = eng::AutoreleasePool::getInstance();
  const int kFrames = 100;
  for (int frame = 0; frame < kFrames; ++frame) {
    bean->postNotificationValueThreadSafe("kEventShowToast", nullptr);
    server.step(1);
    const int before = posted;
    bean->loop();
    // What one frame dispatched and what waits for the frame's end.
    ASSERT_LE(posted - before, int(NetBean::kMaxFramesPerDrive));
    ASSERT_LE(pool.size(), NetBean::kMaxFramesPerDrive);
    ASSERT_LE(bean->bufferedBytes(), NetBean::kMaxReadPerDrive);
    // Stands in for the end of a game frame, when the pool is emptied; otherwise the size check
    // would add up over rounds.
    pool.clear();
  }
  EXPECT_GT(posted, kFrames);  // the flood was read
  EXPECT_EQ(crossThread, kFrames);  // and every frame ended
  EXPECT_TRUE(bean->isConnected());
  // The server sent more than was dispatched, so data really was waiting and the limits were put
  // to the test.
  EXPECT_GT(s.floodedFrames(), uint64_t(posted));
  // Requests still leave while the flood goes on.
  sendTo(*bean, request(9));
  ASSERT_TRUE(pump([&] { return server.count("c9") == 1; }));
  pool.clear();
}

// The held list stops growing at kMaxHeldRoomMessages and drops newcomers, not the oldest, so the
// table info sent ahead of the flood is still first.
TEST_F(GameNetBeanTest, RoomMessagesHeldDuringAFloodAreBounded) {
  nettest::LogCapture log;
  fake::Session& s = connect();
  s.send(fake::GameServer::frame("TableInfoNotify", marked(1, 0).get()));
  s.flood(fake::GameServer::frame("PingResp", marked(2).get()));
  for (int frame = 0; frame < 100 && bean->heldRoomMessages() < GameNetBean::kMaxHeldRoomMessages; ++frame) {
    server.step(1);
    bean->loop();
  }
  // Ten more rounds with the list full show that it stays at the cap and that the log line is
  // written once, not per dropped message.
  for (int frame = 0; frame < 10; ++frame) {
    server.step(1);
    bean->loop();
  }
  EXPECT_EQ(bean->heldRoomMessages(), GameNetBean::kMaxHeldRoomMessages);
  EXPECT_EQ(log.count("room messages held"), 1);
  s.flood({});
  // The first ones stay: the table info comes first once switched on.
  scene.clear();
  bean->setRoomMsg(true);
  ASSERT_EQ(scene.size(), GameNetBean::kMaxHeldRoomMessages);
  EXPECT_EQ(scene.front(), (SceneMsg{kSceneMsgTableInfo, 1}));
}

TEST_F(GameNetBeanTest, LostConnectionIsReportedAndAReconnectFromTheHandlerSurvives) {
  fake::Session& s = connect();
  // This runs inside bean->loop() while the loss is being reported, so the loop must not tear down
  // the new connection once the handler returns.
  nc.addObserver(this, [&](void*) {
    bean->close();
    bean->setAddress("127.0.0.1", server.port());
    bean->connect();
  }, "event_network_error");
  events.clear();
  s.closeNow();
  ASSERT_TRUE(pump([&] { return bean->isConnected() && server.sessionCount() == 2; }));
  EXPECT_EQ(events, (std::vector<std::string>{"EVENT_CLOSE_LOADING_LAYER", "event_network_error"}));
  // KickPlayer is used because it is not a room message; close() in the handler has switched those
  // off and they would be held.
  deliver(*server.latest(), {fake::GameServer::frame("KickPlayer", marked(5).get())});
  EXPECT_EQ(scene, (std::vector<SceneMsg>{{kSceneMsgKicked, 5}}));
}

TEST_F(GameNetBeanTest, ConnectTimeoutAlsoTellsTheJavaPart) {
  nettest::StalledListener stalled;
  ASSERT_TRUE(stalled.ok());
  // The clock is replaced before connect() so that the start of the attempt and the later check
  // use the same time base; one loop after the jump is enough to time out.
  nettest::ManualClock clock;
  bean->setAddress("127.0.0.1", stalled.port());
  ASSERT_EQ(bean->connect(), 1);
  clock.now += NetBean::kConnectTimeoutMs;
  bean->loop();
  EXPECT_EQ(events, (std::vector<std::string>{"EVENT_CLOSE_LOADING_LAYER", "event_network_error"}));
  EXPECT_EQ(java, (std::vector<std::string>{"hallserver_login_fail|连接Socket错误码：-5"}));
}

// Notifications posted from another thread are queued and loop() delivers one per call. Names are
// cut to 63 characters, so the 70-character name reaches the observer of its first 63.
TEST_F(GameNetBeanTest, CrossThreadNotificationsOnePerFrame) {
  std::vector<std::string> got;
  std::string longName(70, 'x');
  nc.addObserver(this, [&](void* v) { got.push_back("a" + std::to_string(sceneMsgDataInt(v))); }, "a");
  nc.addObserver(this, [&](void*) { got.push_back("cut"); }, longName.substr(0, 63));
  // Joining before the first loop fixes the queue order and leaves no race with the reads below.
  std::thread([&] {
    bean->postNotificationValueThreadSafe("a", sceneMsgIntData(1));
    bean->postNotificationValueThreadSafe("a", sceneMsgIntData(2));
    bean->postNotificationThreadSafe(longName.c_str(), nullptr);
  }).join();
  bean->loop();
  EXPECT_EQ(got, std::vector<std::string>{"a1"});
  bean->loop();
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "a2"}));
  // The first of these two loops delivers the cut name; the second finds the queue empty and must
  // add nothing.
  bean->loop();
  bean->loop();
  EXPECT_EQ(got, (std::vector<std::string>{"a1", "a2", "cut"}));
}

}  // namespace
