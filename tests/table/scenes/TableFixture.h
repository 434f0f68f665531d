#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "table/scenes/GameFourScene.h"
#include "table/scenes/GameThreeScene.h"
#include "tests/support/DialogRecorder.h"
#include "tests/support/EngineTest.h"
#include "tools/driver/Frames.h"
#include "tools/fakeserver/TableServer.h"
#include "tools/fakeserver/TableTalk.h"

class IDataX;

namespace table_test {

constexpr int64_t kUserId = 52013;
constexpr int kRoom = 101;
constexpr int kBaseScore = 50;

// A three-player table as the concrete tables drive the base: it seats the
// players of each table information and keeps the ids of the messages it
// got, with the frame each came in.
class ProbeTable : public GameThreeScene {
 public:
  static ParentScene* make();
  void onMessage(int id, ScenePayload& payload) override;
  std::vector<int> got;
  std::vector<unsigned> gotFrames;
  int cleaned = 0;
  void cleanTable() override;
  // Lets a test move the round on.
  void setState(GameStatus state) { setGameState(state); }
  int& brightPart() { return m_brightMultiple; }
  int& callRobPart() { return m_callRobMultiple; }
  int& bottomPart() { return m_bottomMultiple; }
  int& bombPart() { return m_bombMultiple; }
  int& springPart() { return m_springMultiple; }
};

// A four-player table that only takes the base's messages.
class ProbeFourTable : public GameFourScene {
 public:
  static ParentScene* make();
  int cleaned = 0;
  void cleanTable() override;
};

// The table against the fake game server on virtual time: a hall stand-in
// under it, the real connection, the table's own dialogs installed and
// every other folder's dialog entries recorded. Each frame steps the server
// once, then the engine.
class TableFixture : public eng::test::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Connects to the server, or to port (without sitting down).
  void connect(int port = 0);
  // Connects, is seated at a table of kRoom while the hall stand-in runs,
  // then the table is pushed and runs.
  void seatAndOpen();
  // Pushes a new probe table over the hall stand-in and runs its fade.
  void openTable();
  void openFourTable();
  BaseGameScene* anyTable() const;

  void run(float seconds);
  void runFrames(int frames);
  bool runUntil(const std::function<bool()>& cond, float seconds = 10.f);
  // Sends a frame from the server to the client and runs a few frames.
  void push(const std::string& command, const IDataX* record);

  ProbeTable* table() const;
  bool hallRunning() const;
  // Ids of the table's players, by seat.
  int64_t seatUser(int seat) const;
  std::vector<std::string> callsOf(const std::string& entry) const;

  // Replaces the server (a new port, handed over as the Java part would).
  void useServer(const fake::TableServerConfig& config);
  // Hands this port over as the server's entry.
  static void setEntry(int port);
  static fake::TableServerConfig defaultConfig();

  std::unique_ptr<fake::TableServer> server;
  // Stepped with the server each frame.
  std::vector<fake::FakeServer*> alsoStep;
  eng::test::DialogRecorder dialogs;
  ParentScene* hall = nullptr;

 private:
  std::unique_ptr<drv::VirtualTime> time_;
};

// Seated at a table whose server talks (TableTalk), in a round; the
// notification observers the test adds on itself go at the end.
class SeatedTableTest : public TableFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  fake::TableTalk talk;
};

// The key of a record as the records write it.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }

}  // namespace table_test
