#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ctime>
#include <vector>

#include "app/frame/ParentScene.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/TimeHelpers.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/core/Clock.h"
#include "net/link/NetLink.h"
#include "net/proto/ProtocolSettings.h"
#include "platform/JavaStandIn.h"
#include "tests/support/EngineTest.h"

namespace {

// Login and hall have types of their own so that dynamic_cast can tell which hook built a scene.
// Both table hooks build TableStub, so the tests can check just that those names give a scene.
struct LoginStub : ParentScene {};
struct HallStub : ParentScene {};
struct TableStub : ParentScene {};

// The room-message switch of the connection, as GameApp sees it.
struct FakeLink : NetLink {
  // Set by the test, to play both the case with a table on screen and the one without.
  bool isInTable() const override { return inTable; }
  void setRoomMsg(bool on) override { switches.push_back(on); }
  bool inTable = false;
  // Keeps the switches in call order, so a test sees a missing or repeated call as well as the
  // last value.
  std::vector<bool> switches;
};

// 2024-03-05 and 2024-03-06, noon UTC.
constexpr int64_t kMarch5Noon = 1709640000LL;
// In seconds, like kMarch5Noon; setDay() converts to the milliseconds the clock works in.
constexpr int64_t kDay = 86400;

class GameAppTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* tz = std::getenv("TZ");
    // An unset TZ is not the same as an empty one, so the flag tells TearDown whether to restore a
    // value or remove the variable.
    hadTz_ = tz != nullptr;
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    if (tz) savedTz_ = tz;
    // With UTC as local time, the date the app works out does not depend on the machine running
    // the test.
    setenv("TZ", "UTC", 1);
    tzset();
    plat::JavaStandIn::getInstance().reset();
    connectionsBuilt = 0;
    // A dummy that is never dereferenced. The width test expects null here, and starting from null
    // would let it pass even if the hook had not run.
    sceneAtConnection = reinterpret_cast<eng::Scene*>(1);
  }
  void TearDown() override {
    NetLink::install(nullptr);
    plat::JavaStandIn::getInstance().reset();
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    // tzset makes the C library read TZ again; changing the variable alone may leave the old zone
    // in use.
    tzset();
    EngineTest::TearDown();
  }
  static void setDay(int64_t seconds) {
    eng::clock::setWallMs([seconds] { return seconds * 1000; });
  }
  // The connection and dialog hooks capture the fixture, so an app made here must not run them
  // after its test has ended.
  GameApp* makeApp() {
    LaunchHooks hooks;
    hooks.loginScene = buildScene<LoginStub>;
    hooks.hallScene = buildScene<HallStub>;
    hooks.threeTableScene = buildScene<TableStub>;
    hooks.fourTableScene = buildScene<TableStub>;
    hooks.createConnection = [this] {
      ++connectionsBuilt;
      sceneAtConnection = eng::Director::getInstance()->getRunningScene();
    };
    hooks.installDialogs = [this] {
      ++dialogInstalls;
      sceneAtDialogInstall = eng::Director::getInstance()->getRunningScene();
    };
    return GameApp::create(hooks);
  }
  void launch() {
    GameApp* app = makeApp();
    EXPECT_TRUE(app->applicationDidFinishLaunching());
    // The director switches scenes in its main loop, so the login scene becomes the running one in
    // this frame.
    eng::test::runFrames(1);
  }

  int connectionsBuilt = 0;
  eng::Scene* sceneAtConnection = nullptr;
  int dialogInstalls = 0;
  // Starts non-null for the same reason as sceneAtConnection.
  eng::Scene* sceneAtDialogInstall = reinterpret_cast<eng::Scene*>(1);
  std::string savedTz_;
  bool hadTz_ = false;
};

class GameAppWidthTest : public GameAppTest, public ::testing::WithParamInterface<float> {};

