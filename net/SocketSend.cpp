#include "net/SocketSend.h"

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "net/GameNetBean.h"
#include "net/NetFilter.h"
#include "net/proto/DataXCmd.h"
#include "net/proto/FrameHeader.h"
#include "net/proto/QzDataX.h"
#include "rules/four/ActionInfo.h"

namespace {

// Frames up to this size are encoded on the stack.
constexpr int kStackFrame = 1024;

constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }

// One request being built: put the keys, then send.
class Request {
 public:
  explicit Request(const char* name) : cmd_(name, FrameHeader::kEncrypted), record_(new QzDataX()) {}
  ~Request() { delete record_; }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  Request& i16(int key, int16_t v) { record_->PutShort(K(key), v); return *this; }
  Request& i32(int key, int32_t v) { record_->PutInt(K(key), v); return *this; }
  Request& i64(int key, int64_t v) { record_->PutInt64(K(key), v); return *this; }
  Request& bytes(int key, const unsigned char* data, int length) {
    record_->PutBytes(K(key), data ? data : reinterpret_cast<const unsigned char*>(""), length);
    return *this;
  }
  Request& utf8(int key, const std::string& text) {
    record_->PutUTF8String(static_cast<short>(key), text.data(), static_cast<int>(text.size()));
    return *this;
  }
  // Empty texts are left out rather than sent empty.
  Request& utf8IfAny(int key, const std::string& text) { return text.empty() ? *this : utf8(key, text); }

  // True when the frame went to the connection (sent or queued).
  bool send() {
    cmd_.set_user_id(SocketSend::instance().context().currentUserId());
    cmd_.set_datax(record_);
    record_ = nullptr;
    return SocketSend::instance().sendPacket(cmd_);
  }

 private:
  DataXCmd cmd_;
  IDataX* record_;
};

}  // namespace

SocketSend& SocketSend::instance() {
  static SocketSend sender;
  return sender;
}

bool SocketSend::OrderGuard::pass() {
  int64_t now = eng::clock::monotonicMs();
  // A clock that went back never holds a request.
  if (armed && now >= lastMs && now - lastMs < kOrderGuardMs) return false;
  armed = true;
  lastMs = now;
  return true;
}

bool SocketSend::sendPacket(DataXCmd& cmd) {
  if (g_NetFilter.isNeedFilter(cmd.get_cmd_name())) return false;
  int length = cmd.header_length() + cmd.body_length();
  // The name and the size only: records carry tokens and device ids.
  eng::log("-----------------------------------------------------------------------send msg:%s (%d bytes)",
           cmd.cmd_name(), length);
  unsigned char stack[kStackFrame];
  std::vector<unsigned char> heap;
  unsigned char* buffer = stack;
  if (length > kStackFrame) {
    heap.resize(static_cast<size_t>(length));
    buffer = heap.data();
  }
  if (!cmd.encode(buffer, length)) {
    eng::log("SocketSend: cannot encode %s", cmd.cmd_name());
    return false;
  }
  (connection_ ? connection_ : GameNetBean::getInstance())->sendCommand(buffer, length);
  return true;
}

void SocketSend::getUserInfo(int gameId, int64_t userId) { Request("c94").i32(-299, gameId).i64(-399, userId).send(); }

void SocketSend::modifyUserInfo(const std::string& sex, const std::string& nickname, const std::string& headIndex) {
  Request r("c80");
  if (!sex.empty()) r.bytes(-387, reinterpret_cast<const unsigned char*>(sex.data()), static_cast<int>(sex.size()));
  r.utf8IfAny(-398, nickname).utf8IfAny(-535, headIndex).send();
}

void SocketSend::exeGameAction(int gameId, int roomId, int tableId, const unsigned char* data, int length,
                               int64_t actionNumber, int actionMode) {
  Request("GameActionReq")
      .i32(-299, gameId)
      .i32(-298, roomId)
      .i32(-297, tableId)
      .bytes(tarvu_ddz::kKeyActionData, data, length)
      .i64(-589, actionNumber)
      .i32(tarvu_ddz::kKeyActionMode, actionMode)
      .send();
}

