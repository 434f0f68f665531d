// Table chat on its own: whose messages count, which seats a dress-up
// broadcast or a thrown prop may name, with players seated in a bare layer.
#include <gtest/gtest.h>

#include <string>

#include "app/state/AppGlobals.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "table/scenes/TableBalances.h"
#include "table/scenes/TableChat.h"
#include "table/views/PlayerManager.h"
#include "tests/support/EngineTest.h"

namespace {

// Drives a chat object directly: the fixture puts players with known ids on chairs 0 and 1 of a
// three-seat manager and binds it to the chat, and the tests then ask for seats or feed in packed
// integers. Results are read from return values, the global dress-up arrays or the captured log.
// The skin array and the log outlive a single case, so the loops reset them before each call.
constexpr int kSeats = 3;
constexpr int64_t kOwnId = 7001;
constexpr int64_t kOtherId = 7002;
constexpr long kPropShift = 16;
constexpr long kFirstProp = 4001;
constexpr long kLastProp = 4013;

class TableChatPartTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Scene* scene = runEmptyScene();
    layer = eng::Layer::create();
    scene->addChild(layer);
    players = std::make_unique<PlayerManager>(layer, static_cast<signed char>(kSeats));
    players->setSelfChairId(0);
    UserInfo self;
    self.userId = kOwnId;
    self.chairId = 0;
    players->updateData(self);
    UserInfo other;
    other.userId = kOtherId;
    other.chairId = 1;
    players->updateData(other);
    chat.bind({players.get(), nullptr, nullptr});
  }
  eng::Layer* layer = nullptr;
  std::unique_ptr<PlayerManager> players;
  TableBalances balances;
  // Initialised after balances, which its constructor takes, because members are set up in
  // declaration order.
  TableChat chat{kSeats, balances};
};

TEST_F(TableChatPartTest, OnlyPlayersSeatedHereHaveASeat) {
  EXPECT_EQ(chat.seatOfSeatedPlayer(kOwnId), 0);
  EXPECT_EQ(chat.seatOfSeatedPlayer(kOtherId), players->getSeatType(1));
  // Rules out both sides of the line above being -1 or the own seat 0.
  EXPECT_GT(chat.seatOfSeatedPlayer(kOtherId), 0);
  EXPECT_EQ(chat.seatOfSeatedPlayer(0), -1);
  EXPECT_EQ(chat.seatOfSeatedPlayer(9999), -1);
  TableChat unbound{kSeats, balances};
  EXPECT_EQ(unbound.seatOfSeatedPlayer(kOwnId), -1);
}

TEST_F(TableChatPartTest, ADressUpBroadcastDressesOnlyAnotherSeatWithItemsOfTheirFamilies) {
  // Skin 5201, head 5402, clock 5603, bubble 5804.
  constexpr int kPacked = -(1 * 1000000 + 2 * 10000 + 3 * 100 + 4);
  struct Case {
    int seat;
    int packed;
    int pokeAfter;
  };
  // The third number is the skin expected afterwards. Skin offset 300 would give 5200 + 300 =
  // 5500, past the family's last id 5399, so the default stays.
  const Case cases[] = {
      {1, kPacked, 5201}, {0, kPacked, kDefaultPoke}, {kSeatSlots, kPacked, kDefaultPoke}, {-1, kPacked, kDefaultPoke},
      {2, -(300 * 1000000), kDefaultPoke},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seat) + " " + std::to_string(c.packed));
    for (int seat = 0; seat < kSeatSlots; ++seat) g_selectPoke[seat] = kDefaultPoke;
    chat.parseSelectSkinMsg(c.seat, c.packed);
    // A seat off the array cannot be read back, so seat 1 is checked for a stray write instead.
    const int seat = c.seat >= 0 && c.seat < kSeatSlots ? c.seat : 1;
    EXPECT_EQ(g_selectPoke[seat], c.pokeAfter);
  }
  // Heads are not reset in the loop: this is the 5402 from the first case, which the refused ones
  // left alone.
  EXPECT_EQ(g_selectHead[1], kDefaultHead + 2);
}

TEST_F(TableChatPartTest, APropIsThrownOnlyAtAnotherSeatOfTheTable) {
  struct Case {
    int seat;
    long prop;
    bool refused;
  };
  // Seat 2 is accepted although nobody sits there; seat 3 is one past the table, and props 4000
  // and 4014 lie just outside the range.
  const Case cases[] = {
      {1, kFirstProp, false}, {2, kLastProp, false}, {0, kFirstProp, true},
      {kSeats, kFirstProp, true}, {1, kFirstProp - 1, true}, {1, kLastProp + 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seat) + " " + std::to_string(c.prop));
    logs->clear();
    // The shift binds tighter than the or: prop 4001 for seat 1 becomes 4001 * 65536 + 1 =
    // 262209537.
    chat.onEmotion(c.prop << kPropShift | c.seat);
    EXPECT_EQ(logs->contains("refused"), c.refused);
  }
}

}  // namespace
