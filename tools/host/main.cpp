// Headless host: plays the engine's platform entry. It installs the Java
// part's stand-in, creates the application object with the program's scenes,
// sets the window's frame size, runs the frame loop on virtual time and
// prints what the screens show whenever it changes.
//
//   ddz_host [--width W] [--seconds S]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/AppGlobals.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/core/Log.h"
#include "hall/HallScene.h"
#include "hall/LoginScene.h"
#include "net/GameNetBean.h"
#include "platform/JavaStandIn.h"
#include "table/scenes/GameFourScene.h"
#include "table/scenes/GameThreeScene.h"
#include "tools/host/ScreenReport.h"

namespace {

constexpr float kFrameHeight = 750.f;
constexpr float kDefaultWidth = 1500.f;
constexpr float kDefaultSeconds = 3.f;
constexpr int kFramesPerSecond = 60;

struct Options {
  float width = kDefaultWidth;
  float seconds = kDefaultSeconds;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--width") == 0 && hasValue) {
      options.width = std::strtof(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
      options.seconds = std::strtof(argv[++i], nullptr);
    } else {
      std::fprintf(stderr, "usage: ddz_host [--width W] [--seconds S]\n");
      return false;
    }
  }
  if (options.width < 1.f || options.seconds < 0.f) {
    std::fprintf(stderr, "ddz_host: width must be positive and seconds not negative\n");
    return false;
  }
  return true;
}

// The Java part as a device would answer the launch's questions.
void installJavaPart() {
  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
  const char* activity = "com/velnor/ddz/activity/MainActivity";
  java.setHandler(activity, "getGameChn", "()Ljava/lang/String;",
                  [](const plat::JavaArgs&) { return plat::JavaReply(std::string("headless")); });
  java.setHandler(activity, "getGameVerCode", "()I", [](const plat::JavaArgs&) { return plat::JavaReply(1); });
  java.setHandler(activity, "isNetWorkOK", "()Z", [](const plat::JavaArgs&) { return plat::JavaReply(true); });
  java.setHandler(activity, "getNetworkProvider", "()I", [](const plat::JavaArgs&) { return plat::JavaReply(0); });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) return 2;
  eng::setLogSink([](const std::string& line) { std::printf("log: %s\n", line.c_str()); });
  installJavaPart();
  eng::log("main: library start");

  eng::Director* director = eng::Director::getInstance();
  eng::GLView* view = eng::GLView::create("ddz");
  view->setFrameSize(options.width, kFrameHeight);
  director->setOpenGLView(view);

  LaunchHooks hooks;
  hooks.loginScene = LoginScene::getInstance;
  hooks.hallScene = HallScene::getInstance;
  hooks.threeTableScene = GameThreeScene::getInstance;
  hooks.fourTableScene = GameFourScene::getInstance;
  hooks.createConnection = [] { GameNetBean::getInstance(); };
  auto* app = new GameApp(hooks);
  app->applicationDidFinishLaunching();
  std::printf("window %.0f x %.0f, offset x %.1f\n", director->getWinSize().width, director->getWinSize().height,
              static_cast<double>(g_offsetWinSizeX));

  const int frames = static_cast<int>(options.seconds * kFramesPerSecond);
  ScreenState shown;
  bool first = true;
  for (int frame = 1; frame <= frames && !director->isEnded(); ++frame) {
    director->mainLoop(1.f / kFramesPerSecond);
    ScreenState now = readScreen();
    if (first || now != shown) {
      std::printf("[%6.2fs] %s\n", frame / static_cast<double>(kFramesPerSecond), describe(now).c_str());
      shown = now;
      first = false;
    }
  }
  std::printf("ran %d frames; running scene %s\n", frames, shown.scene.c_str());
  app->release();
  return shown.scene == "(none)" ? 1 : 0;
}
