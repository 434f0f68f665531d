// The table's side of the game connection: heartbeat, watchdog, reconnect,
// the app's background and foreground, and the way back to the hall.
#include "app/AdKinds.h"
#include "app/AppGlobals.h"
#include "app/DialogLoader.h"
#include "app/DialogManager.h"
#include "app/MusicController.h"
#include "app/OEntries.h"
#include "app/SceneManagerNode.h"
#include "net/link/SceneMessages.h"
#include "app/TextHelpers.h"
#include "app/TimeHelpers.h"
#include "app/Toast.h"
#include "app/UserData.h"
#include "app/AdAllowance.h"
#include "app/JavaCalls.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "net/DataXCmdObject.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/proto/HallRecords.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/TableRecords.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/TableEvents.h"

#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

constexpr const char* kReconnectedToast = "重连成功，请继续游戏！";
constexpr const char* kGiveUpToast = "网络重连失败，3秒后将退出游戏!";
constexpr const char* kReconnectingToast = "您的网络已断开，我们正在尝试第%d次重连…";
constexpr float kReconnectingToastSeconds = 5.f;
constexpr const char* kGameEndedToast = "上一局游戏已经结束，即将为您返回大厅";
constexpr const char* kInGameToast = "您还在游戏中哦，不可以退出房间哦~";
constexpr int kHighestPort = 65535;
// The place query's room id when the player sits in no running game.
constexpr int32_t kNoRunningGame = -1;
// The offer's aux value that spares the subsidy on leaving.
constexpr int32_t kNoSubsidyOnLeave = 1;

// NetStatus of scene message 10700.
enum NetStatus : long { kNetNone = 0, kNetWifi = 1, kNetMobile = 2, kNetLost = 3 };

}  // namespace

void BaseGameScene::sendHeartBeat(float) {
  SocketSend::instance().exeGamePing(g_game_id, UserData::getInstance()->roomId);
}

void BaseGameScene::timeOutReconnect(float) {
  if (isRoundOver()) return;
  --m_watchdogTicks;
  if (m_watchdogTicks <= 0) {
    reconnectHandler();
    beginReconnect();
  }
}

void BaseGameScene::reconnectHandler() {
  m_watchdogTicks = kWatchdogRetryTicks;
  if (m_viewManager) {
    m_viewManager->clearCardOperationControls();
    m_viewManager->hideClock();
  }
  m_bNetLost = true;
  ++m_reconnectTimes;
  if (m_reconnectTimes > kMaxReconnects) {
    showToast(kGiveUpToast, kTableToastSeconds);
    scheduleBackToHall(kBackToHallSeconds);
    return;
  }
  showToast(format(kReconnectingToast, static_cast<int>(m_reconnectTimes)), kReconnectingToastSeconds);
}

void BaseGameScene::netErrorMsg(void*) { reconnectHandler(); }

void BaseGameScene::onReceiveReconnect(void*) { beginReconnect(); }

void BaseGameScene::beginReconnect() {
  // Leaving has started (a kick, a failed table, given up): the hall takes over.
  if (leaving_) return;
  GameNetBean* connection = GameNetBean::getInstance();
  // A connect under way is left to finish or to time out: starting it again
  // would never let a slow link come up.
  if (connection->state() == NetBean::kConnecting) return;
  m_watchdogTicks = kWatchdogRetryTicks;
  m_actionNum = 0;
  connection->close();
  startReceiveRoomMsg(0.f);
  OEntries* entries = OEntries::instance();
  const int port = entries->getEntryPort();
  const std::string ip = entries->getBestEntryIp();
  if (m_viewManager) m_viewManager->clearCardOperationControls();
  if (port <= 0 || port > kHighestPort || ip.empty()) {
    eng::log("BaseGameScene: no server entry to reconnect to");
    return;
  }
  connection->setAddress(ip.c_str(), static_cast<unsigned short>(port));
  if (connection->connect() < 0) return;
  if (m_gameState == GameStatus::GameOver) return;
  int64_t self = m_playerManager ? m_playerManager->getUserInfo(0).userId : 0;
  // Not seated yet: the logged-in player.
  if (self == 0) self = UserData::getInstance()->userId;
  SocketSend::instance().getUserInfo(g_game_id, self);
  SocketSend::instance().queryPlaceInfoReq(self);
}

void BaseGameScene::onReceiveOfflineReconnect(void* object) {
  IDataX* record = commandRecord(object, "s96");
  if (record == nullptr) return;
  OMsgQueryPlaceInfoResp place;
  place.decode(record);
  if (place.result != 0) return;
  if (place.roomId == kNoRunningGame) {
    showToast(kGameEndedToast, kTableToastSeconds);
    scheduleBackToHall(kGameEndedBackSeconds);
    return;
  }
  SocketSend::instance().exeReconnectGame(g_game_id, place.roomId);
}

