#include "tests/table/scenes/TableFixture.h"

#include "app/state/AppGlobals.h"
#include "app/java/JNIHelper.h"
#include "app/java/JavaCalls.h"
#include "app/java/OEntries.h"
#include "app/state/RoomData.h"
#include "app/frame/SceneManagerNode.h"
#include "net/link/SceneMessages.h"
#include "app/state/UserData.h"
#include "client/ClientConnection.h"
#include "engine/Director.h"
#include "engine/TransitionFade.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/proto/TableRecords.h"
#include "table/scenes/TableDialogs.h"
#include "table/views/PlayerManager.h"
#include "tests/support/UiTest.h"
#include "tools/driver/Window.h"

namespace table_test {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLoopback = "127.0.0.1";
constexpr float kFadeSeconds = 0.2f;

// Stands for the hall under the table.
class HallStandIn : public ParentScene {};
}  // namespace

ParentScene* ProbeTable::make() { return buildScene<ProbeTable>(); }

// The base handles the message first; its id and frame are then recorded even when the seating
// below is skipped. Seating needs a table information message with a record that decodes.
void ProbeTable::onMessage(int id, ScenePayload& payload) {
  BaseGameScene::onMessage(id, payload);
  got.push_back(id);
  gotFrames.push_back(eng::Director::getInstance()->getTotalFrames());
  if (id != kSceneMsgTableInfo || payload.record() == nullptr) return;
  OMsgTableInfoNotify info;
  if (!info.decode(payload.record())) return;
  // The notice lists the others; the player sits in the chair left free.
  PlayerManager* players = getPlayerManager();
  // A negative chair means there is no free one to sit in, so neither the player nor the others
  // are stored and tableId keeps its value.
  if (info.emptyChair < 0) return;
  const UserData* user = UserData::getInstance();
  UserInfo self;
  self.userId = user->userId;
  self.chairId = static_cast<short>(info.emptyChair);
  self.nickname = user->nickname;
  self.beans = user->beans;
  // The own chair is set before any player is stored, and the own entry goes in before the others.
  players->setSelfChairId(self.chairId);
  players->updateData(self);
  for (const UserInfo& p : info.players) {
    // An entry with user id 0 holds no player and is skipped.
    if (p.userId != 0) players->updateData(p);
  }
  UserData::getInstance()->tableId = info.tableId;
}

void ProbeTable::cleanTable() {
  ++cleaned;
  BaseGameScene::cleanTable();
}

ParentScene* ProbeFourTable::make() { return buildScene<ProbeFourTable>(); }

void ProbeFourTable::cleanTable() {
  ++cleaned;
  BaseGameScene::cleanTable();
}

void TableFixture::SetUp() {
  EngineTest::SetUp();
  eng::test::resetUi();
  time_ = std::make_unique<drv::VirtualTime>();
  drv::setWindow(drv::kWidthDesign);
  UserData* user = UserData::getInstance();
  user->userId = kUserId;
  user->nickname = "player";
  user->beans = 10000;
  user->roomId = kRoom;
  RoomCellData room;
  room.roomId = kRoom;
  room.baseScore = kBaseScore;
  room.minBeans = 0;
  // The largest 32-bit int, so the user's 10000 beans lie within the room's limits.
  room.maxBeans = 2147483647;
  room.quickStartLow = 1000;
  room.quickStartHigh = 2000000;
  room.level = 1;
  RoomData::getInstance()->setP3ListData({room});
  // The connection is there from the start, as in the client.
  installClientConnection();

  // Needs time_ in place already, and comes before the hall runs because runFrames steps the
  // server without a null check.
  useServer(defaultConfig());

  dialogs.recordAll();
  installTableDialogs();
  SceneManagerNode::getInstance();
  // hall is a plain pointer that hallRunning() compares by address; after autorelease the fixture
  // holds no reference of its own.
  hall = buildScene<HallStandIn>();
  hall->setSceneName("HallScene");
  hall->autorelease();
  eng::Director::getInstance()->runWithScene(hall);
  runFrames(1);
}

fake::TableServerConfig TableFixture::defaultConfig() {
  fake::TableServerConfig config;
  config.rooms.push_back(fake::RoomConfig{kRoom, fake::TableKind::Classic, kBaseScore, 0});
  config.clientChair = 0;
  config.clientBeans = 10000;
  // Sixty seconds before the deal, far longer than the waits in these helpers, so a round does not
  // start on its own in a short test.
  config.dealDelayMs = 60000;
  return config;
}

// Stops the old server before it is replaced and publishes the new port only once listening
// worked. A client already connected is not moved over; it has to connect again.
void TableFixture::useServer(const fake::TableServerConfig& config) {
  if (server) server->stopListening();
  server = std::make_unique<fake::TableServer>(config);
  ASSERT_TRUE(server->listen());
  setEntry(server->port());
}

void TableFixture::setEntry(int port) { JNIHelper::setEntries(port, kLoopback, kLoopback, kLoopback, false, ""); }

