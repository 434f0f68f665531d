/*
 * Drives the request builders of SocketSend through a live connection and checks what the server
 * receives, what is held back and what is logged. One table test covers the contents of the
 * requests: command, keys, types and values. The others cover repeated orders and purchases, the
 * log and a large frame. Time comes from the fixture's manual clock, so intervals pass only when a
 * test moves it. SocketSend and PayOrderGuard are singletons, so tests that leave orders waiting
 * in them clear those at the end.
 */
#include "net/SocketSend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/java/JavaCalls.h"
#include "app/java/PayOrderGuard.h"
#include "app/state/UserData.h"
#include "net/GameNetBean.h"
#include "net/NetFilter.h"
#include "net/proto/QzDataX.h"
#include "platform/JavaStandIn.h"
#include "tests/net/Loopback.h"
#include "tests/net/SenderFixture.h"
#include "tools/fakeserver/GameServer.h"

namespace {

using SocketSendTest = nettest::SenderTest;

// "type:value" of one item, read back through the typed getters.
std::string describe(const IDataX& r, int key) {
  // Keys are written as negative numbers but looked up as 16 bits, so -299 becomes 65237.
  unsigned short k = static_cast<unsigned short>(key);
  int len = 0;
  // A null buffer asks just for the length, and the second call then fills a string of that size.
  // The prefix comes from the first getter that succeeds, so the test relies on getters refusing
  // items of another type.
  if (r.GetBytes(k, nullptr, len)) {
    std::string s(static_cast<size_t>(len), '\0');
    r.GetBytes(k, reinterpret_cast<unsigned char*>(&s[0]), len);
    return "bytes:" + s;
  }
  if (r.GetUTF8String(static_cast<short>(key), nullptr, len)) {
    std::string s(static_cast<size_t>(len), '\0');
    r.GetUTF8String(static_cast<short>(key), &s[0], len);
    return "utf8:" + s;
  }
  // Tried before the 32-bit getter, so that a 64-bit item is labelled by its own type.
  int64_t v64 = 0;
  if (r.GetInt64(k, v64)) return "int64:" + std::to_string(v64);
  int32_t v = 0;
  // A key that was not sent gives a text too, so it shows up as a difference in the compared
  // lists.
  if (!r.GetInt(k, v)) return "absent";
  // GetInt reads both shorts and ints, so the type has to be taken from the text dump of the
  // record. The key is part of the search text, as another item may be a short.
  bool isShort = r.ToString().find("(K:" + std::to_string(key) + ",T:DX_TYPE_SHORT,") != std::string::npos;
  return (isShort ? "short:" : "int:") + std::to_string(v);
}

// The value has the form that describe() returns, such as "int64:5000000000", so one comparison
// covers both type and content.
struct Item {
  int key;
  std::string value;
};

// One row of the table: call runs a single builder, command is the name that must arrive, and
// items lists the complete contents of the record. An empty list means a record with no items.
struct BuilderCase {
  const char* builder;
  std::function<void(SocketSend&)> call;
  const char* command;
  std::vector<Item> items;
};

TEST_F(SocketSendTest, EveryBuilderPutsItsKeysAndTypes) {
  const unsigned char action[] = {83, 0, 0, 0, 1, 33};
  // The length is given because the bytes contain zeros. Built from the pointer alone, the text
  // would end after the first byte, 83.
  std::string actionText(reinterpret_cast<const char*>(action), sizeof action);
  // Some rows fix more than keys and types. Empty texts are left out, as in modifyUserInfo and
  // doExchange. exeChatSend adds its text for 16777215 but not for 3. A sub point of -1 in
  // getOrderInfo_zuanshi puts the third argument, 3, under -659 as well, whereas getOrderInfo
  // sends its own 4 there. The 31 under -293 and WIFI under -173 are no arguments: they come from
  // the fixture's room id and Java handler.
  const BuilderCase cases[] = {
      {"getUserInfo", [](SocketSend& s) { s.getUserInfo(1, 5000000000LL); }, "c94",
       {{-299, "int:1"}, {-399, "int64:5000000000"}}},
      {"modifyUserInfo", [](SocketSend& s) { s.modifyUserInfo("f", "名字", "3"); }, "c80",
       {{-387, "bytes:f"}, {-398, "utf8:名字"}, {-535, "utf8:3"}}},
      {"modifyUserInfo empty texts", [](SocketSend& s) { s.modifyUserInfo("", "name", ""); }, "c80",
       {{-398, "utf8:name"}}},
      {"exeGameAction", [&](SocketSend& s) { s.exeGameAction(1, 2, 3, action, 6, 4000000000LL, 0); }, "GameActionReq",
       {{-299, "int:1"}, {-298, "int:2"}, {-297, "int:3"}, {-499, "bytes:" + actionText},
        {-589, "int64:4000000000"}, {-170, "int:0"}}},
      {"exePlayAgain", [](SocketSend& s) { s.exePlayAgain(1, 12); }, "PlayAgainReq", {{-299, "int:1"}, {-298, "int:12"}}},
      {"exeEnterRoom", [](SocketSend& s) { s.exeEnterRoom(1, 13); }, "EnterRoomReq", {{-299, "int:1"}, {-298, "int:13"}}},
      {"exeExitGame", [](SocketSend& s) { s.exeExitGame(); }, "ExitGameReq", {{-299, "int:1"}}},
      {"exeExitRoom", [](SocketSend& s) { s.exeExitRoom(1, 2, 3); }, "ExitRoomReq",
       {{-299, "int:1"}, {-298, "int:2"}, {-297, "int:3"}}},
      {"exeCancelMatch", [](SocketSend& s) { s.exeCancelMatch(1, 14); }, "CancelMatchReq",
       {{-299, "int:1"}, {-298, "int:14"}}},
      {"exeReconnectGame", [](SocketSend& s) { s.exeReconnectGame(1, 15); }, "ReplayReq",
       {{-299, "int:1"}, {-298, "int:15"}}},
      {"exeChatSend free text", [](SocketSend& s) { s.exeChatSend(9000000001LL, 1, 2, 3, 16777215, "hi"); },
       "ChatNotify",
       {{-399, "int64:9000000001"}, {-299, "int:1"}, {-298, "int:2"}, {-297, "int:3"}, {-382, "int:16777215"},
        {-380, "utf8:hi"}}},
      {"exeChatSend phrase", [](SocketSend& s) { s.exeChatSend(7, 1, 2, 3, 3, "ignored"); }, "ChatNotify",
       {{-399, "int64:7"}, {-299, "int:1"}, {-298, "int:2"}, {-297, "int:3"}, {-382, "int:3"}}},
      {"exeChatSend empty free text", [](SocketSend& s) { s.exeChatSend(7, 1, 2, 3, 16777215, ""); }, "ChatNotify",
       {{-399, "int64:7"}, {-299, "int:1"}, {-298, "int:2"}, {-297, "int:3"}, {-382, "int:16777215"}}},
      {"getPropList", [](SocketSend& s) { s.getPropList(); }, "c73", {}},
      {"sendAnimationReq", [](SocketSend& s) { s.sendAnimationReq(1, 2, 6000000000LL, 7000000000LL, 4003); },
       "SendAnimationReq",
       {{-299, "int:1"}, {-298, "int:2"}, {-541, "int64:6000000000"}, {-518, "int64:7000000000"}, {-517, "int:4003"}}},
      {"getDailyAward", [](SocketSend& s) { s.getDailyAward(1, "chn"); }, "c102", {{-299, "int:1"}, {-429, "utf8:chn"}}},
      {"getNewPlayerAward", [](SocketSend& s) { s.getNewPlayerAward(1, 2, 3); }, "c104",
       {{-299, "int:1"}, {-599, "int:2"}, {-589, "int:3"}}},
      {"getVIPInfo", [](SocketSend& s) { s.getVIPInfo(); }, "c105", {}},
      {"getVIPAward", [](SocketSend& s) { s.getVIPAward(1, 4, 2); }, "c106",
       {{-299, "int:1"}, {-589, "int:4"}, {-599, "int:2"}}},
      {"exchangeForZuanshi", [](SocketSend& s) { s.exchangeForZuanshi(88, 2); }, "c107", {{-408, "int:88"}, {-439, "int:2"}}},
      {"getDailyData", [](SocketSend& s) { s.getDailyData(1, "c"); }, "c101", {{-299, "int:1"}, {-429, "utf8:c"}}},
      {"getNewPlayerData", [](SocketSend& s) { s.getNewPlayerData(1, 2); }, "c103", {{-299, "int:1"}, {-599, "int:2"}}},
      {"getNewDailyData", [](SocketSend& s) { s.getNewDailyData(1); }, "c108", {{-299, "int:1"}}},
      {"getNewDailyAwardData", [](SocketSend& s) { s.getNewDailyAwardData(1, 2, 6); }, "c109",
       {{-299, "int:1"}, {-599, "int:2"}, {-589, "int:6"}}},
      {"getNewDailyAwardData_Ad", [](SocketSend& s) { s.getNewDailyAwardData_Ad(1, 2); }, "c110",
       {{-299, "int:1"}, {-599, "int:2"}}},
      {"getGamePropsReq", [](SocketSend& s) { s.getGamePropsReq(5); }, "c71", {{-299, "int:1"}, {-599, "int:5"}}},
      {"queryPlaceInfoReq", [](SocketSend& s) { s.queryPlaceInfoReq(8000000000LL); }, "c96", {{-399, "int64:8000000000"}}},
      {"getOrderInfo", [](SocketSend& s) { s.getOrderInfo(1, 2, 3, 4, 5, 6); }, "c83",
       {{-432, "int:1"}, {-408, "int:2"}, {-661, "int:3"}, {-659, "int:4"}, {-439, "int:5"}, {-293, "int:31"},
        {-173, "utf8:WIFI"}, {-202, "int:6"}}},
      {"getOrderInfo_zuanshi no sub point",
       [](SocketSend& s) { s.getOrderInfo_zuanshi(1, 2, 3, -1, 5, 6, 1016); }, "c83",
       {{-432, "int:1"}, {-408, "int:2"}, {-661, "int:3"}, {-659, "int:3"}, {-439, "int:5"}, {-293, "int:31"},
        {-173, "utf8:WIFI"}, {-202, "int:6"}, {-449, "int:1016"}}},
      {"doQuickStart", [](SocketSend& s) { s.doQuickStart(1, 2, -1); }, "c72",
       {{-1980, "int:2"}, {-299, "int:1"}, {-1897, "int:-1"}}},
      {"getGoodsRecommend", [](SocketSend& s) { s.getGoodsRecommend(7, 0); }, "m76", {{-661, "int:7"}, {-194, "int:0"}}},
      {"getRankInfo", [](SocketSend& s) { s.getRankInfo(2); }, "c89", {{-599, "int:2"}}},
      {"getAdAWard", [](SocketSend& s) { s.getAdAWard(3, 500); }, "c100", {{-599, "int:3"}, {-392, "int:500"}}},
      {"getAdAWard no amount", [](SocketSend& s) { s.getAdAWard(31, 0); }, "c100", {{-599, "int:31"}}},
      {"getThemeInfo", [](SocketSend& s) { s.getThemeInfo(); }, "c90", {}},
      {"getGameConfig", [](SocketSend& s) { s.getGameConfig(2, 1, "ch", "mac", "imei", "sim", "imsi", "tok"); }, "m74",
       {{-599, "int:2"}, {-190, "int:1"}, {-429, "utf8:ch"}, {-189, "utf8:mac"}, {-188, "utf8:imei"},
        {-187, "utf8:sim"}, {-186, "utf8:imsi"}, {-184, "utf8:tok"}}},
      {"getBankruptSubsidy", [](SocketSend& s) { s.getBankruptSubsidy(1); }, "c95", {{-299, "int:1"}}},
      {"getPayTimeReq", [](SocketSend& s) { s.getPayTimeReq(1); }, "c91", {{-299, "int:1"}}},
      {"exeHallPing", [](SocketSend& s) { s.exeHallPing(); }, "m77", {}},
      {"exeGamePing", [](SocketSend& s) { s.exeGamePing(1, 9); }, "PingReq", {{-299, "int:1"}, {-298, "int:9"}}},
      {"getTaskList", [](SocketSend& s) { s.getTaskList(1, "ch", 0, 57, 2); }, "c70",
       {{-299, "int:1"}, {-199, "int:0"}, {-429, "utf8:ch"}, {-193, "short:57"}, {-599, "short:2"}}},
      {"getTaskReward", [](SocketSend& s) { s.getTaskReward(1, 77); }, "c81", {{-299, "int:1"}, {-598, "int:77"}}},
      {"requestExchangeList", [](SocketSend& s) { s.requestExchangeList(); }, "c86", {}},
      {"doExchange", [](SocketSend& s) { s.doExchange(5, "a", "", "c", "d"); }, "c87",
       {{-2001, "int:5"}, {-594, "utf8:a"}, {-897, "utf8:c"}, {-896, "utf8:d"}}},
      {"requestLookBeneath", [](SocketSend& s) { s.requestLookBeneath(21); }, "LookBeneathReq",
       {{-299, "int:1"}, {-298, "int:21"}}},
  };
  for (const BuilderCase& c : cases) {
    SCOPED_TRACE(c.builder);
    // Starts each row a full guard interval after the one before, so an order guard armed earlier
    // cannot hold its request back.
    clock.now += SocketSend::kOrderGuardMs;
    ASSERT_EQ(sent(c.call), std::vector<std::string>{c.command});
    // The last request is the marker that sent() adds, so the builder's own is the one before it.
    // The assertion above ensures that it exists.
    const fake::Request& r = server.requests()[server.requests().size() - 2];
    EXPECT_EQ(r.cipher, 1);
    EXPECT_EQ(r.userId, 9000000001LL);
    std::vector<std::string> want, got;
    for (const Item& i : c.items) {
      want.push_back(std::to_string(i.key) + "=" + i.value);
      got.push_back(std::to_string(i.key) + "=" + describe(*r.record, i.key));
    }
    EXPECT_EQ(got, want);
    // The loop looks up just the listed keys and would not notice an extra item; the count does.
    EXPECT_EQ(static_cast<const QzDataX&>(*r.record).itemCount(), int(c.items.size())) << r.record->ToString();
  }
}

TEST_F(SocketSendTest, OrderGuardsAreSeparateAndTimedOnTheMonotonicClock) {
  auto order = [](SocketSend& s) { s.getOrderInfo(1, 2, 3, 4, 5, 6); };
  auto zuanshi = [](SocketSend& s) { s.getOrderInfo_zuanshi(1, 2, 3, 4, 5, 6, 7); };
  EXPECT_EQ(sent(order).size(), 1u);
  clock.now += 1500;
  // The refused try must not restart the guard, or the order at 2000, only 500 ms after this one,
  // would be refused too.
  EXPECT_EQ(sent(order).size(), 0u);
  EXPECT_EQ(sent(zuanshi).size(), 1u);  // its own guard
  clock.now += 500;                     // 2000 after the first order
  EXPECT_EQ(sent(order).size(), 1u);
  clock.now -= 3600 * 1000;  // set back: not blocked
  EXPECT_EQ(sent(order).size(), 1u);
}

TEST_F(SocketSendTest, AnOrderSentAndOnlyThatAwaitsItsAnswer) {
  PayOrderGuard* guard = PayOrderGuard::getInstance();
  // The guard is shared by the whole process, so orders left by other tests would spoil the count
  // below.
  guard->reset();
  EXPECT_EQ(sent([](SocketSend& s) { s.getOrderInfo(1, 42, 3, 4, 5, 6); }).size(), 1u);
  clock.now += 100;
  EXPECT_EQ(sent([](SocketSend& s) { s.getOrderInfo(1, 43, 3, 4, 5, 6); }).size(), 0u);  // throttled
  EXPECT_EQ(sent([](SocketSend& s) { s.getOrderInfo_zuanshi(1, 44, 3, 4, 5, 6, 1016); }).size(), 1u);
  // Orders 42 and 44 were sent and are waiting. Order 43 was throttled and must not be registered,
  // since no answer to it can come.
  EXPECT_EQ(guard->outstanding(), 2u);
  EXPECT_FALSE(guard->acceptAnswer(43));
  EXPECT_TRUE(guard->acceptAnswer(42));
  // An answer is accepted once; a second one for the same order finds nothing waiting.
  EXPECT_FALSE(guard->acceptAnswer(42));
  EXPECT_TRUE(guard->acceptAnswer(44));
  guard->reset();
}

TEST_F(SocketSendTest, ADiamondPurchaseOfAGoodsGoesAgainOnlyOnceAnsweredOrLongUnanswered) {
  // The inner lambda outlives this call, so it captures goods by value.
  auto buy = [](int goods) { return [goods](SocketSend& s) { s.exchangeForZuanshi(goods, 1); }; };
  EXPECT_EQ(sent(buy(88)).size(), 1u);
  EXPECT_EQ(sent(buy(88)).size(), 0u);  // the double tap
  EXPECT_EQ(sent(buy(89)).size(), 1u);  // another goods has its own wait
  // The call names no goods. Of the two waiting it releases the one sent first, so 88 may go again
  // while 89 stays blocked.
  SocketSend::instance().settleDiamondPurchase();  // the answer to 88
  EXPECT_EQ(sent(buy(88)).size(), 1u);
  EXPECT_EQ(sent(buy(89)).size(), 0u);
  clock.now += SocketSend::kOrderGuardMs;  // 89's answer never came
  EXPECT_EQ(sent(buy(89)).size(), 1u);
  SocketSend::instance().forgetOrders();
  // Passes although the clock has not moved since the last purchase of 89, because forgetOrders()
  // dropped the wait.
  EXPECT_EQ(sent(buy(89)).size(), 1u);
  SocketSend::instance().forgetOrders();
}

TEST_F(SocketSendTest, ThrottledRequestsLeaveNoTraceOthersAreLogged) {
  g_NetFilter.setEnable(true);
  nettest::LogCapture logs;
  auto names = sent([](SocketSend& s) {
    // The clock stands still, so the second call falls within the interval of the first and is
    // dropped. The quick start goes out, as the filter has no interval for c72.
    s.exeEnterRoom(1, 2);
    s.exeEnterRoom(1, 2);
    s.doQuickStart(1, 0, -1);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"EnterRoomReq", "c72"}));
  // Two calls but one line: the filter decides before anything is logged.
  EXPECT_EQ(logs.count(std::string(71, '-') + "send msg:EnterRoomReq"), 1);
  EXPECT_EQ(logs.count("send msg:c72"), 1);
}

