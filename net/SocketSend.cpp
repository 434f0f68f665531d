/*
 * Turns a call for a server operation into a record of keyed values, wraps it in a command and
 * passes the encoded bytes to the connection. A Request takes a record from the thread's spare
 * list, collects the keys, and on send stamps the user id and goes through sendPacket, where the
 * filter or the encoder can stop it; its destructor returns the record to the list. Two order
 * guards and a queue of diamond purchases sit in front of that path and hold back repeats. The
 * guards count attempts, the queue only requests that were sent.
 */
#include "net/SocketSend.h"

#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"
#include "net/GameNetBean.h"
#include "net/NetFilter.h"
#include "net/proto/DataXCmd.h"
#include "net/proto/FrameHeader.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"

using namespace record_keys;

namespace {

// Frames up to this size are encoded on the stack.
constexpr int kStackFrame = 1024;

// Records of sent requests kept with their room, so a frequent request
// (the table's ping) is built without allocating. One list per thread; a
// request built while another is being sent takes a record of its own.
constexpr size_t kSpareRecords = 4;

std::vector<std::unique_ptr<QzDataX>>& spareRecords() {
  thread_local std::vector<std::unique_ptr<QzDataX>> spare;
  return spare;
}

// The caller owns the result and hands it on to giveBack; release empties the slot before
// pop_back, so the list does not delete the record.
QzDataX* takeRecord() {
  auto& spare = spareRecords();
  if (spare.empty()) return new QzDataX();
  QzDataX* record = spare.back().release();
  spare.pop_back();
  return record;
}

void giveBack(IDataX* record) {
  auto& spare = spareRecords();
  QzDataX* own = dynamic_cast<QzDataX*>(record);
  // Null and records of another type end here too; deleting null does nothing.
  if (!own || spare.size() >= kSpareRecords) {
    delete record;
    return;
  }
  // Emptied before it is kept, or the next request would carry this one's keys.
  own->Clear();
  // With room for all the spares reserved first, emplace_back never has to grow the list while the
  // record is still a bare pointer.
  if (spare.capacity() < kSpareRecords) spare.reserve(kSpareRecords);
  spare.emplace_back(own);
}

// One request being built: put the keys, then send.
class Request {
 public:
  explicit Request(const char* name) : cmd_(name, FrameHeader::kEncrypted), record_(takeRecord()) {}
  ~Request() {
    // An unsent request still holds its record here. After send the command has it, and it is
    // detached before cmd_ is destroyed.
    giveBack(record_ ? record_ : cmd_.detach_datax());
  }
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  Request& i16(unsigned short key, int16_t v) { record_->PutShort(key, v); return *this; }
  Request& i32(unsigned short key, int32_t v) { record_->PutInt(key, v); return *this; }
  Request& i64(unsigned short key, int64_t v) { record_->PutInt64(key, v); return *this; }
  Request& bytes(unsigned short key, const unsigned char* data, int length) {
    // The length is passed on unchanged, so null data must come with length 0.
    record_->PutBytes(key, data ? data : reinterpret_cast<const unsigned char*>(""), length);
    return *this;
  }
  Request& utf8(unsigned short key, const std::string& text) {
    record_->PutUTF8String(static_cast<short>(key), text.data(), static_cast<int>(text.size()));
    return *this;
  }
  // Empty texts are left out rather than sent empty.
  Request& utf8IfAny(unsigned short key, const std::string& text) { return text.empty() ? *this : utf8(key, text); }

