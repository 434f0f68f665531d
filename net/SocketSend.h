#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "net/NetContext.h"

class DataXCmd;
class GameNetBean;

// The one place where requests to the game server are built: one operation
// per command. Each builds a record, frames it (encrypted, stamped with the
// player's user id) and hands it to the connection. Main thread only.
class SocketSend {
 public:
  // The game id the exit request always carries.
  static constexpr int kExitGameId = 1;
  // Free-text chat id.
  static constexpr int kFreeTextChat = 16777215;
  // Order requests closer together than this are dropped; so is a diamond
  // purchase of a goods whose last purchase waits this long for its answer.
  static constexpr int64_t kOrderGuardMs = 2000;

  static SocketSend& instance();

  // Where frames go; null (the default) means GameNetBean::getInstance().
  void setConnection(GameNetBean* connection) { connection_ = connection; }
  // The session the requests are stamped with; set by the application.
  void setContext(NetContext context) { context_ = std::move(context); }
  const NetContext& context() const { return context_; }
  // Forgets the orders and diamond purchases sent so far: the next one is
  // not held back.
  void forgetOrders() {
    order_ = {};
    orderZuanshi_ = {};
    diamondPurchases_.clear();
  }
  // A diamond purchase answer ("s107") arrived: it answers the oldest
  // purchase waiting (answers come in order).
  void settleDiamondPurchase();

  void getUserInfo(int gameId, int64_t userId);
  void modifyUserInfo(const std::string& sex, const std::string& nickname, const std::string& headIndex);
  void exeGameAction(int gameId, int roomId, int tableId, const unsigned char* data, int length,
                     int64_t actionNumber, int actionMode);
  void exePlayAgain(int gameId, int roomId);
  void exeEnterRoom(int gameId, int roomId);
  void exeExitGame();
  void exeExitRoom(int gameId, int roomId, int tableId);
  void exeCancelMatch(int gameId, int roomId);
  void exeReconnectGame(int gameId, int roomId);
  void exeChatSend(int64_t userId, int gameId, int roomId, int tableId, int chatId, const std::string& text);
  void getPropList();
  void sendAnimationReq(int gameId, int roomId, int64_t fromUserId, int64_t toUserId, int animationId);
  void getDailyAward(int gameId, const std::string& channel);
  void getNewPlayerAward(int gameId, int kind, int day);
  void getVIPInfo();
  void getVIPAward(int gameId, int level, int kind);
  // Sends nothing while a purchase of the goods waits for its answer, for
  // at most kOrderGuardMs: a double tap spends once.
  void exchangeForZuanshi(int goodsId, int count);
  void getDailyData(int gameId, const std::string& channel);
  void getNewPlayerData(int gameId, int kind);
  void getNewDailyData(int gameId);
  void getNewDailyAwardData(int gameId, int kind, int day);
  void getNewDailyAwardData_Ad(int gameId, int kind);
  void getGamePropsReq(int kind);
  void queryPlaceInfoReq(int64_t userId);
  void getOrderInfo(int payType, int goodsId, int point, int subPoint, int count, int payRule);
  void getOrderInfo_zuanshi(int payType, int goodsId, int point, int subPoint, int count, int payRule,
                            int goodsPropId);
  void doQuickStart(int gameId, int listKind, int b);
  void getGoodsRecommend(int point, int roomId);
  void getRankInfo(int kind);
  void getAdAWard(int kind, int amount);
  void getThemeInfo();
  void getGameConfig(int netProvider, int payMode, const std::string& channel, const std::string& mac,
                     const std::string& imei, const std::string& simInfo, const std::string& imsi,
                     const std::string& accountToken);
  void getBankruptSubsidy(int gameId);
  void getPayTimeReq(int gameId);
  void exeHallPing();
  void exeGamePing(int gameId, int roomId);
  void getTaskList(int gameId, const std::string& channel, int a, short version, short kind);
  void getTaskReward(int gameId, int taskId);
  void requestExchangeList();
  void doExchange(int itemId, const std::string& s1, const std::string& s2, const std::string& s3,
                  const std::string& s4);
  void requestLookBeneath(int roomId);

  // Throttles, logs and hands one frame to the connection.
  // False when the send filter held it back or it cannot be encoded.
  bool sendPacket(DataXCmd& cmd);

 private:
  // Drops an order request sent within kOrderGuardMs of the last one that
  // passed; measured on the monotonic clock.
  struct OrderGuard {
    bool armed = false;
    int64_t lastMs = 0;
    bool pass();
  };

  SocketSend() = default;
  void sendOrder(OrderGuard& guard, int payType, int goodsId, int point, int subPoint, int count, int payRule,
                 const int* goodsPropId);

  struct Purchase {
    int goodsId;
    int64_t sentMs;
  };
  // Forgets the diamond purchases waiting longer than kOrderGuardMs.
  void dropAnsweredLate(int64_t now);

  GameNetBean* connection_ = nullptr;
  NetContext context_;
  OrderGuard order_;
  OrderGuard orderZuanshi_;
  // Oldest first.
  std::deque<Purchase> diamondPurchases_;
};