TEST_F(SocketSendTest, LogsNeverCarryTheTokenOrDeviceIds) {
  nettest::LogCapture logs;
  sent([](SocketSend& s) {
    s.getGameConfig(2, 1, "ch", "02:00:00:aa", "IMEI-864", "SIM-x", "IMSI-460", "TOKEN-secret");
    s.getOrderInfo(1, 2, 3, 4, 5, 6);
  });
  for (const std::string& line : logs.lines) {
    // WIFI is not passed in by this test. It reaches the order request through the fixture's Java
    // handler and must stay out of the log as well.
    for (const char* secret : {"02:00:00:aa", "IMEI-864", "SIM-x", "IMSI-460", "TOKEN-secret", "WIFI"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
  // What is logged: the command and its size.
  EXPECT_EQ(logs.count("send msg:m74 ("), 1);
  // One line for each of the two builder calls; the marker frame goes straight to the connection
  // and adds no such line.
  EXPECT_EQ(logs.count(" bytes)"), 2);
}

TEST_F(SocketSendTest, FramesAboveTheStackBufferStillLeaveWhole) {
  std::vector<unsigned char> data(3000, 9);
  sent([&](SocketSend& s) { s.exeGameAction(1, 2, 3, data.data(), int(data.size()), 1, 0); });
  int len = 0;
  // A null buffer asks for the length alone, which is enough to show that the payload was not cut
  // short.
  ASSERT_TRUE(server.last("GameActionReq")->record->GetBytes(static_cast<unsigned short>(-499), nullptr, len));
  EXPECT_EQ(len, 3000);
}

}  // namespace
