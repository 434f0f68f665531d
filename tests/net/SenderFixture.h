/*
 * Runs the real client connection against a server in the same process, so that tests can compare
 * the calls they make with the requests that arrive. SetUp connects and hands the connection to
 * the SocketSend singleton; sent() makes the calls and pumps both ends until they have arrived.
 * The sender, user data, filter and Java handlers outlive a test, so TearDown puts them back.
 */
#pragma once
// A connection to the fake server through which the request senders go.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/java/JavaCalls.h"
#include "app/state/UserData.h"
#include "client/ClientConnection.h"
#include "net/GameNetBean.h"
#include "net/NetFilter.h"
#include "net/SocketSend.h"
#include "platform/JavaStandIn.h"
#include "tests/net/Loopback.h"
#include "tools/fakeserver/GameServer.h"

namespace nettest {

class SenderTest : public ::testing::Test {
 protected:
  fake::GameServer server;
  std::unique_ptr<GameNetBean> bean;
  nettest::ManualClock clock;

  void SetUp() override {
    ASSERT_TRUE(server.listen());
    bean = std::make_unique<GameNetBean>(GameNetEnv());
    bean->setAddress("127.0.0.1", server.port());
    ASSERT_EQ(bean->connect(), 1);
    ASSERT_TRUE(pump([&] { return bean->isConnected(); }));
    SocketSend::instance().setConnection(bean.get());
    SocketSend::instance().setContext(clientNetContext());
    // Larger than 32 bits can hold, so an id narrowed on its way would show.
    UserData::getInstance()->userId = 9000000001LL;
    UserData::getInstance()->roomId = 31;
    plat::JavaStandIn::getInstance().setHandler(kJavaMainActivity, "GetNetWorkType", "()Ljava/lang/String;",
                                                [](const plat::JavaArgs&) { return plat::JavaReply(std::string("WIFI")); });
    clock.now += 100000;  // clear of any order guard armed by an earlier test
  }
  void TearDown() override {
    // The singleton outlives the fixture, which destroys bean, so it must let go of the pointer
    // first.
    SocketSend::instance().setConnection(nullptr);
    plat::JavaStandIn::getInstance().reset();
    g_NetFilter.setEnable(false);
    UserData::getInstance()->roomId = 0;
    UserData::getInstance()->userId = 0;
  }
  bool pump(const std::function<bool()>& done) {
    return fake::pumpUntil(server, [&] { bean->loop(); }, done);
  }
  // Runs calls and returns the requests the server saw.
  std::vector<std::string> sent(const std::function<void(SocketSend&)>& calls) {
    size_t before = server.requests().size();
    size_t ends = server.count("end");
    calls(SocketSend::instance());
    // Frames on one connection arrive in order, so once this marker is counted, whatever the calls
    // sent has arrived too.
    std::vector<char> end = fake::GameServer::frame("end", nullptr);
    bean->sendCommand(reinterpret_cast<unsigned char*>(end.data()), int(end.size()));
    EXPECT_TRUE(pump([&] { return server.count("end") == ends + 1; }));
    std::vector<std::string> names;
    // Leaves out the marker: with 4 requests before and 2 sent, the size is 7 and indices 4 and 5
    // are returned.
    for (size_t i = before; i + 1 < server.requests().size(); ++i) names.push_back(server.requests()[i].name);
    return names;
  }
};

}  // namespace nettest