  // True when the frame went to the connection (sent or queued).
  bool send() {
    // The user id is read at the moment of sending, not when the request was begun.
    cmd_.set_user_id(SocketSend::instance().context().currentUserId());
    cmd_.set_datax(record_);
    // From here the record is the command's. Keys must therefore be put before send, and send
    // called once per request.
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

// A refused call leaves lastMs alone, so repeated taps don't extend the wait: calls at 0, 1500 and
// 2100 pass, fail and pass.
bool SocketSend::OrderGuard::pass() {
  int64_t now = eng::clock::monotonicMs();
  // A clock that went back never holds a request.
  if (armed && now >= lastMs && now - lastMs < kOrderGuardMs) return false;
  armed = true;
  lastMs = now;
  return true;
}

bool SocketSend::sendPacket(DataXCmd& cmd) {
  // Asked before encoding, so a dropped request costs no more than the lookup. The filter notes
  // the time of a passed request even if encoding then fails.
  if (g_NetFilter.isNeedFilter(cmd.get_cmd_name())) return false;
  int length = cmd.header_length() + cmd.body_length();
  // The name and the size only: records carry tokens and device ids.
  eng::log("-----------------------------------------------------------------------send msg:%s (%d bytes)",
           cmd.cmd_name(), length);
  unsigned char stack[kStackFrame];
  std::vector<unsigned char> heap;
  unsigned char* buffer = stack;
  // A frame of 1024 bytes still fits the stack buffer; one of 1025 goes to the heap. Both buffers
  // end with this call.
  if (length > kStackFrame) {
    heap.resize(static_cast<size_t>(length));
    buffer = heap.data();
  }
  if (!cmd.encode(buffer, length)) {
    eng::log("SocketSend: cannot encode %s", cmd.cmd_name());
    return false;
  }
  (connection_ ? connection_ : GameNetBean::getInstance())->sendCommand(buffer, length);
  // True means handed over, not delivered: what sendCommand does with the frame is not looked at.
  return true;
}

// The temporary Request lives to the end of the statement, so its record is given back right after
// send.
void SocketSend::getUserInfo(int gameId, int64_t userId) { Request("c94").i32(kGameId, gameId).i64(kUserId, userId).send(); }

void SocketSend::modifyUserInfo(const std::string& sex, const std::string& nickname, const std::string& headIndex) {
  Request r("c80");
  // The sex goes as raw bytes, the other two as UTF-8 strings. Empty ones are left out, and with
  // all three empty the request is still sent.
  if (!sex.empty()) r.bytes(kSex, reinterpret_cast<const unsigned char*>(sex.data()), static_cast<int>(sex.size()));
  r.utf8IfAny(kNickname, nickname).utf8IfAny(kHeadIndex, headIndex).send();
}

void SocketSend::exeGameAction(int gameId, int roomId, int tableId, const unsigned char* data, int length,
                               int64_t actionNumber, int actionMode) {
  // kIndex holds a 64-bit value here, while the award requests put a 32-bit one under the same
  // key.
  Request("GameActionReq")
      .i32(kGameId, gameId)
      .i32(kRoomId, roomId)
      .i32(kTableId, tableId)
      .bytes(kActionData, data, length)
      .i64(kIndex, actionNumber)
      .i32(kActionMode, actionMode)
      .send();
}

void SocketSend::exePlayAgain(int gameId, int roomId) { Request("PlayAgainReq").i32(kGameId, gameId).i32(kRoomId, roomId).send(); }

// NetFilter has an interval for this name: when it is on, a second request within 1000 ms is
// dropped and the caller isn't told.
void SocketSend::exeEnterRoom(int gameId, int roomId) { Request("EnterRoomReq").i32(kGameId, gameId).i32(kRoomId, roomId).send(); }

void SocketSend::exeExitGame() { Request("ExitGameReq").i32(kGameId, kExitGameId).send(); }

void SocketSend::exeExitRoom(int gameId, int roomId, int tableId) {
  Request("ExitRoomReq").i32(kGameId, gameId).i32(kRoomId, roomId).i32(kTableId, tableId).send();
}

void SocketSend::exeCancelMatch(int gameId, int roomId) {
  Request("CancelMatchReq").i32(kGameId, gameId).i32(kRoomId, roomId).send();
}

void SocketSend::exeReconnectGame(int gameId, int roomId) { Request("ReplayReq").i32(kGameId, gameId).i32(kRoomId, roomId).send(); }

void SocketSend::exeChatSend(int64_t userId, int gameId, int roomId, int tableId, int chatId, const std::string& text) {
  Request r("ChatNotify");
  r.i64(kUserId, userId).i32(kGameId, gameId).i32(kRoomId, roomId).i32(kTableId, tableId).i32(kChatId, chatId);
  // With other chat ids the text argument is ignored.
  if (chatId == kFreeTextChat) r.utf8IfAny(kChatText, text);
  r.send();
}

void SocketSend::getPropList() { Request("c73").send(); }

void SocketSend::sendAnimationReq(int gameId, int roomId, int64_t fromUserId, int64_t toUserId, int animationId) {
  Request("SendAnimationReq")
      .i32(kGameId, gameId)
      .i32(kRoomId, roomId)
      .i64(kFromUserId, fromUserId)
      .i64(kToUserId, toUserId)
      .i32(kAnimationId, animationId)
      .send();
}

void SocketSend::getDailyAward(int gameId, const std::string& channel) {
  // The channel is put even when empty, unlike the texts that go through utf8IfAny.
  Request("c102").i32(kGameId, gameId).utf8(kChannel, channel).send();
}

void SocketSend::getNewPlayerAward(int gameId, int kind, int day) {
  Request("c104").i32(kGameId, gameId).i32(kType, kind).i32(kIndex, day).send();
}

void SocketSend::getVIPInfo() { Request("c105").send(); }

void SocketSend::getVIPAward(int gameId, int level, int kind) {
  Request("c106").i32(kGameId, gameId).i32(kIndex, level).i32(kType, kind).send();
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
  // Must come before the search, or an expired purchase would go on blocking its goods.
  dropAnsweredLate(now);
  for (const Purchase& p : diamondPurchases_) {
    if (p.goodsId == goodsId) {
      eng::log("SocketSend: a purchase of goods %d waits for its answer; not sent again", goodsId);
      return;
    }
  }
  // Noted only when sent, so a purchase that was filtered or could not be encoded can be tried
  // again at once. Purchases of different goods may wait side by side.
  if (Request("c107").i32(kGoodsId, goodsId).i32(kBuyCount, count).send()) diamondPurchases_.push_back({goodsId, now});
}

void SocketSend::settleDiamondPurchase() {
  dropAnsweredLate(eng::clock::monotonicMs());
  // The answer is matched by position, not by goods id. With nothing waiting it changes nothing.
  if (!diamondPurchases_.empty()) diamondPurchases_.pop_front();
}

void SocketSend::getDailyData(int gameId, const std::string& channel) {
  Request("c101").i32(kGameId, gameId).utf8(kChannel, channel).send();
}

void SocketSend::getNewPlayerData(int gameId, int kind) { Request("c103").i32(kGameId, gameId).i32(kType, kind).send(); }

void SocketSend::getNewDailyData(int gameId) { Request("c108").i32(kGameId, gameId).send(); }

void SocketSend::getNewDailyAwardData(int gameId, int kind, int day) {
  Request("c109").i32(kGameId, gameId).i32(kType, kind).i32(kIndex, day).send();
}

void SocketSend::getNewDailyAwardData_Ad(int gameId, int kind) { Request("c110").i32(kGameId, gameId).i32(kType, kind).send(); }

// The game id comes from the session at the time of the call, not from the caller.
void SocketSend::getGamePropsReq(int kind) { Request("c71").i32(kGameId, context_.currentGameId()).i32(kType, kind).send(); }

void SocketSend::queryPlaceInfoReq(int64_t userId) { Request("c96").i64(kUserId, userId).send(); }

void SocketSend::sendOrder(OrderGuard& guard, int payType, int goodsId, int point, int subPoint, int count,
                           int payRule, const int* goodsPropId) {
  // Passing the guard starts the 2000 ms wait whether or not the request below is then sent.
  if (!guard.pass()) return;
  Request r("c83");
  r.i32(kPayType, payType)
      .i32(kGoodsId, goodsId)
      .i32(kPoint, point)
      .i32(kSubPoint, subPoint == -1 ? point : subPoint)
      .i32(kBuyCount, count)
      .i32(kOrderRoomId, context_.currentRoomId())
      .utf8(kNetworkType, context_.currentNetworkType())
      .i32(kPayRule, payRule);
  // A pointer, so that "no such key" differs from the value 0: a plain order leaves the key out, a
  // diamond order puts it whatever its value.
  if (goodsPropId) r.i32(kGoodsPropId, *goodsPropId);
  // The application hears of the order only once its frame went to the connection.
  if (r.send()) context_.noteOrderSent(goodsId);
}

void SocketSend::getOrderInfo(int payType, int goodsId, int point, int subPoint, int count, int payRule) {
  sendOrder(order_, payType, goodsId, point, subPoint, count, payRule, nullptr);
}

void SocketSend::getOrderInfo_zuanshi(int payType, int goodsId, int point, int subPoint, int count, int payRule,
                                      int goodsPropId) {
  // Has a guard of its own, so an order of one kind never holds back one of the other.
  sendOrder(orderZuanshi_, payType, goodsId, point, subPoint, count, payRule, &goodsPropId);
}

void SocketSend::doQuickStart(int gameId, int listKind, int b) {
  Request("c72").i32(kLocation, listKind).i32(kGameId, gameId).i32(kQuickStartRoom, b).send();
}

void SocketSend::getGoodsRecommend(int point, int roomId) { Request("m76").i32(kPoint, point).i32(kAuxValue, roomId).send(); }

void SocketSend::getRankInfo(int kind) { Request("c89").i32(kType, kind).send(); }

void SocketSend::getAdAWard(int kind, int amount) {
  Request r("c100");
  r.i32(kType, kind);
  // An amount of 0 is expressed by leaving the key out.
  if (amount != 0) r.i32(kAmount, amount);
  r.send();
}

void SocketSend::getThemeInfo() { Request("c90").send(); }

void SocketSend::getGameConfig(int netProvider, int payMode, const std::string& channel, const std::string& mac,
                               const std::string& imei, const std::string& simInfo, const std::string& imsi,
                               const std::string& accountToken) {
  // All texts are put here, empty ones included, so the record has the same keys on every call.
  Request("m74")
      .i32(kType, netProvider)
      .i32(kPayMode, payMode)
      .utf8(kChannel, channel)
      .utf8(kMac, mac)
      .utf8(kImei, imei)
      .utf8(kSimInfo, simInfo)
      .utf8(kImsi, imsi)
      .utf8(kAccountToken, accountToken)
      .send();
}

void SocketSend::getBankruptSubsidy(int gameId) { Request("c95").i32(kGameId, gameId).send(); }

void SocketSend::getPayTimeReq(int gameId) { Request("c91").i32(kGameId, gameId).send(); }

void SocketSend::exeHallPing() { Request("m77").send(); }

void SocketSend::exeGamePing(int gameId, int roomId) { Request("PingReq").i32(kGameId, gameId).i32(kRoomId, roomId).send(); }

void SocketSend::getTaskList(int gameId, const std::string& channel, int a, short version, short kind) {
  // kVersion and kType are 16-bit here, though other requests put kType as 32-bit; changing i16 to
  // i32 would change the type stored in the record.
  Request("c70").i32(kGameId, gameId).i32(kList, a).utf8(kChannel, channel).i16(kVersion, version).i16(kType, kind).send();
}

void SocketSend::getTaskReward(int gameId, int taskId) { Request("c81").i32(kGameId, gameId).i32(kTaskId, taskId).send(); }

void SocketSend::requestExchangeList() { Request("c86").send(); }

void SocketSend::doExchange(int itemId, const std::string& s1, const std::string& s2, const std::string& s3,
                            const std::string& s4) {
  // Each text has its own key, so leaving out an empty one does not shift the others.
  Request("c87").i32(kItemId, itemId).utf8IfAny(kTitle, s1).utf8IfAny(kExchangeText2, s2).utf8IfAny(kExchangeText3, s3).utf8IfAny(kExchangeText4, s4).send();
}

void SocketSend::requestLookBeneath(int roomId) {
  Request("LookBeneathReq").i32(kGameId, context_.currentGameId()).i32(kRoomId, roomId).send();
}

namespace {
// Between runs: no order held back, frames to the process-wide connection.
const eng::ResetHook kSenderReset("net.socketSend", [] {
  SocketSend::instance().forgetOrders();
  SocketSend::instance().setConnection(nullptr);
});
}  // namespace
