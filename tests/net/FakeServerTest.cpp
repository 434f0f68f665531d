/*
 * Runs the client connection against a scripted server in the same process, over a real local
 * socket. A scenario in JSON tells the server what to send on connect and how to answer each
 * command; requests go out through SocketSend, and the records that come back are collected as
 * text by observers. Server and client advance only while a test pumps them, so each expectation
 * waits for a condition instead of sleeping. The tests cover normal answers, flooding, refused
 * scenarios and broken framing on either side.
 */
#include "tools/fakeserver/GameServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "net/DataXCmdObject.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/proto/QzDataX.h"

namespace {

constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }

class FakeServerTest : public ::testing::Test {
 protected:
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  fake::GameServer server;
  GameNetBean bean{GameNetEnv()};
  std::vector<std::string> seen;  // name:record text

  void SetUp() override {
    ASSERT_TRUE(server.listen());
    SocketSend::instance().setConnection(&bean);
  }
  // SocketSend is a singleton that outlives the fixture, so it must let go of the connection
  // before the member is destroyed. The observers capture the fixture and are removed for the same
  // reason.
  void TearDown() override {
    SocketSend::instance().setConnection(nullptr);
    nc.reset();
    eng::AutoreleasePool::getInstance().clear();
  }
  // The cast relies on the event being posted with a DataXCmdObject, so use this only for names of
  // server messages.
  void observe(const std::string& name) {
    nc.addObserver(this, [this, name](void* o) {
      seen.push_back(name + ":" + static_cast<DataXCmdObject*>(o)->m_dataXCmd.datax()->ToString());
    }, name);
  }
  // Steps the server and the client in turn until the condition holds; false means it never did.
  bool pump(const std::function<bool()>& done) {
    return fake::pumpUntil(server, [&] { bean.loop(); }, done);
  }
  // Connecting takes several steps, so it waits until the client reports the connection and the
  // server has a session. A fatal failure here leaves only this helper, not the test that called
  // it.
  void connect() {
    bean.setAddress("127.0.0.1", server.port());
    ASSERT_EQ(bean.connect(), 1);
    ASSERT_TRUE(pump([&] { return bean.isConnected() && server.latest(); }));
  }
};

TEST_F(FakeServerTest, JsonScenarioGreetsAnswersAndMisbehaves) {
  auto scenario = nlohmann::json::parse(R"({
    "onConnect": [{"command": "GameInfoNotify", "record": {"-373": {"int64": 5000000000}}}],
    "replies": {
      "c72": [{"command": "s72", "record": {"-198": {"int": 0}, "-298": {"int": 12},
               "-390": {"dataxarray": [{"-296": {"short": 1}}]}, "-1": {"datax": {"-2": {"intarray": [4, 5]}}}}}],
      "c73": [{"command": "s73", "foreignMagic": true}]
    }
  })");
  std::string error;
  ASSERT_TRUE(server.loadScenario(scenario, &error)) << error;
  observe("GameInfoNotify");
  observe("s72");
  observe("s73");
  connect();
  ASSERT_TRUE(pump([&] { return seen.size() == 1; }));
  // 5000000000 does not fit in 32 bits, so the value also shows that the int64 type is kept from
  // the JSON to the client.
  EXPECT_EQ(seen[0], "GameInfoNotify:{(K:-373,T:DX_TYPE_INT64,V:5000000000),}");

  SocketSend::instance().doQuickStart(1, 0, -1);
  ASSERT_TRUE(pump([&] { return seen.size() == 2; }));
  // The fields come out by key as an unsigned 16-bit number, not in the order of the JSON: -390 is
  // 65146, -298 is 65238, -198 is 65338 and -1 is 65535.
  EXPECT_EQ(seen[1],
            "s72:{(K:-390,T:DX_TYPE_DATAXARRAY,V:[{(K:-296,T:DX_TYPE_SHORT,V:1),},])"
            "(K:-298,T:DX_TYPE_INT,V:12),(K:-198,T:DX_TYPE_INT,V:0),"
            "(K:-1,T:DX_TYPE_DATAX,V:{(K:-2,T:DX_TYPE_INTARRAY,V:[4,5,]),}),}");
  ASSERT_EQ(server.count("c72"), 1u);

  // A foreign magic from the server ends the connection.
  SocketSend::instance().getPropList();
  ASSERT_TRUE(pump([&] { return !bean.isConnected(); }));
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FakeServerTest, JsonFloodStepSendsWithoutPause) {
  auto scenario = nlohmann::json::parse(R"({
    "replies": {"m77": [{"command": "HallPingResp", "record": {"-198": {"int": 0}}, "flood": true}]}
  })");
  std::string error;
  ASSERT_TRUE(server.loadScenario(scenario, &error)) << error;
  observe("HallPingResp");
  connect();
  SocketSend::instance().exeHallPing();
  // One ping is answered again and again; waiting for more than twice the per-drive limit shows
  // that the flood goes on across several steps while the connection stays up.
  ASSERT_TRUE(pump([&] { return seen.size() > 2 * NetBean::kMaxFramesPerDrive; }));
  EXPECT_TRUE(server.latest()->isFlooding());
  EXPECT_TRUE(bean.isConnected());
}

