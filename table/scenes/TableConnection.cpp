/*
 * Keeps the table's link to the server alive by counting ticks and connecting again when they run
 * out. alive() refills the count; tick() at zero calls lost(), which counts the attempt, and then
 * reconnect(), which opens the link anew and asks where the player sits. onPlaceAnswer joins that
 * room again or starts the way to the hall. Network changes and the return to the foreground use
 * the same reconnect(), and a refused own action asks for the round through the same rejoin
 * request.
 */
#include "table/scenes/TableConnection.h"

#include <string>
#include <utility>

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/java/JavaCalls.h"
#include "app/java/OEntries.h"
#include "app/state/TextHelpers.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/core/Log.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/proto/TableRecords.h"
#include "net/proto/RecordKeys.h"
#include "table/scenes/TableEvents.h"

namespace {

constexpr const char* kReconnectedToast = "重连成功，请继续游戏！";
constexpr const char* kGiveUpToast = "网络重连失败，3秒后将退出游戏!";
constexpr const char* kReconnectingToast = "您的网络已断开，我们正在尝试第%d次重连…";
constexpr float kReconnectingToastSeconds = 5.f;
constexpr const char* kGameEndedToast = "上一局游戏已经结束，即将为您返回大厅";
constexpr int kHighestPort = 65535;
// The place query's room id when the player sits in no running game.
constexpr int32_t kNoRunningGame = -1;

// NetStatus of scene message 10700.
enum NetStatus : long { kNetNone = 0, kNetWifi = 1, kNetMobile = 2, kNetLost = 3 };

}  // namespace

// The callbacks are called without a check, and an empty std::function throws when called, so the
// table must fill in each one.
TableConnection::TableConnection(Table table) : table_(std::move(table)) {}

void TableConnection::sendHeartBeat() {
  SocketSend::instance().exeGamePing(g_game_id, UserData::getInstance()->roomId);
}

// Refills the ticks only; the attempts counted by lost() stay until reportReconnected or
// beginRound clears them.
void TableConnection::alive() { watchdogTicks_ = kWatchdogTicks; }

// The first loss comes after 35 silent ticks, each later one after 10, because lost() and
// reconnect() refill the count with the shorter value.
void TableConnection::tick() {
  if (table_.roundOver()) return;
  --watchdogTicks_;
  if (watchdogTicks_ <= 0) {
    lost();
    reconnect();
  }
}

void TableConnection::lost() {
  watchdogTicks_ = kWatchdogRetryTicks;
  table_.dropControls(true);
  netLost_ = true;
  ++reconnectTimes_;
  // Losses 1 to 3 announce an attempt; the fourth gives up. tick() still calls reconnect() after
  // that, and the leaving() check there stops it.
  if (reconnectTimes_ > kMaxReconnects) {
    showToast(kGiveUpToast, kTableToastSeconds);
    table_.leave(kBackToHallSeconds);
    return;
  }
  showToast(format(kReconnectingToast, static_cast<int>(reconnectTimes_)), kReconnectingToastSeconds);
}

void TableConnection::reconnect() {
  // Leaving has started (a kick, a failed table, given up): the hall takes over.
  if (table_.leaving()) return;
  GameNetBean* connection = GameNetBean::getInstance();
  // A connect under way is left to finish or to time out: starting it again
  // would never let a slow link come up.
  if (connection->state() == NetBean::kConnecting) return;
  watchdogTicks_ = kWatchdogRetryTicks;
  actionNum_ = 0;
  connection->close();
  connection->setRoomMsg(true);
  OEntries* entries = OEntries::instance();
  const int port = entries->getEntryPort();
  const std::string ip = entries->getBestEntryIp();
  table_.dropControls(false);
  // Checked before the cast below, which would turn port 65536 into 0. Without an entry the
  // attempt ends here, and during a round the refilled watchdog brings the next one.
  if (port <= 0 || port > kHighestPort || ip.empty()) {
    eng::log("TableConnection: no server entry to reconnect to");
    return;
  }
  connection->setAddress(ip.c_str(), static_cast<unsigned short>(port));
  if (connection->connect() < 0) return;
  // With the game-over panel up the link is restored, but there is no round to look for.
  if (table_.gameOver()) return;
  int64_t self = table_.ownUserId();
  // Not seated yet: the logged-in player.
  if (self == 0) self = UserData::getInstance()->userId;
  SocketSend::instance().getUserInfo(g_game_id, self);
  SocketSend::instance().queryPlaceInfoReq(self);
}

void TableConnection::onPlaceAnswer(IDataX& record) {
  OMsgQueryPlaceInfoResp place;
  place.decode(&record);
  if (place.result != 0) return;
  if (place.roomId == kNoRunningGame) {
    onGameEnded(kGameEndedBackSeconds);
    return;
  }
  SocketSend::instance().exeReconnectGame(g_game_id, place.roomId);
}

void TableConnection::onGameEnded(float seconds) {
  showToast(kGameEndedToast, kTableToastSeconds);
  table_.leave(seconds);
}

void TableConnection::onNetworkChange(long status) {
  switch (status) {
    case kNetWifi:
    case kNetMobile:
      // netLost_ is set by lost() as well as by the network notice, so a switch between wifi and
      // mobile with no loss before it does not reconnect.
      if (netLost_) {
        reconnect();
        netLost_ = false;
      }
      break;
    case kNetLost: netLost_ = true; break;
    default: break;
  }
}

void TableConnection::onEnterBackground() {
  if (table_.gameOver()) return;
  // An ad started less than kAdKeepsConnectionMs ago keeps the connection open while the app is in
  // the background.
  if (GetCurrTime_Ms() - g_adTime >= kAdKeepsConnectionMs) GameNetBean::getInstance()->close();
  table_.pauseRound();
  table_.dropControls(true);
}

void TableConnection::onEnterForeground() {
  if (!table_.gameOver()) reconnect();
}

void TableConnection::reportReconnected() {
  // Without an attempt counted, the snapshot came for another reason, such as a refused action,
  // and gets no toast. Clearing the count gives the next break its full three attempts.
  if (reconnectTimes_ <= 0) return;
  showToast(kReconnectedToast, kTableToastSeconds);
  reconnectTimes_ = 0;
}

void TableConnection::beginRound() {
  reconnectTimes_ = 0;
  snapshotAsked_ = false;
}

// A null record or one without a result reads as 0, which is no refusal. After a refusal the
// action is no longer pending, so another one counts only once ownActionSent has been called
// again. If that happens in the same turn, snapshotAsked_ stops a second request until turnMovedOn
// or beginRound clears it.
bool TableConnection::onActionRefused(const IDataX* record) {
  int32_t result = 0;
  if (record != nullptr) record->GetInt(record_keys::kResult, result);
  if (result == 0 || table_.roundOver() || !ownActionPending_) return false;
  ownActionPending_ = false;
  // A play sent after the turn had passed on a slow link, say.
  if (snapshotAsked_) {
    eng::log("TableConnection: action refused (%d) again this turn, waiting for the server", result);
    return true;
  }
  snapshotAsked_ = true;
  eng::log("TableConnection: action refused (%d), asking for the round's snapshot", result);
  SocketSend::instance().exeReconnectGame(g_game_id, UserData::getInstance()->roomId);
  return true;
}
