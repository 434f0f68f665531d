/*
 * Connects a TableClient to a listening TableServer and lets a RoundDriver step them in fixed
 * frames until a condition holds or the time allowed runs out. A test calls start() first, because
 * run() and table() use the pointers it fills. enter() sends its request through the SocketSend
 * singleton, and run() then gives the server and client frames to act on it.
 */
#pragma once
// The fake server's tables played by a scripted client on virtual time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "net/SocketSend.h"
#include "tests/tools/fakeserver/TableClient.h"
#include "tools/driver/Frames.h"
#include "tools/fakeserver/TableServer.h"
#include "tools/fakeserver/driver/RoundDriver.h"

namespace tabletest {

constexpr int kClassicRoom = 101;
constexpr int kLaiziRoom = 201;
constexpr int kFourRoom = 301;
constexpr int kOtherClassicRoom = 102;
constexpr int64_t kClientId = 4242;
constexpr int64_t kClientBeans = 10000;
// Virtual seconds a round may take.
constexpr double kRoundSeconds = 900;
constexpr float kFrameSeconds = 0.05f;

inline fake::TableServerConfig tablesConfig(uint64_t seed) {
  fake::TableServerConfig c;
  c.seed = seed;
  c.clientBeans = kClientBeans;
  c.rooms = {{kClassicRoom, fake::TableKind::Classic, 50, 0},
             {kOtherClassicRoom, fake::TableKind::Classic, 100, 0},
             {kLaiziRoom, fake::TableKind::Laizi, 50, 1},
             {kFourRoom, fake::TableKind::Four, 20, 2}};
  return c;
}

// Classic gives room 101; a test that wants 102 must name it.
inline int roomOf(fake::TableKind kind) {
  return kind == fake::TableKind::Four ? kFourRoom : kind == fake::TableKind::Laizi ? kLaiziRoom : kClassicRoom;
}

class TablesFixture : public ::testing::Test {
 protected:
  // Declared first, so it is built before the members below and destroyed after them.
  drv::VirtualTime time{1700000000000, drv::VirtualTime::kMonotonicStart};
  std::unique_ptr<fake::TableServer> server;
  std::unique_ptr<TableClient> client;
  std::unique_ptr<fake::RoundDriver> driver;
  eng::LogSink previousLog = eng::setLogSink([](const std::string&) {});

  void TearDown() override {
    eng::setLogSink(previousLog);
    // The driver was built on *server and its callback uses client, so it goes before both.
    driver.reset();
    client.reset();
    server.reset();
    eng::NotificationCenter::getInstance().reset();
    eng::AutoreleasePool::getInstance().clear();
  }

  // A server with the test rooms and a client connected to it.
  void start(fake::TableKind kind, uint64_t seed, const fake::TableServerConfig* config = nullptr) {
    // A config passed in replaces the test rooms entirely, and seed is then ignored.
    fake::TableServerConfig c = config ? *config : tablesConfig(seed);
    server = std::make_unique<fake::TableServer>(c);
    ASSERT_TRUE(server->listen());
    client = std::make_unique<TableClient>(
        kClientId, kind == fake::TableKind::Four ? TableClient::Kind::Four : TableClient::Kind::Three,
        kind == fake::TableKind::Laizi);
    driver = std::make_unique<fake::RoundDriver>(*server, [this] { client->loop(); }, kFrameSeconds);
    client->connect(server->port());
    // Connecting needs frames to pass: 5 seconds allow about 100 of 0.05.
    ASSERT_TRUE(run([&] { return client->connected(); }, 5));
  }
  void enter(int room) { SocketSend::instance().exeEnterRoom(1, room); }
  bool run(const std::function<bool()>& done, double seconds = kRoundSeconds) {
    return driver->runUntil(done, seconds);
  }
  fake::Table* table() { return server->tableOf(kClientId); }
};

}  // namespace tabletest