TEST_P(GameAppWidthTest, LaunchPlacesTheScreenAndRunsTheLoginScene) {
  const float width = GetParam();
  setFrameSize(width, 750);
  launch();
  eng::Director* director = eng::Director::getInstance();
  // The layout is 1500 wide and is centred in the frame. A width of 1624 gives x = 62 and m = 812,
  // and 1334 gives x = -83 and m = 667, so a narrower frame shifts positions to the left.
  const float x = (width - 1500) / 2;
  const float m = width / 2;
  EXPECT_FLOAT_EQ(g_offsetWinSizeX, x);
  EXPECT_EQ(g_winSize, eng::Size(width, 750));
  // At width 1334 this head stands at -83 + 180 = 97, and at 1624 at 62 + 180 = 242.
  EXPECT_EQ(g_posHead3P[0], eng::Vec2(x + 180, 240));
  EXPECT_EQ(g_posHead4P[2], eng::Vec2(x + 600, 620));
  EXPECT_EQ(g_posSmallCard3P[0], eng::Vec2(0, 0));
  EXPECT_EQ(g_posCap4P[3], eng::Vec2(x + 205, 600));
  // Placed from the middle of the frame and not from the offset.
  EXPECT_EQ(g_posClock3P[0], eng::Vec2(m, 465));
  EXPECT_EQ(g_posClock4P[4], eng::Vec2(x + 420, 290));
  EXPECT_EQ(g_posOutTip3P[3], eng::Vec2(m, 160));
  EXPECT_EQ(g_posOutTip4P[2], eng::Vec2(x + 726, 620));
  EXPECT_FLOAT_EQ(g_posOutCardHeight4P[2], 620);
  EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.f / 60);
  EXPECT_FALSE(director->isDisplayStats());
  EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), eng::ResolutionPolicy::FIXED_HEIGHT);

  auto* login = dynamic_cast<LoginStub*>(director->getRunningScene());
  // Stops the test here, because the next line dereferences login.
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->getSceneName(), "LoginScene");
  EXPECT_NE(dynamic_cast<HallStub*>(SceneManagerNode::getInstance()->getScene("HallScene")), nullptr);
  EXPECT_NE(SceneManagerNode::getInstance()->getScene("GameThreeScene"), nullptr);
  EXPECT_NE(SceneManagerNode::getInstance()->getScene("GameFourScene"), nullptr);
  // The connection is built once, on the main thread, before the first scene.
  EXPECT_EQ(connectionsBuilt, 1);
  EXPECT_EQ(sceneAtConnection, nullptr);
  // So are the dialog entries.
  EXPECT_EQ(dialogInstalls, 1);
  EXPECT_EQ(sceneAtDialogInstall, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Widths, GameAppWidthTest, ::testing::Values(1500.f, 1334.f, 1624.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                           // Test names may not contain a dot, so the width is cut to an int:
                           // 1334.f gives "Width1334".
                           return "Width" + std::to_string(int(info.param));
                         });

TEST_F(GameAppTest, EffectsVolumeThenMusicVolume) {
  launch();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.6f);
  std::vector<std::string> order;
  for (const auto& call : audio->getCalls()) order.push_back(call.op);
  // Exactly two calls, so launch sets the volumes and starts no sound. The assert also guards the
  // indexing below.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "setEffectsVolume");
  EXPECT_EQ(order[1], "setBackgroundMusicVolume");
}

TEST_F(GameAppTest, CreatesItsOwnViewWhenTheEngineHasNone) {
  eng::Director::getInstance()->setOpenGLView(nullptr);
  launch();
  ASSERT_NE(eng::Director::getInstance()->getOpenGLView(), nullptr);
  EXPECT_EQ(eng::Director::getInstance()->getOpenGLView()->getViewName(), "ddz");
}

TEST_F(GameAppTest, ChannelAndVersionFromTheJavaPart) {
  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
  java.setHandler("com/velnor/ddz/activity/MainActivity", "getGameChn", "()Ljava/lang/String;",
                  [](const plat::JavaArgs&) { return plat::JavaReply(std::string("store7")); });
  java.setHandler("com/velnor/ddz/activity/MainActivity", "getGameVerCode", "()I",
                  [](const plat::JavaArgs&) { return plat::JavaReply(321); });
  launch();
  EXPECT_EQ(g_channel_id, "store7");
  EXPECT_EQ(g_game_version, 321);
  EXPECT_EQ(ProtocolSettings::current().clientVersion, 321u);  // written into every frame
  java.reset();  // a Java part without them: the defaults
  initGameData();
  EXPECT_EQ(g_channel_id, "");
  // The second read has to overwrite 321; keeping the old value would fail here.
  EXPECT_EQ(g_game_version, 0);
  EXPECT_EQ(ProtocolSettings::current().clientVersion, 0u);
}

