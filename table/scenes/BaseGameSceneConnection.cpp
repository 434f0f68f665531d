// The table's side of the game connection (its upkeep lives in
// TableConnection), the back key and the way back to the hall.
#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "net/link/SceneMessages.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/AdAllowance.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/core/NotificationCenter.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/proto/HallRecords.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/TableEvents.h"

#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

constexpr const char* kInGameToast = "您还在游戏中哦，不可以退出房间哦~";
// The offer's aux value that spares the subsidy on leaving.
constexpr int32_t kNoSubsidyOnLeave = 1;

}  // namespace

// Gives TableConnection its view of the table as callbacks. They capture this and read the state
// when called, not when built, so they must not be called after the scene is gone.
TableConnection::Table BaseGameScene::connectionTable() {
  TableConnection::Table table;
  table.roundOver = [this] { return isRoundOver(); };
  table.gameOver = [this] { return m_gameState == GameStatus::GameOver; };
  table.dropControls = [this](bool withClock) {
    // The view manager may not exist yet, and then there are no controls to drop.
    if (!m_viewManager) return;
    m_viewManager->clearCardOperationControls();
    if (withClock) m_viewManager->hideClock();
  };
  // Idle counts as no round in progress, so while the round is paused the player may leave by the
  // back key.
  table.pauseRound = [this] { setGameState(GameStatus::Idle); };
  table.leave = [this](float seconds) { scheduleBackToHall(seconds); };
  table.leaving = [this] { return leaving_; };
  // Seat 0 is the player's own; the id is 0 as long as there is no player manager.
  table.ownUserId = [this] { return m_playerManager ? m_playerManager->getUserInfo(0).userId : int64_t{0}; };
  return table;
}

void BaseGameScene::sendHeartBeat(float) { m_connection.sendHeartBeat(); }

void BaseGameScene::timeOutReconnect(float) { m_connection.tick(); }

void BaseGameScene::reconnectHandler() { m_connection.lost(); }

void BaseGameScene::netErrorMsg(void*) { m_connection.lost(); }

void BaseGameScene::onReceiveReconnect(void*) { m_connection.reconnect(); }

void BaseGameScene::beginReconnect() { m_connection.reconnect(); }

void BaseGameScene::onReceiveOfflineReconnect(void* object) {
  if (IDataX* record = commandRecord(object, "s96")) m_connection.onPlaceAnswer(*record);
}

// Only the command name matters: the answer's data is not read before the connection is told that
// the game has ended.
void BaseGameScene::onReceiveReturnHall(void* object) {
  auto* answer = static_cast<DataXCmdObject*>(object);
  if (answer == nullptr || answer->m_dataXCmd.get_cmd_name() != "ReplayReq") return;
  m_connection.onGameEnded(kBackToHallSeconds);
}

void BaseGameScene::onNetworkChange(long status) { m_connection.onNetworkChange(status); }

void BaseGameScene::onEnterBackground() {
  m_connection.onEnterBackground();
  MusicController::getInstance()->stopBackgroundMusic();
}

void BaseGameScene::onEnterForeground() {
  m_connection.onEnterForeground();
  MusicController::getInstance()->playBackgroundMusic(true);
}

void BaseGameScene::scheduleBackToHall(float seconds) {
  // Set before the timer check, so isLeaving is true from the first request on, although the scene
  // is popped only after the delay. A later call with a shorter delay doesn't hurry the timer
  // already running.
  leaving_ = true;
  if (isScheduled(kKeyBackToHall)) return;
  scheduleOnce([this](float dt) { delayBackToHall(dt); }, seconds, kKeyBackToHall);
}

// Passing false skips the round check, so the timer takes the player out even during a round.
void BaseGameScene::delayBackToHall(float) { exitGameHandler(false); }

void BaseGameScene::reportReconnected() { m_connection.reportReconnected(); }

// The table takes back its shown move only when the connection reports the refusal as the player's
// own action.
void BaseGameScene::onGameActionResp(const IDataX* record) {
  if (m_connection.onActionRefused(record)) takeBackRefusedAction();
}

// Each call needs a matching stopListeningForBackKey: m_keyboardListener is the only handle for
// removing the listener, whose callback captures this.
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
  // Clearing the pointer makes a second stop harmless.
  m_keyboardListener = nullptr;
}

void BaseGameScene::onKeyReleased(eng::EventKeyboard::KeyCode key, eng::Event*) {
  if (key != eng::EventKeyboard::KeyCode::KEY_BACK) return;
  DialogManager* dialogs = DialogManager::instance();
  if (dialogs->isDialogEmpty()) {
    // The hand is lowered first, so it is back in place even when the exit is refused during a
    // round.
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
  // Repeated here because the player's own exit doesn't pass through scheduleBackToHall.
  leaving_ = true;
  UserData* user = UserData::getInstance();
  bool subsidyAd = false;
  // The subsidy is considered below 1000 beans: 999 qualifies, 1000 does not. The last
  // recommendation can also rule it out.
  if (m_offers.recommend().value194 != kNoSubsidyOnLeave && user->beans < kSubsidyBelowBeans) {
    // With no subsidy ad views left the server is asked for the subsidy directly; otherwise the
    // player is offered the ad, and no request is sent here.
    if (adPoolViews(user->adAllowances, 0, AdPool::kSubsidy) == 0) {
      SocketSend::instance().getBankruptSubsidy(g_game_id);
    } else {
      subsidyAd = true;
    }
  }
  // The table is reset and the hall notified before popScene, while this scene is still the
  // running one.
  cleanTable();
  eng::NotificationCenter::getInstance().postNotification(kEventBackToHall);
  eng::Director::getInstance()->popScene();
  // Opened on the table it would go with it: the prompt waits for the hall.
  if (subsidyAd) {
    // The task captures nothing, so it doesn't depend on the table still existing when it runs.
    SceneManagerNode::postMainThreadTask([] { DialogLoader::addAdNode(kAdSubsidy, false); });
  }
}

void BaseGameScene::onChangeRoomAndStart(void* room) {
  const long roomId = sceneMsgDataInt(room);
  // Room id 0 means no room was given, so neither the request nor the loading layer follows.
  if (roomId == 0) return;
  SocketSend::instance().exePlayAgain(g_game_id, static_cast<int>(roomId));
  DialogLoader::addLoadingLayer();
}