TEST_F(FakeServerTest, MalformedScenariosAreRefusedWithAReason) {
  // One fault per entry: not an object, an unknown step, an unknown value type, a key that is not
  // a number, and a value that does not match its type.
  const char* bad[] = {
      R"([1, 2])",
      R"({"replies": {"c72": [{"sing": true}]}})",
      R"({"replies": {"c72": [{"command": "s72", "record": {"-198": {"text": "x"}}}]}})",
      R"({"replies": {"c72": [{"command": "s72", "record": {"key": {"int": 1}}}]}})",
      R"({"onConnect": [{"command": "s1", "record": {"-1": {"int": "one"}}}]})",
  };
  for (const char* text : bad) {
    fake::GameServer s;
    std::string error;
    EXPECT_FALSE(s.loadScenario(nlohmann::json::parse(text), &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST_F(FakeServerTest, ShippedScenarioSeatsAPlayer) {
  std::ifstream in("tools/fakeserver/scenarios/quickstart.json");
  std::string error;
  // The path is relative, so the test has to run from the root of the source tree. Parsing is told
  // not to throw; a missing or broken file gives a discarded value, which then fails this
  // assertion.
  ASSERT_TRUE(server.loadScenario(nlohmann::json::parse(in, nullptr, false), &error)) << error;
  observe("EnterRoomResp");
  connect();
  SocketSend::instance().exeEnterRoom(1, 101);
  // The room answer is delivered while one further message is held back by the connection, so both
  // conditions are needed.
  ASSERT_TRUE(pump([&] { return seen.size() == 1 && bean.heldRoomMessages() == 1; }));
}

TEST_F(FakeServerTest, ClientBreakingTheProtocolIsCutOff) {
  connect();
  // A well-formed frame with only its magic changed, sent directly through the connection because
  // SocketSend builds its own frames.
  std::vector<char> f = fake::GameServer::withForeignMagic(fake::GameServer::frame("c72", nullptr));
  bean.sendCommand(reinterpret_cast<unsigned char*>(f.data()), int(f.size()));
  ASSERT_TRUE(pump([&] { return server.protocolErrors() == 1 && !server.latest()->isOpen(); }));
  ASSERT_TRUE(pump([&] { return !bean.isConnected(); }));
  // The broken frame counts as a protocol error and not as a received request.
  EXPECT_TRUE(server.requests().empty());
}

// A long run frees the connections the server closed: the count of sessions
// accepted stays, the open one is still found and served.
TEST_F(FakeServerTest, ClosedSessionsAreForgottenAndTheOpenOneServed) {
  ASSERT_TRUE(server.loadScenario(nlohmann::json::parse(R"({"replies": {"c72": [{"command": "s72"}]}})")));
  observe("s72");
  connect();
  server.latest()->closeNow();
  ASSERT_TRUE(pump([&] { return !bean.isConnected(); }));
  connect();
  ASSERT_EQ(server.sessionCount(), 2u);

  server.forgetClosedSessions();
  EXPECT_EQ(server.sessionCount(), 2u);
  // The index of a freed session stays taken and gives null, so the open one keeps index 1 and the
  // count remains 2.
  EXPECT_EQ(server.session(0), nullptr);
  ASSERT_NE(server.session(1), nullptr);
  EXPECT_EQ(server.latest(), server.session(1));
  EXPECT_TRUE(server.latest()->isOpen());
  SocketSend::instance().doQuickStart(1, 0, -1);
  ASSERT_TRUE(pump([&] { return seen.size() == 1; }));
  EXPECT_EQ(server.count("c72"), 1u);
}

}  // namespace
