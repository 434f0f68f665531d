// The login scene as launched: the bar, the Java login, the road to the hall.
#include <gtest/gtest.h>

#include "app/java/JNIHelper.h"
#include "app/java/JavaCalls.h"
#include "engine/Director.h"
#include "engine/ui/ProgressTimer.h"
#include "hall/HallScene.h"
#include "hall/LoginScene.h"
#include "hall/NoNetNode.h"
#include "platform/JavaStandIn.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"

namespace hall_test {
namespace {

class LoginSceneTest : public HallFixture {
 protected:
  LoginScene* login() const { return dynamic_cast<LoginScene*>(eng::Director::getInstance()->getRunningScene()); }
  float percent() const { return login() != nullptr ? login()->getProgressBar()->getPercentage() : -1.f; }
};

TEST_F(LoginSceneTest, TheBarCreepsToNinetyPercentAndTheCallbackLeadsToTheHall) {
  javaAnswersLogin = false;
  launch();
  runFrames(1);
  ASSERT_NE(login(), nullptr);
  EXPECT_LE(percent(), 0.5f);
  runFrames(89);
  EXPECT_NEAR(percent(), 45.f, 0.5f);  // one frame of slack
  run(5.f);
  EXPECT_FLOAT_EQ(percent(), 90.f);
  // A bar held at the top is logged once, not every frame.
  EXPECT_EQ(logs->count("percent:180:"), 1u);
  EXPECT_EQ(logs->count("percent:90:"), 1u);
  EXPECT_EQ(javaCalls("login"), 1u);

  JNIHelper::onLoginCallBack();
  runFrames(2);
  ASSERT_NE(login(), nullptr);
  EXPECT_FLOAT_EQ(percent(), 100.f);
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 0.2f));
}

TEST_F(LoginSceneTest, ALoginNeverAnsweredLeavesTheSceneWaitingAndTheBackKeyQuits) {
  javaAnswersLogin = false;
  launch();
  run(30.f);
  ASSERT_NE(login(), nullptr);
  EXPECT_FLOAT_EQ(percent(), 90.f);
  EXPECT_EQ(javaCalls("login"), 1u);
  EXPECT_EQ(server.sessionCount(), 0u);

  drv::pressBack();
  EXPECT_TRUE(eng::Director::getInstance()->isEnded());
  EXPECT_EQ(javaCalls("back"), 1u);
}

TEST_F(LoginSceneTest, AMissingJavaLoginIsRetriedEverySecondUntilTheCallbackComes) {
  plat::JavaStandIn::getInstance().removeHandler(kJavaPlatformPay, "login", "()V");
  launch();
  run(3.55f);
  EXPECT_EQ(javaCalls("login"), 4u);
  EXPECT_EQ(logs->count("delayLogin"), 4u);
  JNIHelper::onLoginCallBack();
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 0.2f));
}

TEST_F(LoginSceneTest, WithoutANetworkTheHallReplacesTheLoginAtOnceAndNoLoginIsTried) {
  networkOk = false;
  launch();
  run(0.45f);
  EXPECT_NE(login(), nullptr);
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 0.2f));
  EXPECT_EQ(javaCalls("login"), 0u);
  // Nobody logged in: the hall does not connect, and the unverified login
  // shows the no-network dialog on the hall.
  run(1.f);
  EXPECT_EQ(server.sessionCount(), 0u);
  EXPECT_TRUE(dialogShown(NoNetNode::kDialogId));
}

}  // namespace
}  // namespace hall_test
