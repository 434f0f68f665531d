#include "tools/host/HostJob.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/AppGlobals.h"
#include "app/GameApp.h"
#include "app/JNIHelper.h"
#include "app/OEntries.h"
#include "client/ClientLaunch.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "platform/JavaStandIn.h"
#include "tools/fakeserver/TableServer.h"
#include "tools/fakeserver/driver/RoundDriver.h"
#include "tools/host/HostOptions.h"
#include "tools/driver/Frames.h"
#include "tools/driver/ScreenReader.h"

namespace {

constexpr float kFrameHeight = 750.f;
constexpr int kFramesPerSecond = 60;
// A server step waits at most this long for socket activity.
constexpr int kServerWaitMs = 1;
constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kHallPing = "m77";
constexpr const char* kHallPingAnswer = "HallPingResp";
constexpr int64_t kHostUserId = 10001;
constexpr int64_t kHostBeans = 20000;
// Notifications the probe reports, with what they mean to a reader.
struct Watched {
  const char* name;
  const char* meaning;
};
constexpr Watched kWatched[] = {
    {kHallPingAnswer, "server answer: hall ping answered"},
    {"GameInfoNotify", "server notice: game info"},
    {"event_network_error", "the connection was lost, refused or timed out"},
    {"EVENT_CLOSE_LOADING_LAYER", "the screens are told to close their loading cover"},
    {"kEventReconnect", "a request waits for a connection: the screens are asked to reconnect"},
};
// Requests by their wire name, for the report.
const std::map<std::string, std::string> kRequestMeanings = {
    {kHallPing, "hall ping"},         {"m74", "game settings"},  {"c73", "prop list"},
    {"c91", "pay times"},             {"c70", "task list"},      {"c108", "daily gifts"},
    {"c72", "quick start"},           {"EnterRoomReq", "enter room"}, {"PingReq", "table ping"},
};

std::string requestName(const std::string& wire) {
  auto it = kRequestMeanings.find(wire);
  return it == kRequestMeanings.end() ? wire : it->second + " (" + wire + ")";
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
  // The platform login: the player's profile, the verified flag, then the
  // callback, each handed over as the Java part's threads do.
  java.setHandler("com/velnor/ddz/launch/PlatformPay", "login", "()V", [](const plat::JavaArgs&) {
    JavaUserInfo profile;
    profile.userId = kHostUserId;
    profile.nickname = "headless";
    profile.sex = 1;
    profile.beans = kHostBeans;
    JNIHelper::setUserInfo(profile);
    JNIHelper::seIstVerifyLogin(1);
    JNIHelper::onLoginCallBack();
    return plat::JavaReply();
  });
}

const char* stateName(int state) {
  switch (state) {
    case NetBean::kIdle: return "idle";
    case NetBean::kConnecting: return "connecting";
    case NetBean::kConnected: return "connected";
    case NetBean::kTimedOut: return "timed out";
    case NetBean::kConnectError: return "connect error";
    case NetBean::kClosed: return "closed";
    default: return "unknown";
  }
}

// Drops the runs of '+' and '-' the library puts before its message lines.
std::string compactLog(const std::string& line) {
  size_t start = line.find_first_not_of("+-");
  return start == std::string::npos ? line : line.substr(start);
}

bool loadScenario(const std::string& path, fake::TableServer& server, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json scenario = nlohmann::json::parse(text, nullptr, false);
  if (scenario.is_discarded()) {
    error = path + " is not JSON";
    return false;
  }
  return server.load(scenario, &error);
}

// The time of a frame; in fast mode it is virtual and says so.
std::string timeStamp(int frame, bool realTime) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "[%5.2f s%s] ", frame / static_cast<double>(kFramesPerSecond),
                realTime ? "" : " virtual");
  return buffer;
}

}  // namespace

