/*
 * Brings the application up and moves it between foreground and background. Launch fixes the
 * design resolution first, because the screen offset and seat tables are computed from the
 * resulting window size. It then registers the scene factories, runs the connection and dialog
 * hooks, and starts the login scene last, when what it may need is in place. A static pointer
 * holds the current application object, which create replaces and destroy clears.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <iterator>

#include "app/java/JavaCalls.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/TimeHelpers.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "engine/core/Log.h"
#include "net/link/NetLink.h"
#include "net/proto/ProtocolSettings.h"

namespace {

constexpr const char* kViewName = "ddz";
constexpr float kFrameInterval = 1.f / 60.f;
constexpr float kEffectsVolume = 1.0f;
constexpr float kMusicVolume = 0.6f;
constexpr const char* kWinCountDayKey = "WinCountTheDay";

// Strictly greater: frame 360 is still ignored, and at 60 frames a second the grace lasts about
// six seconds.
bool pastGraceFrames() { return eng::Director::getInstance()->getTotalFrames() > kLifecycleGraceFrames; }

// Background (false) or foreground (true), once past the grace frames.
void switchLifecycle(bool foreground) {
  if (!pastGraceFrames()) return;
  eng::log("GameApp: enter %s", foreground ? "foreground" : "background");
  eng::Director* director = eng::Director::getInstance();
  if (foreground) {
    director->resume();
    director->startAnimation();
  } else {
    director->pause();
    director->stopAnimation();
  }
  NetLink* link = NetLink::get();
  // Outside a table, or before a connection exists, there is no room delivery to switch.
  if (link != nullptr && link->isInTable()) link->setRoomMsg(foreground);
}

// A seat position: x from the screen offset, or the window's centre, or the
// fixed point (0, 0) of the seats that have no such widget.
struct Spot {
  enum Kind { kFromOffset, kCentred, kNone } kind;
  float x;
  float y;
};
// One-letter aliases keep the coordinate rows below readable as tables.
constexpr Spot::Kind X = Spot::kFromOffset;
constexpr Spot::Kind M = Spot::kCentred;
constexpr Spot::Kind N = Spot::kNone;

// The table and its spots share n, so a row with too few or too many spots does not compile.
template <size_t n>
void place(eng::Vec2 (&table)[n], const Spot (&spots)[n]) {
  // Uses g_winSize, which therefore has to be set before the tables are filled.
  const float centre = g_winSize.width * 0.5f;
  for (size_t i = 0; i < n; ++i) {
    const Spot& s = spots[i];
    // With a window 1624 wide the offset is 62, so an own head at 180 lands at x 242, while a
    // centred spot lands at 812.
    float x = s.kind == X ? g_offsetWinSizeX + s.x : s.kind == M ? centre : 0.f;
    table[i] = eng::Vec2(x, s.kind == N ? 0.f : s.y);
  }
}

void fillSeatPositions() {
  place(g_posHead3P, {{X, 180, 240}, {X, 1220, 535}, {X, 280, 535}});
  place(g_posHead4P, {{X, 180, 240}, {X, 1220, 530}, {X, 600, 620}, {X, 280, 530}});
  place(g_posSmallCard3P, {{N, 0, 0}, {X, 1100, 440}, {X, 400, 440}});
  place(g_posSmallCard4P, {{N, 0, 0}, {X, 1100, 440}, {X, 700, 620}, {X, 400, 440}});
  place(g_posCap3P, {{X, 105, 310}, {X, 1295, 605}, {X, 205, 605}});
  place(g_posCap4P, {{X, 105, 310}, {X, 1295, 600}, {X, 525, 690}, {X, 205, 600}});
  // Clock and tip tables have one entry more than there are seats. The extra last entry is the own
  // seat's second position: here the clock moves from the centre to x 420 plus the offset.
  place(g_posClock3P, {{M, 0, 465}, {X, 1100, 535}, {X, 400, 535}, {X, 420, 360}});
  place(g_posClock4P, {{M, 0, 395}, {X, 1100, 530}, {X, 770, 620}, {X, 400, 530}, {X, 420, 290}});
  place(g_posOutTip3P, {{M, 0, 350}, {X, 1134, 535}, {X, 366, 535}, {M, 0, 160}});
  place(g_posOutTip4P, {{M, 0, 280}, {X, 1134, 530}, {X, 726, 620}, {X, 366, 530}, {M, 0, 160}});
  const float heights3[] = {370, 535, 535};
  const float heights4[] = {300, 530, 620, 530};
  std::copy(std::begin(heights3), std::end(heights3), g_posOutCardHeight3P);
  std::copy(std::begin(heights4), std::end(heights4), g_posOutCardHeight4P);
}

}  // namespace

void initGameData() {
  g_channel_id = xGetGameChn();
  g_game_version = xGetGameVerCode();
  // Every frame header carries the version code, as its 32 bits.
  ProtocolSettings::current().clientVersion = static_cast<uint32_t>(g_game_version);
  // Must come before fillSeatPositions, which centres on this width.
  g_winSize = eng::Director::getInstance()->getWinSize();
  fillSeatPositions();
  // The whole date: the same day of another month is another day.
  const int today = getTheDate();
  // On a first run the stored value falls back to 0, which matches no date, so the counter is
  // zeroed then too. A second launch on the same day leaves the count alone.
  if (getDataFromLocal(kWinCountDayKey, 0) != today) {
    setDataToLocal(kWinCountDayKey, today);
    setDataToLocal(kLocalWinCountToday, 0);
  }
}

namespace {
GameApp* g_app = nullptr;
}  // namespace

GameApp* GameApp::create(LaunchHooks hooks) {
  // The new object is stored before the old one is released, so getInstance never hands out the
  // one being deleted.
  GameApp* previous = g_app;
  g_app = new GameApp(std::move(hooks));
  if (previous != nullptr) previous->release();
  return g_app;
}

GameApp* GameApp::getInstance() { return g_app; }

void GameApp::destroy() {
  GameApp* app = g_app;
  // Cleared before the release, so code running during destruction sees null and not a dying
  // object.
  g_app = nullptr;
  if (app != nullptr) app->release();
}

void adaptToWindow() {
  // The offset comes first because initGameData adds it to the seat positions. A window 1000 wide
  // gives -250, which shifts seats to the left.
  g_offsetWinSizeX = (eng::Director::getInstance()->getWinSize().width - kDesignWidth) * 0.5f;
  initGameData();
}

GameApp::GameApp(LaunchHooks hooks) : hooks_(std::move(hooks)) {}

bool GameApp::applicationDidFinishLaunching() {
  eng::Director* director = eng::Director::getInstance();
  // A view that already exists is kept, and only its resolution is set again.
  if (director->getOpenGLView() == nullptr) director->setOpenGLView(eng::GLView::create(kViewName));
  director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::FIXED_HEIGHT);
  director->setAnimationInterval(kFrameInterval);
  director->setDisplayStats(false);
  adaptToWindow();

  // The pump and the connection are built here, on the main thread, never
  // by a thread that hands work over.
  SceneManagerNode* scenes = SceneManagerNode::getInstance();
  // The names are lookup keys: the getScene call below, and any other request for a scene, must
  // spell them the same way.
  scenes->registerScene("LoginScene", hooks_.loginScene);
  scenes->registerScene("HallScene", hooks_.hallScene);
  scenes->registerScene("GameThreeScene", hooks_.threeTableScene);
  scenes->registerScene("GameFourScene", hooks_.fourTableScene);
  // Either hook may be left empty in LaunchHooks, and calling an empty std::function would throw.
  if (hooks_.createConnection) hooks_.createConnection();
  if (hooks_.installDialogs) hooks_.installDialogs();

  eng::AudioEngine::getInstance()->setEffectsVolume(kEffectsVolume);
  eng::AudioEngine::getInstance()->setBackgroundMusicVolume(kMusicVolume);

  eng::Scene* login = scenes->getScene("LoginScene");
  // Without a login scene the launch still reports success, with only the log line to show for it.
  if (login != nullptr) {
    director->runWithScene(login);
  } else {
    eng::log("GameApp: no login scene");
  }
  return true;
}

void GameApp::applicationDidEnterBackground() { switchLifecycle(false); }

void GameApp::applicationWillEnterForeground() { switchLifecycle(true); }
