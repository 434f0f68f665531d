// The hall's connection: heartbeat, reconnect loop, network and app events.
#include <gtest/gtest.h>

#include "app/java/JNIHelper.h"
#include "app/java/JavaCalls.h"
#include "app/state/RoomData.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "hall/HallScene.h"
#include "net/GameNetBean.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/StalledListener.h"

namespace hall_test {
namespace {

constexpr const char* kBadNetwork = "哎呀，网络没连上哦，玩命为您连接中…";

class HallConnectionTest : public HallFixture {
 protected:
  void pushPingAnswer() {
    ASSERT_NE(server.latest(), nullptr);
    server.push(*server.latest(), "HallPingResp", nullptr);
  }
  // Runs until the toast shows; false when it does not within the seconds.
  bool toastWithin(float seconds, const std::string& text = kBadNetwork) {
    return runUntil([&] { return toastText() == text; }, seconds);
  }
  GameNetBean* connection() const { return GameNetBean::getInstance(); }
};

TEST_F(HallConnectionTest, APingWithoutAnswerShowsTheToastFortyFiveSecondsInAndTheLoopBringsTheBeatBack) {
  responder.answerPing = false;
  reachHall();
  // The first ping leaves 30 s after the hall came up (reachHall returns
  // 0.7 s in), the check 15 s after it.
  run(28.f);
  EXPECT_EQ(server.count("m77"), 0u);
  ASSERT_TRUE(runUntil([&] { return server.count("m77") == 1; }, 2.f));
  EXPECT_FALSE(hall()->isHeartBeatAnswered());
  // Only the server's answer counts, not a local post of its name.
  eng::NotificationCenter::getInstance().postNotification("HallPingResp");
  EXPECT_FALSE(hall()->isHeartBeatAnswered());
  run(14.8f);
  EXPECT_EQ(toastText(), "");
  ASSERT_TRUE(toastWithin(0.4f));
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionReconnect), nullptr);
  // The link is up: the check 5 s later sets the beat going again.
  run(5.5f);
  EXPECT_TRUE(hall()->isHeartBeatAnswered());
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionReconnect), nullptr);
  EXPECT_EQ(server.sessionCount(), 1u);
}

TEST_F(HallConnectionTest, AnAnswerInsideFifteenSecondsKeepsTheBeatAndALateOneIsTooLate) {
  responder.answerPing = false;
  reachHall();
  ASSERT_TRUE(runUntil([&] { return server.count("m77") == 1; }, 31.f));
  run(14.f);
  pushPingAnswer();
  run(2.f);
  EXPECT_EQ(toastText(), "");
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);

  ASSERT_TRUE(runUntil([&] { return server.count("m77") == 2; }, 31.f));
  run(16.f);
  pushPingAnswer();
  EXPECT_EQ(toastText(), kBadNetwork);
}

TEST_F(HallConnectionTest, ALostNetworkStopsBothTimersAndAnyOtherChangeReconnects) {
  reachHall();
  JNIHelper::onNetworkStateChanged(3);
  ASSERT_TRUE(toastWithin(0.2f, "网络已断开，请检查网络"));
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionReconnect), nullptr);
  run(60.f);
  EXPECT_EQ(server.count("m77"), 0u);

  JNIHelper::onNetworkStateChanged(1);
  run(0.1f);
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionReconnect), nullptr);
  run(5.f);
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
}

TEST_F(HallConnectionTest, BackgroundClosesTheLinkUnlessAnAdWasAskedForInTheLastMinute) {
  reachHall();
  eng::Director::getInstance()->setTotalFrames(1300);
  g_adTime = GetCurrTime_Ms() - 59000;
  JNIHelper::onActivityStop();
  run(0.1f);
  EXPECT_TRUE(connection()->isConnected());
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
  EXPECT_FALSE(eng::AudioEngine::getInstance()->isBackgroundMusicPlaying());

  g_adTime = GetCurrTime_Ms() - 60000;
  JNIHelper::onActivityStop();
  run(0.1f);
  EXPECT_FALSE(connection()->isConnected());

  // Foreground starts the loop, which connects again.
  JNIHelper::onActivityStart();
  ASSERT_TRUE(runUntil([&] { return connection()->isConnected(); }, 1.f));
  run(5.f);
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
}