void TableFixture::TearDown() {
  // The client lets go of its connection and screens before the server stops.
  eng::test::resetEngine();
  server->stopListening();
  server.reset();
  time_.reset();
  EngineTest::TearDown();
}

// Port 0 stands for the fixture's own server. Another port must belong to a server listed in
// alsoStep, or nothing steps it while this waits up to two seconds.
void TableFixture::connect(int port) {
  GameNetBean* connection = GameNetBean::getInstance();
  connection->setAddress(kLoopback, static_cast<unsigned short>(port != 0 ? port : server->port()));
  connection->connect();
  ASSERT_TRUE(runUntil([connection] { return connection->isConnected(); }, 2.f));
}

void TableFixture::openTable() {
  ParentScene* scene = ProbeTable::make();
  ASSERT_NE(scene, nullptr);
  scene->setSceneName("GameThreeScene");
  scene->autorelease();
  // The transition is the running scene during the fade, so table() stays null until it ends: 0.2
  // s is about 12 frames, well inside the one second allowed.
  eng::Director::getInstance()->pushScene(eng::TransitionFade::create(kFadeSeconds, scene));
  ASSERT_TRUE(runUntil([this] { return table() != nullptr; }, 1.f));
}

void TableFixture::openFourTable() {
  // Set before the scene is built, so that its construction already sees four players.
  g_playNumber = 4;
  ParentScene* scene = ProbeFourTable::make();
  ASSERT_NE(scene, nullptr);
  scene->setSceneName("GameFourScene");
  scene->autorelease();
  eng::Director::getInstance()->pushScene(eng::TransitionFade::create(kFadeSeconds, scene));
  ASSERT_TRUE(runUntil([this] { return dynamic_cast<ProbeFourTable*>(anyTable()) != nullptr; }, 1.f));
}

BaseGameScene* TableFixture::anyTable() const {
  return dynamic_cast<BaseGameScene*>(eng::Director::getInstance()->getRunningScene());
}

// The order matters: the room messages must arrive and be held while the hall still runs, and only
// then is the table opened to take them. A user in seat 1 proves that ProbeTable::onMessage has
// stored the players.
void TableFixture::seatAndOpen() {
  connect();
  SocketSend::instance().exeEnterRoom(g_game_id, kRoom);
  ASSERT_TRUE(runUntil([] { return GameNetBean::getInstance()->heldRoomMessages() > 0; }, 2.f));
  openTable();
  ASSERT_TRUE(runUntil([this] { return seatUser(1) != 0; }, 2.f));
}

void TableFixture::runFrames(int frames) {
  eng::Director* director = eng::Director::getInstance();
  for (int i = 0; i < frames; ++i) {
    // Servers go before the engine, so what they send in a step is there for the same frame's main
    // loop. The alsoStep pointers are borrowed and must stay valid while frames run.
    server->step(0);
    for (fake::FakeServer* other : alsoStep) other->step(0);
    director->mainLoop(kFrame);
  }
}

void TableFixture::run(float seconds) { runFrames(drv::framesFor(seconds)); }

bool TableFixture::runUntil(const std::function<bool()>& cond, float seconds) {
  return drv::runUntil(cond, drv::framesFor(seconds), [this] { runFrames(1); });
}

void TableFixture::push(const std::string& command, const IDataX* record) {
  // Guards the index below: with no session, the unsigned count minus one would wrap around. The
  // last session is the newest connection.
  ASSERT_GT(server->sessionCount(), 0u);
  server->push(*server->session(server->sessionCount() - 1), command, record);
  runFrames(3);
}

ProbeTable* TableFixture::table() const {
  // Gives null while a fade, the hall or a four-player table runs, so tests can wait on it.
  return dynamic_cast<ProbeTable*>(eng::Director::getInstance()->getRunningScene());
}

bool TableFixture::hallRunning() const { return eng::Director::getInstance()->getRunningScene() == hall; }

int64_t TableFixture::seatUser(int seat) const {
  ProbeTable* t = table();
  return t != nullptr ? t->getPlayerManager()->getUserInfo(seat).userId : 0;
}

std::vector<std::string> TableFixture::callsOf(const std::string& entry) const {
  std::vector<std::string> out;
  for (const std::string& call : dialogs.calls) {
    // The bracket is part of the match, so an entry whose name merely begins with this one is not
    // counted. For "addFirstPayLayer" the first 17 characters are compared.
    if (call.compare(0, entry.size() + 1, entry + "(") == 0) out.push_back(call);
  }
  return out;
}

void SeatedTableTest::SetUp() {
  TableFixture::SetUp();
  // The server's answers are installed before the client connects, so they are ready for its first
  // request.
  talk.install(*server);
  seatAndOpen();
  table()->setState(GameStatus::Playing);
}

void SeatedTableTest::TearDown() {
  // The observers capture the test itself, so they go before the engine is reset and could still
  // post to them.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  TableFixture::TearDown();
}

}  // namespace table_test
