/*
 * Keeps the hall's server link alive with two loops run as tagged actions on timers_. The
 * heartbeat pings at intervals and checks later whether an answer set heartBeatAnswered_. A
 * missing answer, a reconnect event or a network change stops it and starts the reconnect loop,
 * which connects, waits and checks. Once the link is up, checkIfConnected ends that loop and
 * starts the heartbeat again, so the two take turns.
 */
#include "hall/HallConnection.h"

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/java/OEntries.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Node.h"
#include "engine/core/Log.h"
#include "screens/HallEvents.h"
#include "hall/HallAnswers.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"

namespace {

constexpr const char* kBadNetworkToast = "哎呀，网络没连上哦，玩命为您连接中…";
constexpr const char* kNetworkLostToast = "网络已断开，请检查网络";
// NetStatus of "EVENT_NETWORK_CHANGE": the device has no network.
constexpr long kNetStatusDisconnected = 3;
constexpr int kHighestPort = 65535;

// During the first frames the background and foreground events leave the link and its timers alone
// and only switch the music.
bool pastLifecycleFrames() {
  return eng::Director::getInstance()->getTotalFrames() > HallConnection::kLifecycleFrames;
}

}  // namespace

void HallConnection::connectServer() {
  // Without a user id nothing is connected, but a running reconnect loop asks again at its next
  // round.
  if (UserData::getInstance()->userId == 0) return;
  GameNetBean* connection = GameNetBean::getInstance();
  if (connection->isConnected()) return;
  // A connect under way is left to finish or to time out: restarting it
  // would never let a slow link come up.
  if (connection->state() == NetBean::kConnecting) return;
  OEntries* entries = OEntries::instance();
  const int port = entries->getEntryPort();
  const std::string ip = entries->getBestEntryIp();
  // The range is checked while port is still an int; cast to unsigned short first, 65536 would
  // turn into 0.
  if (port <= 0 || port > kHighestPort || ip.empty()) {
    eng::log("HallScene: no server entry to connect to");
    return;
  }
  // Not closed first: requests waiting for the link stay queued.
  connection->setAddress(ip.c_str(), static_cast<unsigned short>(port));
  // The outcome is not read here; checkIfConnected looks at it after kReconnectSeconds.
  connection->connect();
}

// --- heartbeat -----------------------------------------------------------------

void HallConnection::startHeartBeat() {
  // The tag keeps a second call from adding a second beat. The delay comes first in the sequence,
  // so the first ping goes out kHeartBeatSeconds after the start.
  if (timers_.getActionByTag(kActionHeartBeat) != nullptr) return;
  eng::Action* beat = eng::RepeatForever::create(eng::Sequence::create(
      eng::DelayTime::create(kHeartBeatSeconds), eng::CallFunc::create([this] { sendHeartBeatPacket(); })));
  beat->setTag(kActionHeartBeat);
  timers_.runAction(beat);
}

void HallConnection::stopHeartBeat() { timers_.stopActionByTag(kActionHeartBeat); }

void HallConnection::sendHeartBeatPacket() {
  // Cleared before the ping, so an answer to an earlier one does not count for this round.
  heartBeatAnswered_ = false;
  SocketSend::instance().exeHallPing();
  startHeartBeatTimer();
}

void HallConnection::startHeartBeatTimer() {
  timers_.runAction(eng::Sequence::create(eng::DelayTime::create(kHeartBeatAnswerSeconds),
                                  eng::CallFunc::create([this] { checkHeartBeat(); })));
}

void HallConnection::onReceiveHeartBeat(void* object) {
  if (isHallAnswer(object, "HallPingResp")) heartBeatAnswered_ = true;
}

void HallConnection::checkHeartBeat() {
  if (!heartBeatAnswered_) showBadNetWorkTip();
}

// --- reconnect loop --------------------------------------------------------------

void HallConnection::showBadNetWorkTip() {
  showToast(kBadNetworkToast, kHallToastSeconds);
  stopHeartBeat();
  // startReconnectTimer does nothing while a check is pending, so the old one is dropped first to
  // get a new connect attempt and a full wait.
  stopReconnectTimer();
  startReconnectTimer();
}

void HallConnection::startReconnectTimer() {
  if (timers_.getActionByTag(kActionReconnect) != nullptr) return;
  connectServer();
  eng::Action* check = eng::Sequence::create(eng::DelayTime::create(kReconnectSeconds),
                                             eng::CallFunc::create([this] { checkIfConnected(); }));
  check->setTag(kActionReconnect);
  timers_.runAction(check);
}

void HallConnection::stopReconnectTimer() { timers_.stopActionByTag(kActionReconnect); }

void HallConnection::checkIfConnected() {
  if (GameNetBean::getInstance()->isConnected()) {
    // An answer check from an earlier ping has no tag and may still be waiting; set to true, the
    // flag keeps it from reporting a bad network on the new link.
    heartBeatAnswered_ = true;
    stopReconnectTimer();
    startHeartBeat();
    return;
  }
  heartBeatAnswered_ = false;
  stopHeartBeat();
  // The check that led here may still be registered under its tag, and startReconnectTimer would
  // then return early and end the loop.
  stopReconnectTimer();
  startReconnectTimer();
}

// --- events ----------------------------------------------------------------------

void HallConnection::onReceiveReconnect(void*) { showBadNetWorkTip(); }

void HallConnection::onNetworkChanged(void* object) {
  stopHeartBeat();
  stopReconnectTimer();
  // With no network the loop stays stopped; a later network change or a return to the foreground
  // starts it again.
  if (sceneMsgDataInt(object) == kNetStatusDisconnected) {
    showToast(kNetworkLostToast, kHallToastSeconds);
    return;
  }
  // Also right for a link that is still up: connectServer returns at once, and checkIfConnected
  // later restarts the heartbeat stopped above.
  startReconnectTimer();
}

void HallConnection::onEnterBackground(void*) {
  if (pastLifecycleFrames()) {
    stopHeartBeat();
    stopReconnectTimer();
    // Within kAdKeepsConnectionMs of g_adTime the link stays open in the background; otherwise it
    // is closed, and onEnterForeground connects again.
    if (GetCurrTime_Ms() - g_adTime >= kAdKeepsConnectionMs) GameNetBean::getInstance()->close();
  }
  MusicController::getInstance()->stopBackgroundMusic();
}

void HallConnection::onEnterForeground(void*) {
  if (pastLifecycleFrames()) {
    stopHeartBeat();
    stopReconnectTimer();
    startReconnectTimer();
  }
  MusicController::getInstance()->playBackgroundMusic(true);
}
