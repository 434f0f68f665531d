// The process-wide connection as the application wires it: run by the scene
// registry's pump, delivering to the running scene, installed as the link.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/frame/ParentScene.h"
#include "app/frame/SceneManagerNode.h"
#include "app/ui/Toast.h"
#include "client/ClientConnection.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameNetBean.h"
#include "net/link/NetLink.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "tools/fakeserver/GameServer.h"

namespace {

// Keeps each message as an id and a marker, so the test can check both what arrived and in which
// order.
class TableScene : public ParentScene {
 public:
  void onMessage(int id, ScenePayload& payload) override {
    int marker = static_cast<int>(payload.value());
    // The payload's own value is the marker unless it carries a record, whose key 1 is read
    // instead; markedFrame writes its marker under that key.
    if (payload.hasRecord()) payload.record()->GetInt(1, marker);
    got.emplace_back(id, marker);
  }
  std::vector<std::pair<int, int>> got;
};

std::vector<char> markedFrame(const char* name, int marker) {
  QzDataX r;
  r.PutInt(1, marker);
  return fake::GameServer::frame(name, &r);
}

TEST(GameNetBeanAppTest, RunsInThePumpAndReachesTheRunningScene) {
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  SceneManagerNode::getInstance();
  // The scene is autoreleased and then run by the director, so the raw pointer is good for the
  // checks only while it stays the running scene.
  auto* scene = static_cast<TableScene*>(buildScene<TableScene>());
  scene->autorelease();
  director->runWithScene(scene);
  director->mainLoop();

  GameNetBean* bean = installClientConnection();
  EXPECT_EQ(NetLink::get(), bean);
  fake::GameServer server;
  ASSERT_TRUE(server.listen());
  bean->setAddress("127.0.0.1", server.port());
  ASSERT_EQ(bean->connect(), 1);
  // Only the director is stepped and never the connection itself, so any progress shows that the
  // scene registry's pump drives it.
  auto frame = [&] { director->mainLoop(); };
  ASSERT_TRUE(fake::pumpUntil(server, frame, [&] { return bean->isConnected() && server.latest(); }));

  server.latest()->send(markedFrame("PingResp", 6));
  server.latest()->send(markedFrame("KickPlayer", 5));
  ASSERT_TRUE(fake::pumpUntil(server, frame, [&] { return !scene->got.empty(); }));
  // The ping answer was sent first, yet only the kick has arrived: the connection holds the ping
  // back until room messages are switched on, and then delivers it within one loop step.
  EXPECT_EQ(scene->got, (std::vector<std::pair<int, int>>{{kSceneMsgKicked, 5}}));
  NetLink::get()->setRoomMsg(true);
  director->mainLoop();
  EXPECT_EQ(scene->got.back(), (std::pair<int, int>{kSceneMsgPingResp, 6}));

  // A timed-out match shows its toast on the running scene.
  QzDataX timedOut;
  // The timeout is a table notice whose key -198 holds -1; the same -1 reaches the scene as the
  // value of the failed assignment.
  timedOut.PutInt(static_cast<unsigned short>(-198), -1);
  server.latest()->send(fake::GameServer::frame("TableInfoNotify", &timedOut));
  ASSERT_TRUE(fake::pumpUntil(server, frame, [&] { return scene->got.back().first == kSceneMsgTableAssignFailed; }));
  EXPECT_EQ(scene->got.back().second, -1);
  EXPECT_EQ(toastText(), "匹配超时,请稍后再试");

  // Past the start-up frames a request made offline asks for a reconnect.
  int reconnects = 0;
  // The address of the local counter serves as observer key, and the callback writes to it, so it
  // has to be unregistered before the test ends.
  eng::NotificationCenter::getInstance().addObserver(&reconnects, [&](void*) { ++reconnects; }, "kEventReconnect");
  bean->close();
  std::vector<char> f = markedFrame("c73", 1);
  bean->sendCommand(reinterpret_cast<unsigned char*>(f.data()), int(f.size()));
  EXPECT_EQ(reconnects, 0);
  // One frame past the limit. The same request made before this, also offline, asked for nothing.
  director->setTotalFrames(GameNetBean::kReconnectAfterFrames + 1);
  bean->sendCommand(reinterpret_cast<unsigned char*>(f.data()), int(f.size()));
  EXPECT_EQ(reconnects, 1);

  // The connection is process-wide and outlives the local server, so it is closed here; the last
  // loop step and the reset then leave the director clean for other tests.
  bean->close();
  eng::NotificationCenter::getInstance().removeAllObservers(&reconnects);
  director->mainLoop();
  director->reset();
}

}  // namespace