int runHostJob(const HostOptions& options, const HostPrint& print) {
  if (!(options.seconds >= kMinSeconds && options.seconds <= kMaxSeconds) ||
      !(options.width >= kMinWidth && options.width <= kMaxWidth)) {
    print("host: seconds or width out of range");
    return 1;
  }
  fake::TableServer server;
  std::string error;
  std::string scenario = options.scenario.empty() ? std::string(DDZ_HOST_SCENARIO) : options.scenario;
  if (!loadScenario(scenario, server, error)) {
    print("fake server: " + error);
    return 1;
  }
  if (!server.listen(0)) {
    print("fake server: cannot listen on " + std::string(kLoopback));
    return 1;
  }
  const int port = server.port();
  print("fake game server listening on " + std::string(kLoopback) + ":" + std::to_string(port) +
        " (scenario " + scenario + ")");
  print(options.realTime ? "times: real seconds, 60 frames each"
                         : "times: virtual seconds of 60 frames each; the frames run as fast as the machine allows");

  int frame = 0;
  auto at = [&] { return timeStamp(frame, options.realTime); };
  eng::LogSink previousSink;
  if (options.showLog) {
    previousSink = eng::setLogSink([&](const std::string& line) { print(at() + "library log: " + compactLog(line)); });
  } else {
    previousSink = eng::setLogSink([](const std::string&) {});
  }
  installJavaPart();

  eng::Director* director = eng::Director::getInstance();
  eng::GLView* view = eng::GLView::create("ddz");
  view->setFrameSize(options.width, kFrameHeight);
  director->setOpenGLView(view);
  // Fast mode: the library's milliseconds follow the frames, not the machine.
  std::unique_ptr<drv::VirtualTime> virtualTime;
  if (!options.realTime) virtualTime = std::make_unique<drv::VirtualTime>();

  startClientApp();
  char window[160];
  std::snprintf(window, sizeof window,
                "window %.0f x %.0f points; the screens, 1500 points wide, start %.1f points from its left edge",
                director->getWinSize().width, director->getWinSize().height, static_cast<double>(g_offsetWinSizeX));
  print(window);

  // The Java part hands the entry over from its own thread; it lands on the
  // main thread's next frame.
  JNIHelper::setEntries(port, kLoopback, kLoopback, kLoopback, false, "");

  int observer = 0;
  std::map<std::string, int> received;
  eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
  for (const Watched& watched : kWatched) {
    std::string key = watched.name;
    std::string meaning = watched.meaning;
    centre.addObserver(
        &observer,
        [&, key, meaning](void*) {
          ++received[key];
          print(at() + meaning + " (" + key + ")");
        },
        key);
  }

  GameNetBean* connection = GameNetBean::getInstance();
  bool entriesShown = false;
  bool pingSent = false;
  int shownState = connection->state();
  print("connection: " + std::string(stateName(shownState)));

  const int frames = static_cast<int>(options.seconds * kFramesPerSecond);
  drv::ScreenState shown;
  bool first = true;
  const auto started = std::chrono::steady_clock::now();
  fake::RoundDriver driver(server, nullptr, 1.f / kFramesPerSecond, kServerWaitMs);
  for (frame = 1; frame <= frames && !director->isEnded(); ++frame) {
    if (options.realTime) {
      // The server's wait paces the loop: each frame starts on its 1/60 s.
      const auto due = started + std::chrono::microseconds(int64_t{1000000} * (frame - 1) / kFramesPerSecond);
      do {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
        server.step(static_cast<int>(std::max<int64_t>(0, left.count())));
      } while (std::chrono::steady_clock::now() < due);
      director->mainLoop(1.f / kFramesPerSecond);
    } else {
      driver.frame();
    }

    OEntries* entries = OEntries::instance();
    if (!entriesShown && entries->getEntryPort() == port) {
      entriesShown = true;
      print(at() + "server entry handed over: port " + std::to_string(entries->getEntryPort()) +
            ", chosen address " + entries->getBestEntryIp());
    }
    if (connection->state() != shownState) {
      shownState = connection->state();
      print(at() + "connection: " + stateName(shownState));
    }
    if (!pingSent && connection->isConnected()) {
      pingSent = true;
      print(at() + "request sent: " + requestName(kHallPing));
      SocketSend::instance().exeHallPing();
    }

    drv::ScreenState now = drv::readScreen();
    if (first || now != shown) {
      print(at() + drv::describe(now));
      shown = now;
      first = false;
    }
  }

  std::string seen;
  for (const fake::Request& request : server.requests()) {
    seen += (seen.empty() ? "" : ", ") + requestName(request.name);
  }
  print("the fake server received: " + (seen.empty() ? std::string("nothing") : seen));
  bool answered = received[kHallPingAnswer] > 0;
  char ran[64];
  std::snprintf(ran, sizeof ran, "%d frames (%.2f s%s)", frames, frames / static_cast<double>(kFramesPerSecond),
                options.realTime ? "" : " virtual");
  print("done after " + std::string(ran) + ": screen " + shown.scene + ", hall ping " +
        (answered ? "answered" : "NOT answered"));

  centre.removeAllObservers(&observer);
  connection->close();
  server.stopListening();
  GameApp::destroy();
  eng::setLogSink(previousSink);
  return answered && shown.scene != "(none)" ? 0 : 1;
}
