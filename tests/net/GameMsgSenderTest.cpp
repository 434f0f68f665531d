/*
 * Checks the bytes and ids that GameMsgSender puts into its game messages. Each test calls the
 * sender inside the fixture's capture, which yields the names of the commands that reached the
 * fake server, and then reads the last record back. Three-player actions are compared byte by
 * byte, four-player ones are decoded with the rules' own action classes. Room, table and action
 * number come from shared singletons, so the tests set them before sending.
 */
#include "net/GameMsgSender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/UserData.h"
#include "rules/four/ActionInfo.h"
#include "tests/net/SenderFixture.h"

namespace {

constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }

// The mode starts at -1, which no test expects, so a record without a mode does not pass as mode
// 0.
struct Action {
  std::vector<int> bytes;
  int mode = -1;
  int roomId = 0;
  int tableId = 0;
  int64_t number = 0;
};

class GameMsgSenderTest : public nettest::SenderTest {
 protected:
  GameMsgSender& sender = GameMsgSender::instance();

  // The sender and the user data are singletons; values left by an earlier test would otherwise
  // end up in the next messages.
  void SetUp() override {
    SenderTest::SetUp();
    sender.setGameActionNum(0);
    UserData::getInstance()->tableId = 0;
  }

  // The single "GameActionReq" that calls produced.
  Action action(const std::function<void()>& calls) {
    Action a;
    std::vector<std::string> names = sent([&](SocketSend&) { calls(); });
    EXPECT_EQ(names, std::vector<std::string>{"GameActionReq"});
    // With none or several messages there is no single record to read, so the defaults go back and
    // the caller's checks fail without touching a missing request.
    if (names.size() != 1) return a;
    const IDataX& r = *server.last("GameActionReq")->record;
    int len = 0;
    // The first call, without a buffer, only asks for the length; the second fills a buffer of
    // that size. Going through unsigned char keeps bytes above 127 positive in the int list.
    r.GetBytes(K(-499), nullptr, len);
    std::vector<unsigned char> b(static_cast<size_t>(len));
    r.GetBytes(K(-499), b.data(), len);
    a.bytes.assign(b.begin(), b.end());
    r.GetInt(K(-170), a.mode);
    r.GetInt(K(-298), a.roomId);
    r.GetInt(K(-297), a.tableId);
    r.GetInt64(K(-589), a.number);
    return a;
  }
};

TEST_F(GameMsgSenderTest, ThreePlayerMessages) {
  const signed char two[] = {5, 18};
  const signed char one[] = {7};
  // A play is 83, three zeros, the number of cards and the cards; targets follow with a count of
  // their own. Two cards and one target give 83, 0, 0, 0, 2, 5, 18, 1, 7. If targets are counted
  // but the pointer is null, that last part is left out entirely.
  struct Case {
    const char* title;
    std::function<void()> send;
    std::vector<int> bytes;
  } cases[] = {
      {"call", [&] { sender.sendCallLord(); }, {82, 3}},
      {"rob", [&] { sender.sendRobLord(); }, {82, 4}},
      {"neither", [&] { sender.sendNotCallRob(); }, {82, 0}},
      {"two cards", [&] { sender.sendOutCard(two, 2, nullptr, 0); }, {83, 0, 0, 0, 2, 5, 18}},
      {"a wild card standing for a rank", [&] { sender.sendOutCard(two, 2, one, 1); }, {83, 0, 0, 0, 2, 5, 18, 1, 7}},
      {"targets counted but not given", [&] { sender.sendOutCard(two, 2, nullptr, 2); }, {83, 0, 0, 0, 2, 5, 18}},
      {"pass", [&] { sender.sendNotOut(); }, {83, 0, 0, 0, 0}},
      {"trustee", [&] { sender.sendTrustee(1); }, {87, 1}},
      {"show cards", [&] { sender.sendBrightCard(); }, {88}},
  };
  int room = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Every send, showing the cards included, takes the ids in use now.
    UserData::getInstance()->roomId = ++room;
    // Both ids change for each case, 101 and 1101 for the first, so an id remembered from an
    // earlier send would be noticed.
    UserData::getInstance()->tableId = room + 1000;
    Action a = action(c.send);
    EXPECT_EQ(a.bytes, c.bytes);
    EXPECT_EQ(a.mode, 0);
    EXPECT_EQ(a.roomId, room);
    EXPECT_EQ(a.tableId, room + 1000);
  }
}

