/*
 * Runs the start-up screen: it draws the background and a bar, has the Java side log the player
 * in, and then replaces itself with the hall scene. init schedules delayLogin or intoHall,
 * depending on the network; delayLogin repeats until the Java call accepts, and the login event
 * then leads through onLoginCallBack to intoHall. The bar runs on its own tick count and does not
 * measure the login; finishBar fills it on both paths.
 */
#include "hall/LoginScene.h"

#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/frame/SceneManagerNode.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "screens/HallEvents.h"
#include "net/GameNetBean.h"

namespace {

constexpr float kTickInterval = 1.f / 60.f;
constexpr float kLoginDelay = 0.5f;
constexpr float kLoginRetry = 1.f;
constexpr float kIntoHallDelay = 0.1f;
constexpr int kLogEveryTicks = 10;
constexpr float kTipY = 170.f;
constexpr float kBarY = 140.f;
constexpr float kFullPercent = 100.f;

constexpr const char* kKeyProgress = "updateProgress";
constexpr const char* kKeyDelayLogin = "delayLogin";
constexpr const char* kKeyIntoHall = "intoHall";

}  // namespace

ParentScene* LoginScene::getInstance() { return buildScene<LoginScene>(); }

bool LoginScene::init() {
  g_isAtHall = 0;
  if (!ParentScene::init()) return false;
  const float centreX = g_winSize.width / 2;
  if (eng::Sprite* bg = eng::Sprite::create("loadScene/bg.jpg")) {
    bg->setPosition(centreX, g_winSize.height / 2);
    addChild(bg);
  }
  // This just schedules, half a second ahead, so the rest of the scene is built before delayLogin
  // or intoHall can run.
  login();
  if (eng::Sprite* tip = eng::Sprite::create("loadScene/loadingTip.png")) {
    tip->setPosition(centreX, kTipY);
    addChild(tip);
  }
  if (eng::Sprite* track = eng::Sprite::create("loadScene/progressBg.png")) {
    track->setPosition(centreX, kBarY);
    addChild(track);
  }
  progress_ = eng::ProgressTimer::create(eng::Sprite::create("loadScene/progress.png"));
  if (progress_ != nullptr) {
    progress_->setType(eng::ProgressTimer::Type::BAR);
    // The midpoint on the left edge and a change rate along x alone make the bar grow from left to
    // right.
    progress_->setMidpoint(eng::Vec2(0.f, 0.5f));
    progress_->setBarChangeRate(eng::Vec2(1.f, 0.f));
    progress_->setPosition(centreX, kBarY);
    progress_->setPercentage(0.f);
    addChild(progress_, 1);
  }
  ticks_ = 0;
  // The key lets finishBar stop this timer by name.
  schedule([this](float dt) { updateProgress(dt); }, kTickInterval, kKeyProgress);
  return true;
}

void LoginScene::onEnter() {
  ParentScene::onEnter();
  // A login starts afresh: what the screens it replaced sent on their way
  // out (a table's exit request) waits for no connection of the new login.
  GameNetBean::getInstance()->resetOfflineQueue();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void* object) { onLoginCallBack(object); }, kEventLoginCallBack);
  keyboard_ = eng::EventListenerKeyboard::create();
  keyboard_->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event* event) {
    onKeyReleased(key, event);
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard_, this);
}

void LoginScene::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventLoginCallBack);
  if (keyboard_ != nullptr) {
    // The listener is removed and the pointer cleared here, because onEnter creates and registers
    // a new one each time.
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(keyboard_);
    keyboard_ = nullptr;
  }
  ParentScene::onExit();
}

void LoginScene::login() {
  if (xIsNetworkOk()) {
    scheduleOnce([this](float dt) { delayLogin(dt); }, kLoginDelay, kKeyDelayLogin);
  } else {
    scheduleOnce([this](float dt) { intoHall(dt); }, kLoginDelay, kKeyIntoHall);
  }
}

void LoginScene::delayLogin(float) {
  eng::log("delayLogin");
  // A false result asks again one second later, with no limit on the number of tries. A true
  // result ends the asking; from there the login event carries the scene on.
  if (!call_java_interface_login_with_return(kJavaPlatformPay, "login")) {
    scheduleOnce([this](float dt) { delayLogin(dt); }, kLoginRetry, kKeyDelayLogin);
  }
}

void LoginScene::updateProgress(float) {
  // Counts one per tick and holds at 180, reached after about three seconds at 60 ticks a second.
  ticks_ = ticks_ + 1 > kHeldTicks ? kHeldTicks : ticks_ + 1;
  // Logged at every tenth tick, once per value: a held bar stays quiet.
  if (ticks_ % kLogEveryTicks == 0 && ticks_ != loggedTicks_) {
    loggedTicks_ = ticks_;
    eng::log("percent:%d:", ticks_);
  }
  // The cast comes first because both counts are int: 90 / 200 would be 0 in whole numbers, while
  // here tick 90 gives 45 %.
  if (progress_ != nullptr) progress_->setPercentage(static_cast<float>(ticks_) / kBarTicks * kFullPercent);
}

void LoginScene::finishBar() {
  if (progress_ != nullptr) progress_->setPercentage(kFullPercent);
  // With the timer still running, the next tick would pull the full bar back to 90 % or less.
  unschedule(kKeyProgress);
}

void LoginScene::onLoginCallBack(void*) {
  eng::log("login success 222222222222");
  finishBar();
  // The login is done: a retry still waiting would ask for it again.
  unschedule(kKeyDelayLogin);
  scheduleOnce([this](float dt) { intoHall(dt); }, kIntoHallDelay, kKeyIntoHall);
}

void LoginScene::intoHall(float) {
  finishBar();
  eng::Scene* hall = SceneManagerNode::getInstance()->getScene("HallScene");
  // Without a hall the login scene stays on screen with its bar full.
  if (hall == nullptr) {
    eng::log("LoginScene: no hall scene");
    return;
  }
  eng::Director::getInstance()->replaceScene(hall);
}

void LoginScene::onKeyReleased(eng::EventKeyboard::KeyCode key, eng::Event*) {
  if (static_cast<int>(key) != kKeyBack) return;
  eng::Director::getInstance()->end();
  call_java_interface(kJavaMainActivity, "back");
}