// "WinCountTheDay" holds the date of the last reset and "winCountToday" the wins since.
// initGameData() sets the count to 0 when the stored date is not today's.
TEST_F(GameAppTest, DailyWinCounterResetsWhenTheDateChanges) {
  setDay(kMarch5Noon);
  initGameData();  // first install: nothing stored, always a reset
  EXPECT_EQ(getDataFromLocal("WinCountTheDay", 0), getTheDate());
  setDataToLocal("winCountToday", 4);
  initGameData();  // the same day: kept
  // The fallback of -1 tells a missing entry from a count that was reset to 0.
  EXPECT_EQ(getDataFromLocal("winCountToday", -1), 4);
  setDay(kMarch5Noon + kDay);
  initGameData();
  EXPECT_EQ(getDataFromLocal("winCountToday", -1), 0);
  EXPECT_EQ(getDataFromLocal("WinCountTheDay", 0), getTheDate());
  setDataToLocal("winCountToday", 3);
  setDay(kMarch5Noon + kDay + 31 * kDay);  // April 6th: the same day of the month, a new day
  initGameData();
  EXPECT_EQ(getDataFromLocal("winCountToday", -1), 0);
  // A value stored by the day of the month alone never matches a date: one reset.
  setDataToLocal("WinCountTheDay", 6);
  setDataToLocal("winCountToday", 2);
  // The clock still stands on April 6th, so a comparison by day of the month would match the
  // stored 6 and keep the count of 2.
  initGameData();
  EXPECT_EQ(getDataFromLocal("winCountToday", -1), 0);
}

TEST_F(GameAppTest, BackgroundAndForegroundWaitFor360Frames) {
  launch();
  // Replaces the app that launch() made; the director and its state carry over.
  GameApp* app = makeApp();
  FakeLink link;
  link.inTable = true;
  NetLink::install(&link);
  eng::Director* director = eng::Director::getInstance();
  // The limit is exclusive: at 360 frames the call does nothing, at 361 it pauses the director and
  // stops room messages.
  director->setTotalFrames(360);
  app->applicationDidEnterBackground();
  EXPECT_FALSE(director->isPaused());
  EXPECT_TRUE(director->isAnimating());
  EXPECT_TRUE(link.switches.empty());
  director->setTotalFrames(361);
  app->applicationDidEnterBackground();
  EXPECT_TRUE(director->isPaused());
  EXPECT_FALSE(director->isAnimating());
  EXPECT_EQ(link.switches, std::vector<bool>{false});
  app->applicationWillEnterForeground();
  EXPECT_FALSE(director->isPaused());
  EXPECT_TRUE(director->isAnimating());
  EXPECT_EQ(link.switches, (std::vector<bool>{false, true}));
  // No table on screen: the engine pauses and resumes, delivery is left alone.
  link.inTable = false;
  // The frame count is still 361, so just the missing table keeps the switch list at its two
  // entries.
  app->applicationDidEnterBackground();
  app->applicationWillEnterForeground();
  EXPECT_EQ(link.switches.size(), 2u);
  EXPECT_FALSE(director->isPaused());
}

TEST_F(GameAppTest, ASecondApplicationObjectReplacesTheFirst) {
  // Used as a lifetime probe: the hook holds a copy of the pointer, so the use count tells whether
  // the first app's hooks still exist.
  auto firstHooks = std::make_shared<int>(0);
  LaunchHooks hooks;
  hooks.createConnection = [firstHooks] {};
  GameApp* first = GameApp::create(hooks);
  // Drops the test's own copy of the hook. The count of 2 below is then firstHooks plus the copy
  // the app holds.
  hooks = LaunchHooks();
  EXPECT_EQ(GameApp::getInstance(), first);
  EXPECT_EQ(eng::Application::getInstance(), first);
  EXPECT_EQ(firstHooks.use_count(), 2);
  GameApp* second = makeApp();
  EXPECT_EQ(GameApp::getInstance(), second);
  EXPECT_EQ(eng::Application::getInstance(), second);
  EXPECT_EQ(firstHooks.use_count(), 1);  // the first is gone
  EXPECT_TRUE(second->applicationDidFinishLaunching());
  GameApp::destroy();
  EXPECT_EQ(GameApp::getInstance(), nullptr);
  // The engine's pointer must be cleared as well, or it would refer to a destroyed object.
  EXPECT_EQ(eng::Application::getInstance(), nullptr);
}

}  // namespace