TEST_F(HallConnectionTest, BackgroundInTheFirstFramesOnlyStopsTheMusic) {
  reachHall();
  JNIHelper::onActivityStop();
  run(0.1f);
  EXPECT_TRUE(connection()->isConnected());
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
  EXPECT_FALSE(eng::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  JNIHelper::onActivityStart();
  run(0.1f);
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionReconnect), nullptr);
}

TEST_F(HallConnectionTest, EveryReconnectRequestRestartsTheFiveSecondWindow) {
  reachHall();
  auto& centre = eng::NotificationCenter::getInstance();
  centre.postNotification("kEventReconnect");
  run(4.f);
  centre.postNotification("kEventReconnect");
  run(4.f);
  // Eight seconds after the first, the window of the second still runs.
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionReconnect), nullptr);
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
  run(1.5f);
  EXPECT_EQ(hall()->getActionByTag(HallScene::kActionReconnect), nullptr);
  EXPECT_NE(hall()->getActionByTag(HallScene::kActionHeartBeat), nullptr);
}

TEST_F(HallConnectionTest, ASlowFirstConnectIsLeftToFinishAndKeepsTheStartUpRequests) {
  fake::StalledListener stalled;
  ASSERT_TRUE(stalled.ok());
  entryPort = stalled.port();
  launch();
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 2.f));
  run(1.f);
  ASSERT_EQ(connection()->state(), NetBean::kConnecting);
  const size_t queued = connection()->offlineFrames();
  EXPECT_EQ(queued, 6u);  // m74, c73, c91, c70 twice, c108

  // Past the start-up frames, taps and reconnect requests find the link
  // down: the toast and the loop, and the connect under way goes on.
  eng::Director::getInstance()->setTotalFrames(1300);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomRightNode/quickBtn"));
    EXPECT_EQ(toastText(), kBadNetwork);
    eng::NotificationCenter::getInstance().postNotification("kEventReconnect");
    run(2.f);
    EXPECT_EQ(connection()->state(), NetBean::kConnecting);
    EXPECT_EQ(connection()->offlineFrames(), queued);
  }
}

TEST_F(HallConnectionTest, RequestsQueuedDuringAConnectThatTimedOutReachTheServerOnceTheLinkIsUp) {
  fake::StalledListener stalled;
  ASSERT_TRUE(stalled.ok());
  entryPort = stalled.port();
  launch();
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 2.f));
  eng::Director::getInstance()->setTotalFrames(1300);
  // The connect gives up after its 15 s; what waited stays queued.
  ASSERT_TRUE(runUntil([&] { return connection()->state() != NetBean::kConnecting; }, 16.f));
  EXPECT_TRUE(logs->contains("timeOut"));
  EXPECT_EQ(connection()->offlineFrames(), 6u);

  // The Java part hands over a working entry; the hall's next ping finds
  // the link down and its reconnect brings everything over, in order.
  JNIHelper::setEntries(server.port(), "127.0.0.1", "127.0.0.1", "127.0.0.1", false, "");
  ASSERT_TRUE(runUntil([&] { return server.count("m77") == 1; }, 20.f));
  std::vector<std::string> names;
  for (const fake::Request& r : server.requests()) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"m74", "c73", "c91", "c70", "c70", "c108", "m77"}));
  run(0.5f);
  EXPECT_EQ(RoomData::getInstance()->getP3ListData().size(), 3u);
  EXPECT_TRUE(connection()->isConnected());
}

}  // namespace
}  // namespace hall_test
