/*
 * Sets up and tears down one client session inside the host process. The Java handlers and the
 * table server are prepared first, then the client starts and is given the server's address, and
 * at the end the reset hooks clear it for another session. The handlers have to be in place before
 * the client calls them.
 */
#include "tools/host/HostStart.h"

#include "app/java/JNIHelper.h"
#include "client/ClientLaunch.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/core/ResetHooks.h"
#include "platform/JavaStandIn.h"
#include "tools/fakeserver/HallResponder.h"
#include "tools/fakeserver/TableServer.h"

namespace {

constexpr int64_t kHostUserId = 10001;

}  // namespace

void installHostJavaPart(int64_t beans) {
  // Each handler is keyed by class, method and JNI signature, and its reply has to fit the
  // signature's return type: "()I" an int, "()Z" a bool.
  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
  const char* activity = "com/velnor/ddz/activity/MainActivity";
  java.setHandler(activity, "getGameChn", "()Ljava/lang/String;",
                  [](const plat::JavaArgs&) { return plat::JavaReply(std::string("headless")); });
  java.setHandler(activity, "getGameVerCode", "()I", [](const plat::JavaArgs&) { return plat::JavaReply(1); });
  java.setHandler(activity, "isNetWorkOK", "()Z", [](const plat::JavaArgs&) { return plat::JavaReply(true); });
  java.setHandler(activity, "getNetworkProvider", "()I", [](const plat::JavaArgs&) { return plat::JavaReply(0); });
  // The platform login: the player's profile, the verified flag, then the
  // callback, each handed over as the Java part's threads do.
  java.setHandler("com/velnor/ddz/launch/PlatformPay", "login", "()V", [beans](const plat::JavaArgs&) {
    // beans is captured by value because this runs after installHostJavaPart has returned. The
    // callback goes last, so the profile and the flag are already set when it arrives.
    JavaUserInfo profile;
    profile.userId = kHostUserId;
    profile.nickname = "headless";
    profile.sex = 1;
    profile.beans = beans;
    JNIHelper::setUserInfo(profile);
    JNIHelper::seIstVerifyLogin(1);
    JNIHelper::onLoginCallBack();
    return plat::JavaReply();
  });
}

void serveHostTables(fake::TableServer& server, fake::HallResponder& hall, const HostOptions& options) {
  // The hall and the tables share one server, so this switch and the two set to false below keep a
  // request from being answered twice.
  hall.seat = false;
  hall.install(server);
  server.guardRooms(hall);
  fake::TableServerConfig config;
  config.seed = options.seed;
  config.rooms = fake::TableServer::roomsOf(hall);
  config.quickStart = false;
  config.answerEnterRoom = false;
  // Has to equal the beans given to installHostJavaPart, or the tables and the login disagree.
  config.clientBeans = options.beans;
  config.dealDelayMs = options.dealDelayMs;
  config.botDelayMs = options.botDelayMs;
  server.setConfig(config);
}

void startHostClient(const HostOptions& options, const std::string& address, int port) {
  eng::Director* director = eng::Director::getInstance();
  eng::GLView* view = eng::GLView::create("ddz");
  // The view gets its size and goes to the director before startClientApp, so the start finds it
  // ready.
  view->setFrameSize(options.width, kHostFrameHeight);
  director->setOpenGLView(view);
  startClientApp();
  // The Java part hands the entry over from its own thread.
  JNIHelper::setEntries(port, address, address, address, false, "");
}

void stopHostClient() {
  eng::runResetHooks();
}
