/*
 * Runs the real client start-up against a fake server in the same process, on virtual time. SetUp
 * prepares the Java answers, the dialog recorder and the listening server; launch then starts the
 * app and hands it the server's port, so it has to come after SetUp. From there the client and the
 * server move only through runFrames, on which run, runUntil and reachHall are built. The
 * remaining helpers read the outcome from the scene, the Java calls and the audio log.
 */
#include "tests/hall/HallFixture.h"

#include <algorithm>

#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/java/JNIHelper.h"
#include "app/java/JavaCalls.h"
#include "app/frame/ParentScene.h"
#include "client/ClientLaunch.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/ui/Texture.h"
#include "hall/HallDialogs.h"
#include "hall/HallScene.h"
#include "table/scenes/TableDialogs.h"
#include "net/GameNetBean.h"
#include "platform/JavaStandIn.h"
#include "tests/support/UiTest.h"

namespace hall_test {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kLoopback = "127.0.0.1";
}  // namespace

void HallFixture::SetUp() {
  EngineTest::SetUp();
  eng::test::resetUi();
  time_ = std::make_unique<drv::VirtualTime>();
  // The connection is there from the start, as in the client.
  GameNetBean::getInstance();

  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
  // The handlers read the fixture's fields when called, so a test can change networkOk or the
  // login answers after SetUp.
  java.setHandler(kJavaMainActivity, "isNetWorkOK", "()Z",
                  [this](const plat::JavaArgs&) { return plat::JavaReply(networkOk); });
  java.setHandler(kJavaPlatformPay, "login", "()V", [this](const plat::JavaArgs&) {
    // The login is answered inside the call itself: profile and verify flag are set before the
    // callback announces them. With javaAnswersLogin false the client gets no callback.
    if (javaAnswersLogin) {
      JavaUserInfo profile;
      profile.userId = kUserId;
      profile.nickname = "player";
      profile.sex = 1;
      profile.beans = loginBeans;
      JNIHelper::setUserInfo(profile);
      JNIHelper::seIstVerifyLogin(loginVerified ? 1 : 0);
      JNIHelper::onLoginCallBack();
    }
    return plat::JavaReply();
  });
  dialogs.recordAll();
  // Only stored here and run by launch, so a test can replace or clear it beforehand.
  realDialogs = [] {
    installHallDialogs();
    installTableDialogs();
  };
  ASSERT_TRUE(server.listen());
  responder.install(server);
}

void HallFixture::TearDown() {
  // The client lets go of its connection and screens before the server stops.
  eng::test::resetEngine();
  server.stopListening();
  time_.reset();
  EngineTest::TearDown();
}

void HallFixture::launch() {
  startClientApp();
  // Dialogs of the folders realDialogs does not install (the store's, the
  // reward display) are recorded, not shown, and so are the table's dialogs
  // the hall opens.
  dialogs.recordAll();
  // Order matters: the real dialogs replace the recorders set just above, and the three records
  // below then take their dialogs back.
  if (realDialogs) realDialogs();
  dialogs.record(DialogLoader::addBeanTooMuchLayer);
  dialogs.record(DialogLoader::addBeanTooMuchLayer_1);
  dialogs.record(DialogLoader::addBankruptSubsidyLayer);
  // An entryPort of 0 means the fake server; a test sets another port to send the client
  // elsewhere.
  JNIHelper::setEntries(entryPort != 0 ? entryPort : server.port(), kLoopback, kLoopback, kLoopback, false, "");
}

int HallFixture::runFrames(int frames) {
  eng::Director* director = eng::Director::getInstance();
  for (int i = 0; i < frames; ++i) {
    // The server steps first, so what the client sends in one frame is handled in the next round
    // at the earliest.
    server.step(0);
    director->mainLoop(kFrame);
  }
  return frames;
}

void HallFixture::run(float seconds) { runFrames(drv::framesFor(seconds)); }

bool HallFixture::runUntil(const std::function<bool()>& cond, float seconds) {
  return drv::runUntil(cond, drv::framesFor(seconds), [this] { runFrames(1); });
}

void HallFixture::reachHall() {
  launch();
  ASSERT_TRUE(runUntil([this] { return hall() != nullptr; }, 2.f));
  // c108 is the last of the hall's start-up requests; the extra 0.2 s lets the answers arrive.
  ASSERT_TRUE(runUntil([this] { return server.count("c108") == 1; }, 2.f));
  run(0.2f);
}

// Null while another scene runs, which lets tests wait on it.
HallScene* HallFixture::hall() const {
  return dynamic_cast<HallScene*>(eng::Director::getInstance()->getRunningScene());
}

std::string HallFixture::runningSceneName() const {
  auto* scene = dynamic_cast<ParentScene*>(eng::Director::getInstance()->getRunningScene());
  return scene != nullptr ? scene->getSceneName() : std::string();
}

size_t HallFixture::javaCalls(const std::string& method) const {
  return plat::JavaStandIn::getInstance().callsTo(method).size();
}

bool HallFixture::dialogShown(int id) const { return DialogManager::instance()->isShowing(id); }

void HallFixture::addVoices(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    for (const char* who : {"voice_boy_", "voice_girl_"}) {
      eng::FileUtils::getInstance()->addVirtualFile(std::string("audio/effect/") + who + name, "x");
    }
  }
}

size_t HallFixture::effects(const std::string& file) const {
  const auto& calls = eng::AudioEngine::getInstance()->getCalls();
  return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const eng::AudioEngine::Call& c) {
    // Matches by ending: "win.mp3" fits "audio/effect/win.mp3", compared from 20 - 7 = 13. The
    // size check comes first because the unsigned subtraction would wrap for a shorter name.
    return c.op == "playEffect" && c.file.size() >= file.size() &&
           c.file.compare(c.file.size() - file.size(), file.size(), file) == 0;
  }));
}

}  // namespace hall_test
