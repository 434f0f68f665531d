// The game-over panel at a seated three-player table: its rows (multiples,
// bean changes, marks), today's wins and the packet button, the plain
// advertisement and the double-win and win-back offers of a small room.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame/SceneManagerNode.h"
#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "net/link/SceneMessages.h"
#include "net/link/ScenePayload.h"
#include "net/proto/QzDataX.h"
#include "platform/JavaStandIn.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/GameoverNode.h"
#include "table/scenes/TableDialogs.h"
#include "table/views/PlayerManager.h"
#include "tests/table/scenes/ThreeMessagesFixture.h"
#include "tools/driver/Driver.h"

namespace three_test {
namespace {

// Record keys in this file are negative, and the cast wraps them into the unsigned 16-bit range
// the numeric setters take: -399 becomes 65536 - 399 = 65137.
constexpr unsigned short K(int key) { return static_cast<unsigned short>(key); }

// Allowances with no game-over views: no advertisement, no offer, no packet.
constexpr int kNoViews = 0;
// One game-over offer view (units digit) and one packet view (hundreds digit).
constexpr int kOfferAndPacketViews = 101;

// Each test sets the user's allowances and room, opens the panel with open(), reads it through
// line(), text() and mark(), and in table-driven tests closes it with closePanel() before the next
// case. The lookups go through panel(), so a panel left open would let a case read the previous
// rows.
class GameoverPanelTest : public ThreeMessagesFixture {
 protected:
  // The base set-up runs first, so the zero allowances and zero wins written here are what each
  // test starts from. The recorded dialog calls are cleared last, which keeps calls made during
  // set-up out of the counts.
  void SetUp() override {
    ThreeMessagesFixture::SetUp();
    UserData* user = UserData::getInstance();
    user->adAllowances = kNoViews;
    user->adAllowances2 = kNoViews;
    setDataToLocal("winCountToday", 0);
    dialogs.calls.clear();
  }
  // The random source and the small-room list live outside the fixture and would leak into later
  // tests. Tests may therefore end with a fixed generator installed.
  void TearDown() override {
    eng::random::setSource(nullptr);
    RoomData::getInstance()->clearSmallRoomList();
    ThreeMessagesFixture::TearDown();
  }

