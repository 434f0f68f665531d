/*
 * Moves traffic between the server connection and the rest of the client. Outgoing frames are
 * written while connected and otherwise wait in the offline queue, which onConnected sends. An
 * incoming frame is decoded, then its record goes to the handler bound to the command name;
 * without a handler, a known command is posted whole as a notification. Ownership of the record
 * moves along that path, so a handler must pass it on or delete it. Room messages wait in a second
 * queue until setRoomMsg(true) releases them.
 */
#include "net/GameNetBean.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ResetHooks.h"
#include "net/DataXCmdObject.h"
#include "net/NetEvents.h"
#include "net/ServerCommands.h"
#include "net/link/SceneMessages.h"
#include "net/proto/DataXCmd.h"
#include "net/proto/FrameHeader.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/TableRecords.h"

namespace {

constexpr int kConnectTimeoutCode = -5;
constexpr const char* kMatchTimeoutToast = "匹配超时,请稍后再试";

void post(const char* name, void* object = nullptr) {
  eng::NotificationCenter::getInstance().postNotification(name, object);
}

// Set once getInstance() made the connection.
GameNetBean* g_madeConnection = nullptr;

// Between runs the connection is closed, holds nothing and is out of any
// table; none is made for it.
const eng::ResetHook kConnectionReset("net.gameNetBean", [] {
  // Reads the pointer instead of calling getInstance(), which would create a connection just to
  // reset it.
  GameNetBean* connection = g_madeConnection;
  if (connection == nullptr) return;
  // close() has to come before resetOfflineQueue(), because it moves unsent frames into the
  // offline queue; the other way round they would survive the reset.
  connection->close();
  connection->resetOfflineQueue();
  connection->clearRoomMsg();
  connection->setInTable(false);
});

}  // namespace

GameNetBean* GameNetBean::getInstance() {
  // The static initializer runs once, so the link is installed and the reset hook's pointer set
  // together with the first use.
  static GameNetBean* instance = [] {
    auto* bean = new GameNetBean(GameNetEnv());
    NetLink::install(bean);
    g_madeConnection = bean;
    return bean;
  }();
  return instance;
}

GameNetBean::GameNetBean(GameNetEnv env) : env_(std::move(env)) {
  // Handlers must be bound by the exact command name; onMessage looks here before it considers
  // posting a notification.
  registerMsgFunc("KickPlayer", &GameNetBean::onKickPlayer);
  registerMsgFunc("TableInfoNotify", &GameNetBean::onTableInfoNotify);
  registerMsgFunc("GameActionNotify", &GameNetBean::onGameActionNotify);
  registerMsgFunc("GameActionResp", &GameNetBean::onReceiveGameAction);
  registerMsgFunc("UserScoreChangeNotify", &GameNetBean::onUserScoreChangeNotify);
  registerMsgFunc("PingResp", &GameNetBean::onPingResp);
  registerMsgFunc("ChatNotify", &GameNetBean::onReceiveChatMsg);
  registerMsgFunc("SubsidyNotify", &GameNetBean::onSubsidyNotify);
  registerMsgFunc("SendAnimationNotify", &GameNetBean::onSendAnimationNotify);
  registerMsgFunc("SendAnimationResp", &GameNetBean::onSendAnimationResp);
}

GameNetBean::~GameNetBean() {
  // Another link may have been installed since; only this object's own registration is withdrawn.
  if (NetLink::get() == this) NetLink::install(nullptr);
  // Held records are raw pointers owned by the queue, so they must be deleted here.
  clearRoomMsg();
}

int GameNetBean::connect() {
  // Frames left from an ended connection are rescued before a new one starts. While connecting or
  // connected they belong to the current connection and stay there.
  if (state() != kConnecting && state() != kConnected) keepUnsent();
  return NetBean::connect();
}

void GameNetBean::close() {
  // Unsent frames are taken before the base class closes the connection.
  keepUnsent();
  NetBean::close();
  // Room messages arriving after this are held until a scene calls setRoomMsg(true) again.
  m_bRoomMsgOn = false;
}

void GameNetBean::keepUnsent() {
  // They were sent before anything that waits offline now.
  std::deque<std::vector<char>> unsent = takeUnsentFrames();
  // Inserted at the front to keep sending order: unsent A, B and waiting C become A, B, C.
  offline_.insert(offline_.begin(), std::make_move_iterator(unsent.begin()),
                  std::make_move_iterator(unsent.end()));
}

void GameNetBean::resetOfflineQueue() { offline_.clear(); }