void SocketSend::exePlayAgain(int gameId, int roomId) { Request("PlayAgainReq").i32(-299, gameId).i32(-298, roomId).send(); }

void SocketSend::exeEnterRoom(int gameId, int roomId) { Request("EnterRoomReq").i32(-299, gameId).i32(-298, roomId).send(); }

void SocketSend::exeExitGame() { Request("ExitGameReq").i32(-299, kExitGameId).send(); }

void SocketSend::exeExitRoom(int gameId, int roomId, int tableId) {
  Request("ExitRoomReq").i32(-299, gameId).i32(-298, roomId).i32(-297, tableId).send();
}

void SocketSend::exeCancelMatch(int gameId, int roomId) {
  Request("CancelMatchReq").i32(-299, gameId).i32(-298, roomId).send();
}

void SocketSend::exeReconnectGame(int gameId, int roomId) { Request("ReplayReq").i32(-299, gameId).i32(-298, roomId).send(); }

void SocketSend::exeChatSend(int64_t userId, int gameId, int roomId, int tableId, int chatId, const std::string& text) {
  Request r("ChatNotify");
  r.i64(-399, userId).i32(-299, gameId).i32(-298, roomId).i32(-297, tableId).i32(-382, chatId);
  if (chatId == kFreeTextChat) r.utf8IfAny(-380, text);
  r.send();
}

void SocketSend::getPropList() { Request("c73").send(); }

void SocketSend::sendAnimationReq(int gameId, int roomId, int64_t fromUserId, int64_t toUserId, int animationId) {
  Request("SendAnimationReq")
      .i32(-299, gameId)
      .i32(-298, roomId)
      .i64(-541, fromUserId)
      .i64(-518, toUserId)
      .i32(-517, animationId)
      .send();
}

void SocketSend::getDailyAward(int gameId, const std::string& channel) {
  Request("c102").i32(-299, gameId).utf8(-429, channel).send();
}

void SocketSend::getNewPlayerAward(int gameId, int kind, int day) {
  Request("c104").i32(-299, gameId).i32(-599, kind).i32(-589, day).send();
}

void SocketSend::getVIPInfo() { Request("c105").send(); }

void SocketSend::getVIPAward(int gameId, int level, int kind) {
  Request("c106").i32(-299, gameId).i32(-589, level).i32(-599, kind).send();
}

void SocketSend::dropAnsweredLate(int64_t now) {
  // A clock that went back ends every wait too.
  while (!diamondPurchases_.empty()) {
    const int64_t sent = diamondPurchases_.front().sentMs;
    if (now >= sent && now - sent < kOrderGuardMs) break;
    diamondPurchases_.pop_front();
  }
}

void SocketSend::exchangeForZuanshi(int goodsId, int count) {
  const int64_t now = eng::clock::monotonicMs();
  dropAnsweredLate(now);
  for (const Purchase& p : diamondPurchases_) {
    if (p.goodsId == goodsId) {
      eng::log("SocketSend: a purchase of goods %d waits for its answer; not sent again", goodsId);
      return;
    }
  }
  if (Request("c107").i32(-408, goodsId).i32(-439, count).send()) diamondPurchases_.push_back({goodsId, now});
}

void SocketSend::settleDiamondPurchase() {
  dropAnsweredLate(eng::clock::monotonicMs());
  if (!diamondPurchases_.empty()) diamondPurchases_.pop_front();
}

void SocketSend::getDailyData(int gameId, const std::string& channel) {
  Request("c101").i32(-299, gameId).utf8(-429, channel).send();
}

void SocketSend::getNewPlayerData(int gameId, int kind) { Request("c103").i32(-299, gameId).i32(-599, kind).send(); }

void SocketSend::getNewDailyData(int gameId) { Request("c108").i32(-299, gameId).send(); }

void SocketSend::getNewDailyAwardData(int gameId, int kind, int day) {
  Request("c109").i32(-299, gameId).i32(-599, kind).i32(-589, day).send();
}

void SocketSend::getNewDailyAwardData_Ad(int gameId, int kind) { Request("c110").i32(-299, gameId).i32(-599, kind).send(); }

void SocketSend::getGamePropsReq(int kind) { Request("c71").i32(-299, context_.currentGameId()).i32(-599, kind).send(); }