  // One player's line. The first row handed to open() is the player's own; vipExtra defaults to
  // zero so that cases can leave it out.
  struct Row {
    std::string name;
    int change;
    int flag;
    int vipExtra = 0;
  };
  // Opens the panel as a table does and waits for it to fill.
  void open(bool won, int players, const std::vector<Row>& rows, int multiple) {
    // The panel entry takes parallel vectors, so index i must mean the same player in all five.
    std::vector<std::string> names;
    std::vector<int> changes;
    std::vector<long> totals;
    std::vector<int> vip;
    std::vector<int> flags;
    for (const Row& r : rows) {
      names.push_back(r.name);
      changes.push_back(r.change);
      totals.push_back(5000 + r.change);
      vip.push_back(r.vipExtra);
      flags.push_back(r.flag);
    }
    DialogLoader::addGameoverNode(won, static_cast<signed char>(players), names, changes, totals, vip, multiple, 0,
                                  flags, 0);
    // The rows are complete only after the fill time. The extra tenth of a second puts the checks
    // past that moment.
    run(GameoverNode::kFillSeconds + 0.1f);
  }
  // Returns false when there is no panel, when it has no back button, or when the tap leaves it
  // open. Callers assert on the result, since the next case needs a fresh panel.
  bool closePanel() {
    eng::Node* back = panel() == nullptr ? nullptr : drv::findByName(panel(), "backBtn");
    if (back == nullptr) return false;
    drv::tap(back);
    run(0.1f);
    return panel() == nullptr;
  }
  // Rows count from 1, so callers index their own vectors with row - 1. The panel must be open.
  eng::Node* line(int row) const { return drv::findByName(panel(), "Node_" + std::to_string(row)); }
  std::string text(int row, const char* name) const {
    auto* label = dynamic_cast<eng::ui::Text*>(drv::findNode(line(row), name));
    // A missing or differently typed label gives "?", which no case expects, so the comparison
    // fails with a readable value instead of crashing.
    return label == nullptr ? std::string("?") : label->getString();
  }
  // False covers both a hidden mark and an absent one. An expectation of false proves little
  // alone; the cases that expect the same name to be visible show that the lookup works.
  bool mark(int row, const char* name) const {
    eng::Node* node = drv::findNode(line(row), name);
    return node != nullptr && node->isVisible();
  }
  // The total runs over all recorded calls, so a caller must subtract the count taken before its
  // own step. Advertisements of other kinds are skipped by their first argument.
  size_t gameOverAds() const {
    size_t n = 0;
    for (const auto& call : plat::JavaStandIn::getInstance().callsTo("showNativeStatic")) {
      if (call.args.at(0).asInt() == kAdGameOver) ++n;
    }
    return n;
  }
  size_t callsStartingWith(const std::string& prefix) const {
    size_t n = 0;
    // rfind with position 0 can match only at the start of the call. Passing the text up to the
    // closing parenthesis also pins the argument: "addDoubleWinNode(1)" does not match
    // "addDoubleWinNode(2999)".
    for (const std::string& call : dialogs.calls) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // A small room, with one game-over offer view and the generator's next values.
  void smallRoomOffering(int random) {
    RoomData::getInstance()->addSmallRoomList(UserData::getInstance()->roomId);
    UserData::getInstance()->adAllowances2 = kOfferAndPacketViews;
    // The value is captured by copy because the generator outlives this call. Every draw returns
    // it until the source is replaced.
    eng::random::setSource([random] { return random; });
  }
};

TEST_F(GameoverPanelTest, LandlordRowsShowTheMultipleTimesTheirFactorAndEveryRowItsChange) {
  struct Case {
    const char* what;
    int players;
    std::vector<Row> rows;
    std::vector<std::string> multiples;
    std::vector<std::string> changes;
  };
  // With a multiple of 6, the landlord's row expects 6 * 2 = 12 at three players and 6 * 3 = 18 at
  // four, while the other rows keep 6. A change of zero is written "-0", since the plus sign goes
  // only to gains.
  const Case cases[] = {
      {"three players, landlord won", 3, {{"me", 600, 1}, {"b", -300, 0}, {"c", -300, 0}}, {"12", "6", "6"},
       {"+600", "-300", "-300"}},
      {"three players, a farmer's row ends even", 3, {{"me", 0, 0}, {"b", -600, 3}, {"c", 600, 0}}, {"6", "12", "6"},
       {"-0", "-600", "+600"}},
      {"four players, landlord capped", 4, {{"me", 900, 5}, {"b", -300, 0}, {"c", -300, 0}, {"d", -300, 0}},
       {"18", "6", "6", "6"}, {"+900", "-300", "-300", "-300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The result follows the player's own change and must be above zero, so the case that ends
    // even opens as a loss.
    open(c.rows[0].change > 0, c.players, c.rows, 6);
    ASSERT_NE(panel(), nullptr);
    // The fourth row exists in the layout at three players too; only its visibility differs.
    EXPECT_EQ(line(4)->isVisible(), c.players == 4);
    for (int row = 1; row <= c.players; ++row) {
      EXPECT_EQ(text(row, "Text_1"), c.rows[static_cast<size_t>(row - 1)].name);
      EXPECT_EQ(text(row, "Text_2"), c.multiples[static_cast<size_t>(row - 1)]) << "row " << row;
      EXPECT_EQ(text(row, "Text_3"), c.changes[static_cast<size_t>(row - 1)]) << "row " << row;
    }
    ASSERT_TRUE(closePanel());
  }
}

TEST_F(GameoverPanelTest, EachFlagShowsItsMarks) {
  struct Case {
    int flag;
    bool lord, tip, cap;
  };
  // The landlord mark goes with flags 1, 3 and 5, the tip with 2 and 3, and the cap with 4 and 5.
  // Flag 6 lies past these and shows nothing.
  const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                        {3, true, true, false},   {4, false, false, true}, {5, true, false, true},
                        {6, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // The flag under test sits on the second player, so all the mark checks below read row 2.
    open(true, 3, {{"me", 100, 0}, {"b", -50, c.flag}, {"c", -50, 0}}, 1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(mark(2, "lord"), c.lord);
    EXPECT_EQ(mark(2, "tip"), c.tip);
    EXPECT_EQ(mark(2, "tip_1"), c.cap);
    EXPECT_FALSE(mark(2, "fengdingTip"));
    if (c.cap) {
      // The cap mark shows its tip for two seconds.
      ASSERT_TRUE(drv::tapPath(line(2), "tip_1"));
      EXPECT_TRUE(mark(2, "fengdingTip"));
      run(2.1f);
      EXPECT_FALSE(mark(2, "fengdingTip"));
    }
    ASSERT_TRUE(closePanel());
  }
}

TEST_F(GameoverPanelTest, TodaysWinsCountUpToFiveAndTheFifthShakesThePacketButton) {
  UserData::getInstance()->adAllowances2 = kOfferAndPacketViews;
  struct Case {
    const char* what;
    bool won;
    int before, after;
    bool shakes;
  };
  // The count stops at five: 4 becomes 5 and shakes, while 5 stays 5 and still shakes. A loss
  // leaves the count as it was.
  const Case cases[] = {{"a win", true, 3, 4, false},
                        {"the fifth win", true, 4, 5, true},
                        {"a win past five", true, 5, 5, true},
                        {"a loss", false, 2, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setDataToLocal("winCountToday", c.before);
    open(c.won, 3, {{"me", c.won ? 100 : -100, 0}, {"b", 0, 0}, {"c", 0, 0}}, 1);
    ASSERT_NE(panel(), nullptr);
    // The fallback of -1 tells a missing entry apart from a stored zero.
    EXPECT_EQ(getDataFromLocal("winCountToday", -1), c.after);
    eng::Node* packet = drv::findByName(panel(), "packetBtn");
    ASSERT_NE(packet, nullptr);
    EXPECT_TRUE(packet->isVisible());
    auto* count = dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(packet, "AtlasLabel_1"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), std::to_string(c.after));
    // The shake is detected as any action running on the button, so another animation added to it
    // would also count.
    EXPECT_EQ(packet->getNumberOfRunningActions() > 0, c.shakes);
    ASSERT_TRUE(closePanel());
  }
  // Without a packet view the button is hidden.
  UserData::getInstance()->adAllowances2 = kNoViews;
  open(true, 3, {{"me", 100, 0}, {"b", 0, 0}, {"c", 0, 0}}, 1);
  EXPECT_FALSE(drv::findByName(panel(), "packetBtn")->isVisible());
}

TEST_F(GameoverPanelTest, ThePlainAdShowsWhileViewsAreLeftAndNotForATipMarkedPlayer) {
  struct Case {
    int allowances;
    int ownFlag;
    size_t ads;
  };
  // The units digit does not count towards this advertisement: 9 shows none, while 10, 100 and
  // 1000 each show one. Flags 2 and 3, which carry the tip mark, suppress it even with views left.
  const Case cases[] = {{10, 0, 1}, {100, 1, 1}, {1000, 4, 1}, {9, 0, 0}, {0, 0, 0}, {10, 2, 0}, {10, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowances " << c.allowances << ", flag " << c.ownFlag);
    UserData::getInstance()->adAllowances = c.allowances;
    const size_t before = gameOverAds();
    open(true, 3, {{"me", 100, c.ownFlag}, {"b", -50, 0}, {"c", -50, 0}}, 1);
    EXPECT_EQ(gameOverAds() - before, c.ads);
    ASSERT_TRUE(closePanel());
  }
}

TEST_F(GameoverPanelTest, ASmallRoomOffersToDoubleASmallWinOrWinBackALoss) {
  struct Case {
    const char* what;
    bool won;
    int change;
    int64_t beans;
    int random;
    const char* offer;  // the entry called, null none
  };
  // A win needs an even draw and a change below 3000. A loss is offered on draws 3 and 6 but not
  // 4, and only below 10000. The 999-bean case repeats the draw and loss of an offered case, so
  // the balance alone decides it.
  const Case cases[] = {
      {"a win of 2999 on an even draw", true, 2999, 8000, 4, "addDoubleWinNode(2999)"},
      {"a win of 1 on an even draw", true, 1, 8000, 0, "addDoubleWinNode(1)"},
      {"a win on an odd draw", true, 2999, 8000, 3, nullptr},
      {"a win of 3000", true, 3000, 8000, 4, nullptr},
      {"a loss of 500 on a draw of three", false, -500, 5000, 3, "addFreeCoinForGameOverNode(500)"},
      {"a loss of 9999", false, -9999, 5000, 6, "addFreeCoinForGameOverNode(9999)"},
      {"a loss on another draw", false, -500, 5000, 4, nullptr},
      {"a loss with 999 beans left", false, -500, 999, 3, nullptr},
      {"a loss of 10000", false, -10000, 5000, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.calls.clear();
    UserData::getInstance()->beans = c.beans;
    smallRoomOffering(c.random);
    open(c.won, 3, {{"me", c.change, 0}, {"b", -c.change, 0}, {"c", 0, 0}}, 1);
    // The fixed draw is needed only while the panel opens and fills.
    eng::random::setSource(nullptr);
    // Both kinds are added together, so an offer of the wrong kind fails the case too.
    const size_t offers = callsStartingWith("addDoubleWinNode(") + callsStartingWith("addFreeCoinForGameOverNode(");
    if (c.offer == nullptr) {
      EXPECT_EQ(offers, 0u);
    } else {
      EXPECT_EQ(offers, 1u);
      EXPECT_EQ(callsStartingWith(c.offer), 1u);
    }
    ASSERT_TRUE(closePanel());
  }
}

TEST_F(GameoverPanelTest, NoOfferOutsideASmallRoomOrWithoutAnOfferView) {
  UserData::getInstance()->beans = 8000;
  // A draw of 0 does bring the offer for a win in a small room, so its absence here comes from the
  // room or the allowance and not from chance.
  eng::random::setSource([] { return 0; });
  RoomData::getInstance()->clearSmallRoomList();
  UserData::getInstance()->adAllowances2 = kOfferAndPacketViews;
  open(true, 3, {{"me", 100, 0}, {"b", -100, 0}, {"c", 0, 0}}, 1);
  EXPECT_EQ(callsStartingWith("addDoubleWinNode("), 0u);
  ASSERT_TRUE(closePanel());
  RoomData::getInstance()->addSmallRoomList(UserData::getInstance()->roomId);
  UserData::getInstance()->adAllowances2 = 100;  // a packet view, no offer view
  open(true, 3, {{"me", 100, 0}, {"b", -100, 0}, {"c", 0, 0}}, 1);
  EXPECT_EQ(callsStartingWith("addDoubleWinNode("), 0u);
}

TEST_F(GameoverPanelTest, TheGameEndFromTheServerFillsTheRowsInItsOrder) {
  // The ids come from the seated players, so the server's lines refer to people at this table.
  const int64_t right = scene()->getPlayerManager()->getUserInfo(1).userId;
  const int64_t left = scene()->getPlayerManager()->getUserInfo(2).userId;
  QzDataX end;
  std::vector<std::unique_ptr<QzDataX>> lines;
  struct Line {
    int64_t id;
    const char* name;
    int change;
    int marks;
  };
  for (const Line& l : {Line{kUserId, "me", -400, 0}, Line{right, "lord", 800, 1}, Line{left, "mate", -400, 2}}) {
    lines.push_back(std::make_unique<QzDataX>());
    lines.back()->PutInt64(K(-399), l.id);
    // The total after the game: for the player's own line, 5000 - 400 = 4600, which the last check
    // expects as the new balance.
    lines.back()->PutInt64(K(-373), 5000 + l.change);
    lines.back()->PutInt(K(-391), l.change);
    lines.back()->PutInt(K(-698), l.marks);
    lines.back()->PutUTF8String(-398, l.name, static_cast<int>(std::string(l.name).size()));
  }
  std::vector<IDataX*> raw;
  // These pointers do not own the records; the vector of unique pointers must stay alive while the
  // array is put into the message.
  for (auto& l : lines) raw.push_back(l.get());
  end.PutDataXArray(K(-389), raw.data(), static_cast<int>(raw.size()), false);
  // The payload gets a clone, so it does not depend on this function's local record.
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgGameEnd, ScenePayload::ofRecord(end.Clone()));
  run(GameoverNode::kFillSeconds + 0.2f);
  ASSERT_NE(panel(), nullptr);
  // The multiple is read from the scene because the message does not carry it. The landlord's row
  // expects twice that value at three players.
  const std::string multiple = std::to_string(scene()->getTotalMultiple());
  const std::string lordMultiple = std::to_string(scene()->getTotalMultiple() * 2);
  EXPECT_EQ(text(1, "Text_1"), "me");
  EXPECT_EQ(text(1, "Text_2"), multiple);
  EXPECT_EQ(text(1, "Text_3"), "-400");
  EXPECT_EQ(text(2, "Text_2"), lordMultiple);
  EXPECT_EQ(text(2, "Text_3"), "+800");
  EXPECT_TRUE(mark(2, "lord"));
  EXPECT_TRUE(mark(3, "tip"));
  EXPECT_FALSE(line(4)->isVisible());
  EXPECT_EQ(UserData::getInstance()->beans, 4600);
}

}  // namespace
}  // namespace three_test