void GameNetBean::drive() {
  // Socket work comes first, then one notification queued by other threads, so a long backlog is
  // spread over several frames.
  NetBean::drive();
  notifications_.postOne();
}

void GameNetBean::registerMsgFunc(const char* name, Handler handler) {
  if (!name || !handler) return;
  handlers_.emplace(name, handler);
}

// --- sending ---------------------------------------------------------------

void GameNetBean::sendCommand(const unsigned char* frame, int length) {
  if (!frame || length <= 0) return;
  const char* bytes = reinterpret_cast<const char*>(frame);
  if (isConnected()) {
    write(bytes, static_cast<unsigned long>(length));
    return;
  }
  // The frame is queued before the checks below, which only decide whether a reconnect is
  // requested; it stays queued whichever way they go.
  offline_.emplace_back(bytes, bytes + length);
  // A connect under way ends in onConnected or in a failure report; asking
  // the scenes to reconnect now would abort it.
  if (state() == kConnecting) return;
  // At 1200 drawn frames or fewer, or with no frame counter installed, no reconnect is requested.
  if (!env_.framesDrawn || env_.framesDrawn() <= kReconnectAfterFrames) return;
  int64_t now = eng::clock::monotonicMs();
  // Limits requests to one per interval: after one at 5000 ms, a send at 5800 is silent and one at
  // 6001 asks again. The flag lets the first request through whatever the clock reads.
  if (reconnectRequested_ && now >= lastReconnectMs_ && now - lastReconnectMs_ <= kReconnectIntervalMs) return;
  reconnectRequested_ = true;
  lastReconnectMs_ = now;
  post(kEventReconnect);
}

void GameNetBean::onConnected() {
  // Take each frame off first: a failing send closes the connection, which
  // empties the queue under this loop.
  while (!offline_.empty() && isConnected()) {
    // The frame is moved out before it is popped, so its bytes stay valid during the write.
    std::vector<char> frame = std::move(offline_.front());
    offline_.pop_front();
    write(frame.data(), frame.size());
  }
}

// Shared by disconnects, connect errors and timeouts, so observers see the same two events in the
// same order for each.
void GameNetBean::reportLost() {
  post(kEventCloseLoadingLayer);
  post(kEventNetworkError);
}

void GameNetBean::onDisconnected() { reportLost(); }

void GameNetBean::onConnectError() { reportLost(); }

void GameNetBean::onConnectTimeout() {
  reportLost();
  if (env_.javaEvent) {
    env_.javaEvent("hallserver_login_fail", "连接Socket错误码：" + std::to_string(kConnectTimeoutCode));
  }
}

// --- receiving -------------------------------------------------------------

void GameNetBean::onMessage(const char* frame, unsigned long length) {
  // Without this check the body length computed below would be negative for a short frame.
  if (length < static_cast<unsigned long>(FrameHeader::kLength)) return;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(frame);
  DataXCmd cmd;
  if (!cmd.decode_header(bytes, static_cast<int>(length)) ||
      !cmd.decode_body(bytes + FrameHeader::kLength, static_cast<int>(length) - FrameHeader::kLength)) {
    return;
  }
  // A frame without a record gets an empty one, so handlers can use the pointer without a null
  // check.
  if (!cmd.datax()) cmd.set_datax(new QzDataX());
  std::string_view name = cmd.cmd_name();
  eng::log("+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++receive msg: %s",
           cmd.cmd_name());
  auto handler = handlers_.find(name);
  if (handler != handlers_.end()) {
    (this->*(handler->second))(cmd.detach_datax());
    return;
  }
  if (!server_commands::isKnown(name)) {
    eng::log("GameNetBean: unknown command %s dropped", cmd.cmd_name());
    return;
  }
  // The name is copied because it views memory of cmd, which is moved from two lines below.
  std::string postName(name);
  DataXCmdObject* object = DataXCmdObject::create();
  object->m_dataXCmd = std::move(cmd);
  post(postName.c_str(), object);
}

void GameNetBean::postDirect(int id, ScenePayload payload) {
  // The payload is taken by value and owns its record, so with no receiver installed the record is
  // released here.
  if (env_.postSceneMessage) env_.postSceneMessage(id, std::move(payload));
}

void GameNetBean::postRecord(int id, IDataX* record) { postDirect(id, ScenePayload::ofRecord(record)); }