void BaseGameScene::onReceiveReturnHall(void* object) {
  auto* answer = static_cast<DataXCmdObject*>(object);
  if (answer == nullptr || answer->m_dataXCmd.get_cmd_name() != "ReplayReq") return;
  showToast(kGameEndedToast, kTableToastSeconds);
  scheduleBackToHall(kBackToHallSeconds);
}

void BaseGameScene::onNetworkChange(long status) {
  switch (status) {
    case kNetWifi:
    case kNetMobile:
      if (m_bNetLost) {
        beginReconnect();
        m_bNetLost = false;
      }
      break;
    case kNetLost: m_bNetLost = true; break;
    default: break;
  }
}

void BaseGameScene::onEnterBackground() {
  if (m_gameState != GameStatus::GameOver) {
    if (GetCurrTime_Ms() - g_adTime >= kAdKeepsConnectionMs) GameNetBean::getInstance()->close();
    setGameState(GameStatus::Idle);
    if (m_viewManager) {
      m_viewManager->clearCardOperationControls();
      m_viewManager->hideClock();
    }
  }
  MusicController::getInstance()->stopBackgroundMusic();
}

void BaseGameScene::onEnterForeground() {
  if (m_gameState != GameStatus::GameOver) beginReconnect();
  MusicController::getInstance()->playBackgroundMusic(true);
}

void BaseGameScene::scheduleBackToHall(float seconds) {
  leaving_ = true;
  if (isScheduled(kKeyBackToHall)) return;
  scheduleOnce([this](float dt) { delayBackToHall(dt); }, seconds, kKeyBackToHall);
}

void BaseGameScene::delayBackToHall(float) { exitGameHandler(false); }

void BaseGameScene::reportReconnected() {
  if (m_reconnectTimes <= 0) return;
  showToast(kReconnectedToast, kTableToastSeconds);
  m_reconnectTimes = 0;
}

void BaseGameScene::onGameActionResp(const IDataX* record) {
  int32_t result = 0;
  if (record != nullptr) record->GetInt(record_keys::kResult, result);
  if (result == 0 || isRoundOver() || !m_ownActionPending) return;
  m_ownActionPending = false;
  // A play sent after the turn had passed on a slow link, say.
  if (m_snapshotAsked) {
    eng::log("BaseGameScene: action refused (%d) again this turn, waiting for the server", result);
    return;
  }
  m_snapshotAsked = true;
  eng::log("BaseGameScene: action refused (%d), asking for the round's snapshot", result);
  SocketSend::instance().exeReconnectGame(g_game_id, UserData::getInstance()->roomId);
}

void BaseGameScene::listenForBackKey() {
  m_keyboardListener = eng::EventListenerKeyboard::create();
  m_keyboardListener->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event* event) {
    onKeyReleased(key, event);
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);
}

void BaseGameScene::stopListeningForBackKey() {
  if (m_keyboardListener == nullptr) return;
  eng::Director::getInstance()->getEventDispatcher()->removeEventListener(m_keyboardListener);
  m_keyboardListener = nullptr;
}

void BaseGameScene::onKeyReleased(eng::EventKeyboard::KeyCode key, eng::Event*) {
  if (key != eng::EventKeyboard::KeyCode::KEY_BACK) return;
  DialogManager* dialogs = DialogManager::instance();
  if (dialogs->isDialogEmpty()) {
    m_playerManager->backToNormal();
    exitGameHandler(true);
  } else {
    dialogs->closeFrontDialog();
  }
}

void BaseGameScene::exitGameHandler(bool byUser) {
  if (byUser && !isRoundOver()) {
    showToast(kInGameToast, kTableToastSeconds);
    return;
  }
  // Popped already: a second way out (a late timer) does nothing.
  if (eng::Director::getInstance()->getRunningScene() != this) return;
  leaving_ = true;
  UserData* user = UserData::getInstance();
  bool subsidyAd = false;
  if (m_recommendNotify->value194 != kNoSubsidyOnLeave && user->beans < kSubsidyBelowBeans) {
    if (adPoolViews(user->adAllowances, 0, AdPool::kSubsidy) == 0) {
      SocketSend::instance().getBankruptSubsidy(g_game_id);
    } else {
      subsidyAd = true;
    }
  }
  cleanTable();
  eng::NotificationCenter::getInstance().postNotification(kEventBackToHall);
  eng::Director::getInstance()->popScene();
  // Opened on the table it would go with it: the prompt waits for the hall.
  if (subsidyAd) {
    SceneManagerNode::postMainThreadTask([] { DialogLoader::addAdNode(kAdSubsidy, false); });
  }
}

void BaseGameScene::onChangeRoomAndStart(void* room) {
  const long roomId = sceneMsgDataInt(room);
  if (roomId == 0) return;
  SocketSend::instance().exePlayAgain(g_game_id, static_cast<int>(roomId));
  DialogLoader::addLoadingLayer();
}