TEST_F(GameMsgSenderTest, ActionNumberTravelsInSixtyFourBits) {
  // Cut to 32 bits this number would arrive as 705032704.
  sender.setGameActionNum(5000000000LL);
  EXPECT_EQ(action([&] { sender.sendTrustee(0); }).number, 5000000000LL);
  EXPECT_EQ(action([&] { sender.sendTrustee4P(false); }).number, 5000000000LL);
}

TEST_F(GameMsgSenderTest, OversizedPlaysAreRefused) {
  std::vector<signed char> cards(130, 3);
  const signed char targets[] = {1, 2};
  // Five leading bytes and 122 cards make 127 bytes, the longest play shown to pass; one more card
  // makes 128 and is refused.
  EXPECT_EQ(action([&] { EXPECT_TRUE(sender.sendOutCard(cards.data(), 122, nullptr, 0)); }).bytes.size(), 127u);
  // All refused calls share one capture, so the empty list proves that none of them sent anything,
  // besides returning false.
  auto none = sent([&](SocketSend&) {
    EXPECT_FALSE(sender.sendOutCard(cards.data(), 123, nullptr, 0));
    EXPECT_FALSE(sender.sendOutCard(cards.data(), 120, targets, 2));  // 5 + 120 + 3 bytes
    EXPECT_FALSE(sender.sendOutCard(cards.data(), -1, nullptr, 0));
    EXPECT_FALSE(sender.sendOutCard(nullptr, 2, nullptr, 0));
    EXPECT_FALSE(sender.sendOutCard4P(nullptr, 3));
  });
  EXPECT_TRUE(none.empty());
}

TEST_F(GameMsgSenderTest, FourPlayerActionRecords) {
  UserData::getInstance()->roomId = 55;
  Action bid = action([&] { sender.sendCallRobLord4P(true, tarvu_ddz::kBidRobLord); });
  EXPECT_EQ(bid.mode, 2);
  EXPECT_EQ(bid.roomId, 55);
  // The bytes go back into a char string because the action classes decode from that.
  std::string bytes(bid.bytes.begin(), bid.bytes.end());
  tarvu_ddz::ActionInfoCallRobLandlord callRob;
  ASSERT_TRUE(callRob.decode(bytes.data(), int(bytes.size())));
  EXPECT_TRUE(callRob.yes);
  EXPECT_EQ(callRob.kind, tarvu_ddz::kBidRobLord);

  const signed char cards[] = {1, 53};
  struct Case {
    const char* title;
    std::function<void()> send;
    std::vector<CardSeq> cards;
  } plays[] = {
      {"pass", [&] { sender.sendOutCard4P(cards, 0); }, {}},
      {"two cards", [&] { sender.sendOutCard4P(cards, 2); }, {1, 53}},
      {"from a vector", [&] { sender.sendOutCard4P(std::vector<char>{14, 54}); }, {14, 54}},
  };
  for (const Case& c : plays) {
    SCOPED_TRACE(c.title);
    Action a = action(c.send);
    EXPECT_EQ(a.mode, 3);
    std::string b(a.bytes.begin(), a.bytes.end());
    tarvu_ddz::ActionInfoPlay play;
    ASSERT_TRUE(play.decode(b.data(), int(b.size())));
    EXPECT_EQ(play.cards, c.cards);
  }

  Action trust = action([&] { sender.sendTrustee4P(true); });
  EXPECT_EQ(trust.mode, 5);
  std::string t(trust.bytes.begin(), trust.bytes.end());
  tarvu_ddz::ActionInfoTrust on;
  ASSERT_TRUE(on.decode(t.data(), int(t.size())));
  EXPECT_TRUE(on.on);
}

TEST_F(GameMsgSenderTest, AnimationAndPlayAgainTakeTheCurrentRoom) {
  UserData::getInstance()->roomId = 77;
  EXPECT_EQ(sent([&](SocketSend&) {
              sender.sendInteractAnimation(1, 2, 4005);
              sender.sendPlayAgain();
            }),
            (std::vector<std::string>{"SendAnimationReq", "PlayAgainReq"}));
  int room = 0;
  server.last("SendAnimationReq")->record->GetInt(K(-298), room);
  EXPECT_EQ(room, 77);
  // Set back to 0 so that the 77 read from the first record cannot stand in for a room missing
  // from the second.
  room = 0;
  server.last("PlayAgainReq")->record->GetInt(K(-298), room);
  EXPECT_EQ(room, 77);
}

}  // namespace
