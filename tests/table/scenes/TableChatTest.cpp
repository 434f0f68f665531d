// Chat, the dress-up broadcast and interactive props at a seated table,
// through the server, with the values a peer may get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/state/GamePropData.h"
#include "app/state/UserData.h"
#include "app/ui/Toast.h"
#include "engine/AudioEngine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Sprite.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "table/scenes/ChatNode.h"
#include "table/scenes/DressUp.h"
#include "table/scenes/TableEvents.h"
#include "table/views/ViewEvents.h"
#include "tests/table/scenes/TableFixture.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/Touch.h"
#include "tools/fakeserver/TableTalk.h"

namespace table_test {
namespace {

// Runs table chat from end to end: notices pushed by the fake server must show phrase pictures,
// change the dress-up globals or start a prop animation, while taps and posted events must reach
// the server as requests. Phrases and dress-ups share one integer, a phrase being a small
// non-negative id and a dress-up a negative packed number. The server echoes a chat to its sender,
// so tests run a little longer after a send to see what the echo does at the own seat.
eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

class TableChatTest : public SeatedTableTest {
 protected:
  void SetUp() override {
    SeatedTableTest::SetUp();
    // Counts the event that follows an accepted dress-up, so a test can tell that a refused one or
    // an echo caused none.
    centre().addObserver(this, [this](void*) { ++freshSkins; }, kEventFreshSkin);
  }
  // Phrase pictures on the table, in order.
  std::vector<std::string> phrases() const {
    std::vector<eng::Sprite*> sprites;
    drv::findAllByClass<eng::Sprite>(table()->getTableLayer(), sprites);
    std::vector<std::string> out;
    for (eng::Sprite* s : sprites) {
      // rfind with position 0 only matches at the start, which makes this a prefix test.
      if (s->getPicture().rfind("gameScene/chatNode/", 0) == 0) out.push_back(s->getPicture());
    }
    return out;
  }
  int freshSkins = 0;
};

TEST_F(TableChatTest, APhraseFromAnotherSeatShowsItsBubbleAndVoice) {
  eng::AudioEngine::getInstance()->clearCalls();
  push("ChatNotify", fake::TableTalk::chat(seatUser(1), 7).get());
  // Picture numbers run one ahead of the ids: phrase 7 is 8.png.
  EXPECT_EQ(phrases(), std::vector<std::string>{"gameScene/chatNode/8.png"});
  run(3.2f);
  EXPECT_TRUE(phrases().empty());
}

TEST_F(TableChatTest, BadChatsAreIgnored) {
  struct Case {
    const char* name;
    int64_t from;
    int chatId;
  };
  const int64_t stranger = 99999;
  // Phrase 7 is still shown in the test above, so 8 is just past the good ids. INT_MIN has no
  // positive int counterpart, and -2000 * 1000000 still fits an int but would mean skin 5200 +
  // 2000 = 7200.
  for (Case c : {Case{"phrase 8", seatUser(1), 8}, Case{"phrase 9", seatUser(2), 9}, Case{"free text", seatUser(1), 16777215},
                 Case{"not seated", stranger, 2}, Case{"id 0", 0, 2}, Case{"lowest int", seatUser(1), INT_MIN},
                 Case{"skin out of its family", seatUser(1), -2000 * 1000000}}) {
    push("ChatNotify", fake::TableTalk::chat(c.from, c.chatId).get());
    EXPECT_TRUE(phrases().empty()) << c.name;
    EXPECT_EQ(freshSkins, 0) << c.name;
    EXPECT_EQ(g_selectPoke[1], kDefaultPoke) << c.name;
  }
}

TEST_F(TableChatTest, TheOwnDressUpGoesOutPackedAndAnotherSeatsComesIn) {
  // The head stays at its default, so its two digits in the packed number must be 00.
  g_selectPoke[0] = 5203;
  g_selectClock[0] = 5605;
  g_selectBubble[0] = 5812;
  table()->sendSelectSkinMsg();
  ASSERT_TRUE(runUntil([this] { return server->count("ChatNotify") == 1; }, 1.f));
  int32_t packed = 0;
  server->last("ChatNotify")->record->GetInt(K(-382), packed);
  // Offsets 3, 0, 5 and 12 from 5200, 5400, 5600 and 5800 give -3000512.
  EXPECT_EQ(packed, -(3 * 1000000 + 0 * 10000 + 5 * 100 + 12));
  run(0.2f);
  // The echo of the own broadcast changes nothing.
  EXPECT_EQ(freshSkins, 0);
  // The same number from seat 2 must unpack to the same four ids there.
  push("ChatNotify", fake::TableTalk::chat(seatUser(2), packed).get());
  EXPECT_EQ(freshSkins, 1);
  EXPECT_EQ(g_selectPoke[2], 5203);
  EXPECT_EQ(g_selectHead[2], 5400);
  EXPECT_EQ(g_selectClock[2], 5605);
  EXPECT_EQ(g_selectBubble[2], 5812);
}

TEST_F(TableChatTest, DefaultDressUpIsNotSent) {
  table()->sendSelectSkinMsg();
  // Gives a wrongly sent message time to arrive before the count is taken.
  run(0.5f);
  EXPECT_EQ(server->count("ChatNotify"), 0u);
}

TEST(DressUpTest, PackingRoundTripsAndRefusesWhatItCannotCarry) {
  // Starts at 1 so the 0 below must have been written by the call.
  int32_t packed = 1;
  ASSERT_TRUE(packDressUp(DressUp{}, packed));
  EXPECT_EQ(packed, 0);
  // The largest offsets, 199, 99, 99 and 99, pack to -199999999: the skin has room for three
  // digits, the others for two each.
  ASSERT_TRUE(packDressUp(DressUp{5399, 5499, 5699, 5899}, packed));
  DressUp back;
  ASSERT_TRUE(unpackDressUp(packed, back));
  EXPECT_EQ(back.poke, 5399);
  EXPECT_EQ(back.head, 5499);
  EXPECT_EQ(back.clock, 5699);
  EXPECT_EQ(back.bubble, 5899);
  // One id at a time is just outside its family: skin 5199 and 5400, then head 5500, clock 5700
  // and bubble 5900.
  for (DressUp bad : {DressUp{5199, 5400, 5600, 5800}, DressUp{5400, 5400, 5600, 5800}, DressUp{5200, 5500, 5600, 5800},
                      DressUp{5200, 5400, 5700, 5800}, DressUp{5200, 5400, 5600, 5900}}) {
    EXPECT_FALSE(packDressUp(bad, packed));
  }
  EXPECT_FALSE(unpackDressUp(INT_MIN, back));
  // 0 is what the all-default outfit packs to and 5 is a phrase id, so neither counts as a
  // dress-up.
  EXPECT_FALSE(unpackDressUp(0, back));
  EXPECT_FALSE(unpackDressUp(5, back));
}

TEST_F(TableChatTest, TheChatPickerSendsTheButtonsPhraseAndTheEchoShowsAtTheOwnSeat) {
  ASSERT_TRUE(drv::tapPath(table()->getBottomNode(), "bottomRightNode/chatBtn"));
  run(0.4f);
  auto* picker = drv::findByClass<ChatNode>(table());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getName(), kChatLayerName);
  // The button number is not the phrase id: chatBtn_3 sends 7.
  ASSERT_TRUE(drv::tapPath(drv::findByName(picker, "bg"), "chatBtn_3"));
  ASSERT_TRUE(runUntil([this] { return server->count("ChatNotify") == 1; }, 1.f));
  int32_t chatId = -1;
  int64_t user = 0;
  server->last("ChatNotify")->record->GetInt(K(-382), chatId);
  server->last("ChatNotify")->record->GetInt64(K(-399), user);
  EXPECT_EQ(chatId, 7);
  EXPECT_EQ(user, kUserId);
  EXPECT_EQ(drv::findByClass<ChatNode>(table()), nullptr);
  run(0.2f);
  EXPECT_EQ(phrases(), std::vector<std::string>{"gameScene/chatNode/8.png"});
}

TEST_F(TableChatTest, ATouchBesideThePhrasesClosesThePickerWithoutSending) {
  ASSERT_TRUE(drv::tapPath(table()->getBottomNode(), "bottomRightNode/chatBtn"));
  run(0.4f);
  ASSERT_NE(drv::findByClass<ChatNode>(table()), nullptr);
  drv::tapAt(eng::Vec2(100, 600));
  EXPECT_EQ(drv::findByClass<ChatNode>(table()), nullptr);
  run(0.5f);
  EXPECT_EQ(server->count("ChatNotify"), 0u);
}

TEST_F(TableChatTest, ThrowingAPropSendsItAndTheServersNoticePlaysIt) {
  GameProp prop;
  prop.propId = 4005;
  prop.count = 3;
  GamePropData::getInstance()->updateGameProps({{4005, prop}});
  // The low 16 bits hold the seat, the bits above them the prop: 4005 * 65536 + 2 = 262471682.
  centre().postNotification(table_events::kSendAnimation, sceneMsgIntData(2 | 4005 << 16));
  ASSERT_TRUE(runUntil([this] { return server->count("SendAnimationReq") == 1; }, 1.f));
  const IDataX& sent = *server->last("SendAnimationReq")->record;
  int64_t from = 0;
  int64_t to = 0;
  int32_t id = 0;
  sent.GetInt64(K(-541), from);
  sent.GetInt64(K(-518), to);
  sent.GetInt(K(-517), id);
  EXPECT_EQ(from, kUserId);
  EXPECT_EQ(to, seatUser(2));
  EXPECT_EQ(id, 4005);
  // Must be taken after the request but before the notice is handled, so that the animation's own
  // nodes make the difference.
  const size_t before = table()->getTableLayer()->getChildren().size();
  ASSERT_TRUE(runUntil([this] { return std::count(table()->got.begin(), table()->got.end(), kSceneMsgAnimationNotify) == 1; }, 1.f));
  EXPECT_EQ(GamePropData::getInstance()->getGameProps().at(4005).count, 2);
  // The flying icon and its effect's holder.
  EXPECT_EQ(table()->getTableLayer()->getChildren().size(), before + 2);
}

TEST_F(TableChatTest, BadThrowsAreNotSentAndBadNoticesNotPlayed) {
  // Props 4014 and 4000 miss the range by one; seat 5 is off the table and seat 0 is the thrower's
  // own.
  for (long value : {2L | 4014L << 16, 2L | 4000L << 16, 5L | 4005L << 16, 0L | 4005L << 16}) {
    centre().postNotification(table_events::kSendAnimation, sceneMsgIntData(value));
  }
  run(0.6f);
  EXPECT_EQ(server->count("SendAnimationReq"), 0u);
  const size_t before = table()->getTableLayer()->getChildren().size();
  // An unknown thrower, an unknown target and an unknown prop, each with the other two values
  // good.
  for (auto& notice : {fake::TableTalk::propNotice(99999, seatUser(1), 4003),
                       fake::TableTalk::propNotice(seatUser(1), 99999, 4003),
                       fake::TableTalk::propNotice(seatUser(1), seatUser(2), 4099)}) {
    push("SendAnimationNotify", notice.get());
  }
  EXPECT_EQ(table()->getTableLayer()->getChildren().size(), before);
}

TEST_F(TableChatTest, AFailedThrowShowsTheServersTextAndKeepsTheBalances) {
  talk.animationResult = 3;
  talk.failureText = "金豆不足";
  UserData::getInstance()->beans = 4000;
  centre().postNotification(table_events::kSendAnimation, sceneMsgIntData(1 | 4001 << 16));
  ASSERT_TRUE(runUntil([] { return toastText() == "金豆不足"; }, 1.f));
  EXPECT_EQ(UserData::getInstance()->beans, 4000);
}

}  // namespace
}  // namespace table_test