void SocketSend::queryPlaceInfoReq(int64_t userId) { Request("c96").i64(-399, userId).send(); }

void SocketSend::sendOrder(OrderGuard& guard, int payType, int goodsId, int point, int subPoint, int count,
                           int payRule, const int* goodsPropId) {
  if (!guard.pass()) return;
  Request r("c83");
  r.i32(-432, payType)
      .i32(-408, goodsId)
      .i32(-661, point)
      .i32(-659, subPoint == -1 ? point : subPoint)
      .i32(-439, count)
      .i32(-293, context_.currentRoomId())
      .utf8(-173, context_.currentNetworkType())
      .i32(-202, payRule);
  if (goodsPropId) r.i32(-449, *goodsPropId);
  if (r.send()) context_.noteOrderSent(goodsId);
}

void SocketSend::getOrderInfo(int payType, int goodsId, int point, int subPoint, int count, int payRule) {
  sendOrder(order_, payType, goodsId, point, subPoint, count, payRule, nullptr);
}

void SocketSend::getOrderInfo_zuanshi(int payType, int goodsId, int point, int subPoint, int count, int payRule,
                                      int goodsPropId) {
  sendOrder(orderZuanshi_, payType, goodsId, point, subPoint, count, payRule, &goodsPropId);
}

void SocketSend::doQuickStart(int gameId, int listKind, int b) {
  Request("c72").i32(-1980, listKind).i32(-299, gameId).i32(-1897, b).send();
}

void SocketSend::getGoodsRecommend(int point, int roomId) { Request("m76").i32(-661, point).i32(-194, roomId).send(); }

void SocketSend::getRankInfo(int kind) { Request("c89").i32(-599, kind).send(); }

void SocketSend::getAdAWard(int kind, int amount) {
  Request r("c100");
  r.i32(-599, kind);
  if (amount != 0) r.i32(-392, amount);
  r.send();
}

void SocketSend::getThemeInfo() { Request("c90").send(); }

void SocketSend::getGameConfig(int netProvider, int payMode, const std::string& channel, const std::string& mac,
                               const std::string& imei, const std::string& simInfo, const std::string& imsi,
                               const std::string& accountToken) {
  Request("m74")
      .i32(-599, netProvider)
      .i32(-190, payMode)
      .utf8(-429, channel)
      .utf8(-189, mac)
      .utf8(-188, imei)
      .utf8(-187, simInfo)
      .utf8(-186, imsi)
      .utf8(-184, accountToken)
      .send();
}

void SocketSend::getBankruptSubsidy(int gameId) { Request("c95").i32(-299, gameId).send(); }

void SocketSend::getPayTimeReq(int gameId) { Request("c91").i32(-299, gameId).send(); }

void SocketSend::exeHallPing() { Request("m77").send(); }

void SocketSend::exeGamePing(int gameId, int roomId) { Request("PingReq").i32(-299, gameId).i32(-298, roomId).send(); }

void SocketSend::getTaskList(int gameId, const std::string& channel, int a, short version, short kind) {
  Request("c70").i32(-299, gameId).i32(-199, a).utf8(-429, channel).i16(-193, version).i16(-599, kind).send();
}

void SocketSend::getTaskReward(int gameId, int taskId) { Request("c81").i32(-299, gameId).i32(-598, taskId).send(); }

void SocketSend::requestExchangeList() { Request("c86").send(); }

void SocketSend::doExchange(int itemId, const std::string& s1, const std::string& s2, const std::string& s3,
                            const std::string& s4) {
  Request("c87").i32(-2001, itemId).utf8IfAny(-594, s1).utf8IfAny(-895, s2).utf8IfAny(-897, s3).utf8IfAny(-896, s4).send();
}

void SocketSend::requestLookBeneath(int roomId) {
  Request("LookBeneathReq").i32(-299, context_.currentGameId()).i32(-298, roomId).send();
}

namespace {
// Between runs: no order held back, frames to the process-wide connection.
const eng::ResetHook kSenderReset("net.socketSend", [] {
  SocketSend::instance().forgetOrders();
  SocketSend::instance().setConnection(nullptr);
});
}  // namespace