// Takes ownership of the record in all three outcomes: delivered, held or dropped.
void GameNetBean::postRoomMsgThreadSafe(int id, IDataX* record) {
  if (m_bRoomMsgOn) {
    postRecord(id, record);
    return;
  }
  // With 1024 messages held, the next one is deleted. The flag keeps the log to one line until
  // delivery is switched on or the queue is cleared.
  if (held_.size() >= kMaxHeldRoomMessages) {
    // A peer flooding room messages that nobody takes: the first ones, the
    // table info among them, stay.
    if (!heldOverflow_) eng::log("GameNetBean: %zu room messages held, later ones dropped", held_.size());
    heldOverflow_ = true;
    delete record;
    return;
  }
  held_.emplace_back(id, record);
}

void GameNetBean::setRoomMsg(bool on) {
  m_bRoomMsgOn = on;
  if (!on) return;
  heldOverflow_ = false;
  // A delivery may switch them off again; what is left stays held.
  while (m_bRoomMsgOn && !held_.empty()) {
    // Removed from the queue before delivery, since the receiver may call setRoomMsg or
    // clearRoomMsg and change the queue.
    std::pair<int, IDataX*> message = held_.front();
    held_.pop_front();
    postRecord(message.first, message.second);
  }
}

void GameNetBean::clearRoomMsg() {
  heldOverflow_ = false;
  while (!held_.empty()) {
    delete held_.front().second;
    held_.pop_front();
  }
}

// Bypasses the room queue, so a kick reaches the scene even while room messages are off.
void GameNetBean::onKickPlayer(IDataX* record) { postRecord(kSceneMsgKicked, record); }

void GameNetBean::onTableInfoNotify(IDataX* record) {
  // A missing result keeps this value and so cannot pass for 0, 1 or -1.
  int32_t result = INT32_MIN;
  record->GetInt(record_keys::kResult, result);
  OMsgTableInfoNotify info;
  info.decode(record);
  post(kEventCloseLoadingLayer);
  if (result == 0 || result == 1) {
    bool four = env_.seatedInRoom && env_.seatedInRoom(info.roomId);
    // The enter message goes out directly, ahead of the table info, which may be held until the
    // table scene switches room messages on. Without seatedInRoom the table counts as
    // three-player.
    postDirect(four ? kSceneMsgEnterFourTable : kSceneMsgEnterThreeTable, ScenePayload());
    // Ownership of the record passes on here, hence the return before the delete at the end.
    postRoomMsgThreadSafe(kSceneMsgTableInfo, record);
    return;
  }
  if (result == -1) {
    if (env_.showToast) env_.showToast(kMatchTimeoutToast, kToastSeconds);
    postDirect(kSceneMsgTableAssignFailed, ScenePayload::ofValue(-1));
  }
  // Reached for -1 and for unhandled results such as 2, which close the loading layer and do
  // nothing more.
  delete record;
}

void GameNetBean::onGameActionNotify(IDataX* record) { postRoomMsgThreadSafe(kSceneMsgGameAction, record); }

void GameNetBean::onReceiveGameAction(IDataX* record) { postRoomMsgThreadSafe(kSceneMsgGameActionResp, record); }

// A score change reaches the table as the game-end message.
void GameNetBean::onUserScoreChangeNotify(IDataX* record) { postRoomMsgThreadSafe(kSceneMsgGameEnd, record); }

void GameNetBean::onPingResp(IDataX* record) { postRoomMsgThreadSafe(kSceneMsgPingResp, record); }

void GameNetBean::onReceiveChatMsg(IDataX* record) { postRoomMsgThreadSafe(kSceneMsgChat, record); }

void GameNetBean::onSubsidyNotify(IDataX* record) { postRoomMsgThreadSafe(kSceneMsgSubsidy, record); }

// Both animation messages skip the room queue and are never held.
void GameNetBean::onSendAnimationNotify(IDataX* record) { postRecord(kSceneMsgAnimationNotify, record); }

void GameNetBean::onSendAnimationResp(IDataX* record) { postRecord(kSceneMsgAnimationResp, record); }

// --- cross-thread notifications --------------------------------------------

void GameNetBean::postNotificationThreadSafe(const char* name, eng::Ref* object) {
  // Only queues the notification; drive() posts it later.
  notifications_.push(name, object);
}

void GameNetBean::postNotificationThreadSafeAdopted(const char* name, eng::Ref* object) {
  notifications_.pushAdopted(name, object);
}

void GameNetBean::postNotificationValueThreadSafe(const char* name, void* value) {
  notifications_.pushValue(name, value);
}
