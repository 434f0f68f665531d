// Scores, multiples, the room title, balances, props, the card counter, the
// gift box and the own clock at the table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/state/LocalStore.h"
#include "app/state/RoomData.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Director.h"
#include "engine/ui/Label.h"
#include "table/views/PlayerRender.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"
#include "table/scenes/ScoreNode.h"
#include "table/scenes/TableEvents.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/TableFixture.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/Touch.h"
#include "tools/fakeserver/TableTalk.h"

namespace table_test {
namespace {


eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

std::string atlasAt(const eng::Node* root, const std::string& path) {
  auto* label = dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(root, path));
  return label != nullptr ? label->getString() : "<none>";
}

// Opens a seated table before each test. BalanceTest is an alias of this class, so the balance and
// prop tests start from the same table.
class ScoreTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    seatAndOpen();
  }
  // Assigns through the references the table's accessors return, without going through
  // setAllScore, which is the call whose notices are counted below.
  void setParts(int bright, int callRob, int bottom, int bomb, int spring) {
    table()->brightPart() = bright;
    table()->callRobPart() = callRob;
    table()->bottomPart() = bottom;
    table()->bombPart() = bomb;
    table()->springPart() = spring;
  }
  // Reads the ten labels in number order, so index 4 is AtlasLabel_5, the bomb part, and index 6
  // is AtlasLabel_7, the product. With no dialog open the result is empty, so a caller that
  // indexes it must have opened the dialog first.
  std::vector<std::string> scoreLabels() {
    auto* dialog = drv::findByClass<ScoreNode>(table());
    std::vector<std::string> out;
    if (dialog == nullptr) return out;
    eng::Node* panel = drv::findByName(dialog, "scoreDetailBg");
    for (int i = 1; i <= 10; ++i) out.push_back(atlasAt(panel, "AtlasLabel_" + std::to_string(i)));
    return out;
  }
};

TEST_F(ScoreTest, TheScoreDialogShowsTheBreakdownAsLandlordAndAsFarmer) {
  setParts(2, 2, 1, 4, 1);
  PlayerManager* players = table()->getPlayerManager();
  players->setLordChair(static_cast<signed char>(players->getSelfChairId()));
  ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "scoreBg"));
  // Labels two to six hold the parts in the order of setParts, and label seven their product, 2 *
  // 2 * 1 * 4 * 1 = 16. The landlord's own factor of 2 stands in label eight and gives 32 in label
  // ten.
  EXPECT_EQ(scoreLabels(), (std::vector<std::string>{"/1", "/2", "/2", "/1", "/4", "/1", "16", "/2", ":", "32"}));
  // Any touch closes it.
  drv::tapAt(eng::Vec2(100, 100));
  EXPECT_EQ(drv::findByClass<ScoreNode>(table()), nullptr);
  // Moves the landlord to the next chair, wrapping from 2 to 0. For a farmer label eight turns
  // into ":" and label nine carries the factor 1, so the total stays 16.
  players->setLordChair(static_cast<signed char>((players->getSelfChairId() + 1) % 3));
  ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "scoreBg"));
  EXPECT_EQ(scoreLabels(), (std::vector<std::string>{"/1", "/2", "/2", "/1", "/4", "/1", "16", ":", "/1", "16"}));
}

TEST_F(ScoreTest, AnOpenScoreDialogFollowsEveryPartChangeAndAZeroFactorCountsAsOne) {
  setParts(1, 2, 1, 1, 1);
  ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "scoreBg"));
  int fresh = 0;
  // The observer holds a reference to the local counter, so it has to be removed before the test
  // returns.
  centre().addObserver(this, [&fresh](void*) { ++fresh; }, table_events::kFreshScore);
  // The part is passed by reference and changed in place. With call and rob at 2 the product
  // becomes 2 * 4 = 8, and the open dialog shows it without being reopened.
  table()->setAllScore(table()->bombPart(), 4);
  EXPECT_EQ(scoreLabels()[4], "/4");
  EXPECT_EQ(scoreLabels()[6], "8");
  // Zero is stored as 1, since a zero factor would wipe out the whole product. The change still
  // posts its notice, which makes two.
  table()->setAllScore(table()->bottomPart(), 0);
  EXPECT_EQ(table()->bottomPart(), 1);
  EXPECT_EQ(fresh, 2);
  centre().removeAllObservers(this);
}

TEST_F(ScoreTest, TheGameOverPanelsScoreButtonPlacesTheDialogBesideIt) {
  centre().postNotification(table_events::kShowScore);
  auto* dialog = drv::findByClass<ScoreNode>(table());
  ASSERT_NE(dialog, nullptr);
  eng::Node* panel = drv::findByName(dialog, "scoreDetailBg");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getPosition(), eng::Vec2(929, 558));
}

TEST_F(ScoreTest, TheTotalMultipleShakesIntoANewValueAndShowsOneAtOnce) {
  const eng::Node* root = table()->getRootNode();
  // The stored multiple changes at once, but the label keeps the old value until the shake is far
  // enough along: still 1 after 0.5 seconds, 6 by 0.7.
  table()->setDoubleTime(6);
  EXPECT_EQ(table()->getTotalMultiple(), 6);
  run(0.5f);
  EXPECT_EQ(atlasAt(root, "scoreBg/AtlasLabel_beishu"), "1");
  run(0.2f);
  EXPECT_EQ(atlasAt(root, "scoreBg/AtlasLabel_beishu"), "6");
  run(1.f);
  // Setting the value already shown must not bring back the old text or blank the label, even for
  // a moment.
  table()->setDoubleTime(6);
  EXPECT_EQ(atlasAt(root, "scoreBg/AtlasLabel_beishu"), "6");
  // Zero counts as one here too, and a multiple of one is written with no shake, so the label is
  // read without running any time.
  table()->setDoubleTime(0);
  EXPECT_EQ(table()->getTotalMultiple(), 1);
  EXPECT_EQ(atlasAt(root, "scoreBg/AtlasLabel_beishu"), "1");
  table()->setDoubleTime(20000);
  run(1.f);
  // A large value is not written out in full: for 20000 the string is the digit 2 followed by the
  // atlas characters ":" and ";".
  EXPECT_EQ(atlasAt(root, "scoreBg/AtlasLabel_beishu"), "2:;");
}

// The list that holds the room picks the letter of the picture and the level its digit: room 201
// in the special list gives c5, room 301 in the four-player list d5. kRoom is in neither of the
// two lists set here and gives b1.
TEST_F(ScoreTest, TheRoomTitleFollowsTheRoomsListAndLevel) {
  RoomCellData laizi;
  laizi.roomId = 201;
  laizi.level = 5;
  RoomCellData four;
  four.roomId = 301;
  four.level = 5;
  RoomData::getInstance()->setSpecialRoomListData({laizi});
  RoomData::getInstance()->setP4ListData({four});
  auto* title = dynamic_cast<eng::ui::ImageView*>(drv::findNode(table()->getRootNode(), "topLeftNode/title"));
  ASSERT_NE(title, nullptr);
  table()->updateRoomName(201);
  EXPECT_EQ(title->getPicture(), "gameScene/title/c5.png");
  table()->updateRoomName(301);
  EXPECT_EQ(title->getPicture(), "gameScene/title/d5.png");
  table()->updateRoomName(kRoom);
  EXPECT_EQ(title->getPicture(), "gameScene/title/b1.png");
  // Coming from b1, the argument 1 leads to the picture b2.
  table()->addRoomName(1);
  EXPECT_EQ(title->getPicture(), "gameScene/title/b2.png");
}

TEST_F(ScoreTest, TheLevelUpResetsTheTableAndShowsTheNextTitleAfterItsAnimation) {
  auto* title = dynamic_cast<eng::ui::ImageView*>(drv::findNode(table()->getRootNode(), "topLeftNode/title"));
  // The reset and the level-up flag are there as soon as the notice is posted. Only the title
  // waits, changing between 2.5 and 2.7 seconds later, so that the old one stays up during the
  // animation.
  centre().postNotification(table_events::kRoomLevelUp, sceneMsgIntData(kRoom + 1));
  EXPECT_EQ(table()->cleaned, 1);
  EXPECT_TRUE(table()->isLevelUp());
  run(2.5f);
  EXPECT_NE(title->getPicture(), "gameScene/title/b2.png");
  run(0.2f);
  EXPECT_EQ(title->getPicture(), "gameScene/title/b2.png");
}

TEST_F(TableFixture, TheLevelUpDoesNothingAtAFourPlayerTable) {
  openFourTable();
  auto* four = dynamic_cast<ProbeFourTable*>(anyTable());
  // The same notice that resets a three-player table must leave this one alone, with neither a
  // cleaning nor the flag.
  centre().postNotification(table_events::kRoomLevelUp, sceneMsgIntData(kRoom + 1));
  EXPECT_EQ(four->cleaned, 0);
  EXPECT_FALSE(four->isLevelUp());
}

TEST_F(ScoreTest, ResetMovesOtherSeatsDressUpBackToTheDefaults) {
  // The arrays are indexed by seat, with the player at 0. Only the entries of the other seats go
  // back to defaults, because the player's own choice outlives the round.
  g_selectPoke[0] = 5203;
  g_selectPoke[1] = 5204;
  g_selectHead[2] = 5410;
  g_selectBubble[3] = 5801;
  // Every part starts at 2, so a part left out of the reset would keep the product above 1.
  setParts(2, 2, 2, 2, 2);
  table()->resetAllScore();
  EXPECT_EQ(table()->currentScoreData().product(), 1);
  EXPECT_EQ(g_selectPoke[0], 5203);
  EXPECT_EQ(g_selectPoke[1], kDefaultPoke);
  EXPECT_EQ(g_selectHead[2], kDefaultHead);
  EXPECT_EQ(g_selectBubble[3], kDefaultBubble);
}

// --- balances and props ------------------------------------------------------------------

using BalanceTest = ScoreTest;

TEST_F(BalanceTest, AGameInfoNoticeDropsBeansOnlyForAGain) {
  UserData::getInstance()->beans = 3000;
  // The arguments are the new total, the wins and the losses. Going from 3000 to 5000 is a gain
  // and adds one award node.
  push("GameInfoNotify", fake::TableTalk::gameInfo(5000, 7, 3).get());
  EXPECT_EQ(UserData::getInstance()->beans, 5000);
  EXPECT_EQ(UserData::getInstance()->winCount, 7);
  EXPECT_EQ(UserData::getInstance()->loseCount, 3);
  EXPECT_EQ(atlasAt(table()->getBottomNode(), "bottomLeftNode/coinBg/coinTextAtlas"), "5000");
  EXPECT_EQ(callsOf("addAwardNode").size(), 1u);
  // A fall to 2000 updates the label and the seat's record but adds no second award. The -1 leaves
  // the earlier count of 7 wins standing.
  push("GameInfoNotify", fake::TableTalk::gameInfo(2000, -1, -1).get());
  EXPECT_EQ(atlasAt(table()->getBottomNode(), "bottomLeftNode/coinBg/coinTextAtlas"), "2000");
  EXPECT_EQ(UserData::getInstance()->winCount, 7);
  EXPECT_EQ(callsOf("addAwardNode").size(), 1u);
  EXPECT_EQ(table()->getPlayerManager()->getUserInfo(0).beans, 2000);
}

TEST_F(BalanceTest, ANegativeOwnTotalShowsZeroAndIsLogged) {
  QzDataX below;
  // The total travels under key -373. The stored balance keeps the -5 as received, and only the
  // label is raised to zero.
  below.PutInt64(K(-373), -5);
  push("GameInfoNotify", &below);
  EXPECT_EQ(UserData::getInstance()->beans, -5);
  EXPECT_EQ(atlasAt(table()->getBottomNode(), "bottomLeftNode/coinBg/coinTextAtlas"), "0");
  EXPECT_TRUE(logs->contains("-5"));
}

// What counts is that key -903 is present, not its value or type, so each case writes it with a
// different put call.
TEST_F(BalanceTest, APropsChangedKeyOfAnyTypeAsksForThePropListAgain) {
  struct Case {
    const char* what;
    std::function<void(QzDataX&)> put;
  };
  const Case cases[] = {
      {"short", [](QzDataX& r) { r.PutShort(K(-903), 1); }},
      {"text", [](QzDataX& r) { r.PutUTF8String(-903, "1", 1); }},
      {"bytes", [](QzDataX& r) {
         const unsigned char one = 1;
         r.PutBytes(K(-903), &one, 1);
       }},
      {"float", [](QzDataX& r) { r.PutFloat(K(-903), 1.f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted afresh for each case, because the server's count runs on. Each notice must add
    // exactly one request.
    const size_t asked = server->count("c73");
    QzDataX notice;
    c.put(notice);
    push("GameInfoNotify", &notice);
    ASSERT_TRUE(runUntil([this, asked] { return server->count("c73") == asked + 1; }, 1.f));
  }
  // Without the key nothing is asked.
  const size_t asked = server->count("c73");
  push("GameInfoNotify", fake::TableTalk::gameInfo(5000, -1, -1).get());
  // A request takes time to reach the server, so the check that none was sent has to wait a little
  // before it counts.
  run(0.3f);
  EXPECT_EQ(server->count("c73"), asked);
}

TEST_F(TableFixture, ASeatShowsANegativeTotalAsZeroAndALongNameCutOnACharacter) {
  fake::TableServerConfig config = defaultConfig();
  config.botBeans = -100;
  // One byte and a hundred three-byte characters: 301 bytes.
  std::string name = "a";
  for (int i = 0; i < 100; ++i) name += "名";
  config.botNickname = name;
  // The configuration has to be in place before the player is seated, as the bot's name and total
  // come from it.
  useServer(config);
  seatAndOpen();
  PlayerManager* players = table()->getPlayerManager();
  const std::string seated = players->getUserInfo(1).nickname;
  // The name is cut between characters: 1 + 84 * 3 = 253 bytes. One more character would end at
  // byte 256, and a cut inside it would leave broken UTF-8.
  EXPECT_EQ(seated.size(), 253u);
  EXPECT_EQ(seated, name.substr(0, 253));
  eng::Node* panel = players->getRender()->getChildByName("infoBg_1");
  ASSERT_NE(panel, nullptr);
  // The seat's label is shortened further, to the first four characters and three dots, while the
  // stored nickname keeps its 253 bytes.
  EXPECT_EQ(panel->getChildByName<eng::Label*>("nameLabel")->getString(), "a名名名...");
  EXPECT_EQ(panel->getChildByName<eng::Label*>("coinLabel")->getString(), "0");
  EXPECT_TRUE(logs->contains("-100"));
}

TEST_F(BalanceTest, APropListKeepsTheLastTicketCountAndTheBeanCard) {
  // The bean card is not in the list sent below. Its 12 days come from the user data and must
  // still be found under prop 1005 once the list has been taken in.
  UserData::getInstance()->cardKind = 5;
  UserData::getInstance()->cardDays = 12;
  QzDataX list;
  list.PutInt(K(-198), 0);
  QzDataX a;
  // Key -590 is the prop's id and -519 its count. Both records name prop 1014, so the later count,
  // 45, replaces 30 and is not added to it.
  a.PutInt(K(-590), 1014);
  a.PutInt(K(-519), 30);
  QzDataX b;
  b.PutInt(K(-590), 1014);
  b.PutInt(K(-519), 45);
  IDataX* items[] = {&a, &b};
  list.PutDataXArray(K(-532), items, 2, false);
  int fresh = 0;
  centre().addObserver(this, [&fresh](void*) { ++fresh; }, table_events::kUpdatePropNum);
  push("s73", &list);
  EXPECT_EQ(UserData::getInstance()->tickets, 45);
  EXPECT_EQ(UserPropData::getInstance()->getValue(1014), 45);
  EXPECT_EQ(UserPropData::getInstance()->getValue(1005), 12);
  // One notice for the whole list, not one for each record.
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(atlasAt(table()->getBottomNode(), "bottomLeftNode/ticketBg/ticketTextAtlas"), "45");
  QzDataX refused;
  // A result other than 0 under key -198 is a refusal, which must not announce new prop counts.
  refused.PutInt(K(-198), 1);
  push("s73", &refused);
  EXPECT_EQ(fresh, 1);
  centre().removeAllObservers(this);
}

TEST_F(BalanceTest, AChangedItemEmptiesThePropsAndAsksAgain) {
  UserPropData::getInstance()->props[1011] = PropItem{1011, 3};
  const size_t asked = server->count("c73");
  QzDataX notice;
  push("ItemInfoNotify", &notice);
  // The props are emptied before any answer comes, so an old count cannot be read in the meantime.
  // The notice needs no keys for this.
  EXPECT_TRUE(UserPropData::getInstance()->props.empty());
  ASSERT_TRUE(runUntil([this, asked] { return server->count("c73") == asked + 1; }, 1.f));
}

TEST_F(BalanceTest, TheOwnProfileAnswerRefreshesTheHeadAndAnothersIsIgnored) {
  QzDataX other;
  other.PutInt(K(-198), 0);
  // Key -399 says whose profile this is. It belongs to the neighbour, so its total of 1 must not
  // reach the player's own data.
  other.PutInt64(K(-399), seatUser(1));
  other.PutInt64(K(-373), 1);
  push("s94", &other);
  EXPECT_NE(UserData::getInstance()->beans, 1);
  QzDataX own;
  own.PutInt(K(-198), 0);
  own.PutInt64(K(-399), kUserId);
  own.PutInt64(K(-373), 7777);
  // Key -394 carries the wins and -379 the VIP level, which must reach both the global and the
  // record of seat 0.
  own.PutInt(K(-394), 4);
  own.PutShort(K(-379), 3);
  push("s94", &own);
  EXPECT_EQ(UserData::getInstance()->beans, 7777);
  EXPECT_EQ(UserData::getInstance()->winCount, 4);
  EXPECT_EQ(g_vipLevel, 3);
  EXPECT_EQ(table()->getPlayerManager()->getUserInfo(0).vipLevel, 3);
}

// An owned counter or a free game is enough to toggle. With neither, the value of adAllowances2
// decides: 9999 leads to an offer request, 11425 to an ad.
TEST_F(BalanceTest, TheCardCounterButtonTogglesAnOwnedCounterOrOffersOne) {
  struct Case {
    int owned;
    int free;
    int allowances2;
    const char* expect;  // "toggle", "offer" or "ad"
  };
  table()->getViewManager()->createCardHelpNode(false);
  for (Case c : {Case{3, 0, 11425, "toggle"}, Case{0, 1, 11425, "toggle"}, Case{0, 0, 9999, "offer"},
                 Case{0, 0, 11425, "ad"}}) {
    UserPropData::getInstance()->props.clear();
    if (c.owned > 0) UserPropData::getInstance()->props[1011] = PropItem{1011, c.owned};
    UserData::getInstance()->cardCounterGames = c.free;
    UserData::getInstance()->adAllowances2 = c.allowances2;
    // Hides the counter before each case, so that a toggle always ends with it showing and no case
    // inherits the state of the one before.
    table()->getViewManager()->showCardHelpNode(false);
    dialogs.calls.clear();
    const size_t offers = server->count("m76");
    ASSERT_TRUE(drv::tapPath(table()->getBottomNode(), "bottomRightNode/jipaiqiBtn"));
    run(0.2f);
    const std::string expect = c.expect;
    EXPECT_EQ(table()->getViewManager()->isCardHelpShowing(), expect == "toggle") << c.expect;
    EXPECT_EQ(server->count("m76") - offers, expect == "offer" ? 1u : 0u) << c.expect;
    EXPECT_EQ(callsOf("addAdNode"),
              expect == "ad" ? std::vector<std::string>{"addAdNode(18, true)"} : std::vector<std::string>{});
  }
  int32_t point = 0;
  // Only the third case sends an offer request, so the last one is its own. The variable starts at
  // 0, so a missing key fails the check.
  server->last("m76")->record->GetInt(K(-661), point);
  EXPECT_EQ(point, 107);
}

TEST_F(BalanceTest, TheGiftBoxShowsTheWinsWhileThePacketAdIsAllowedAndShakesFromFive) {
  auto* box = dynamic_cast<eng::ui::Widget*>(drv::findNode(table()->getRootNode(), "topRightNode/adBoxBtn"));
  ASSERT_NE(box, nullptr);
  setDataToLocal("winCountToday", 3);
  // This value and the 11025 below differ only in their third digit, and that alone shows or hides
  // the box.
  UserData::getInstance()->adAllowances2 = 11425;
  centre().postNotification(table_events::kFreshPacketCount);
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(atlasAt(box, "AtlasLabel_1"), "3");
  EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
  UserData::getInstance()->adAllowances2 = 11025;
  centre().postNotification(table_events::kFreshPacketCount);
  EXPECT_FALSE(box->isVisible());
  setDataToLocal("winCountToday", 6);
  // Six wins start the shake where three did not, although the box is still hidden at this point.
  // A repeated notice must not stack a second action on the first.
  centre().postNotification(table_events::kFreshPacketCount);
  EXPECT_EQ(box->getNumberOfRunningActions(), 1u);
  centre().postNotification(table_events::kFreshPacketCount);
  EXPECT_EQ(box->getNumberOfRunningActions(), 1u);
}

TEST_F(BalanceTest, TheSecondCountedExpiryOfTheOwnClockSwitchesTrusteeOn) {
  // Packs a tick into one int: the seconds from bit 16 up, the seat in the next byte and the type
  // in the lowest. For example, tick(0, 1, 3) is 256 + 3 = 259.
  auto tick = [](int seconds, int seat, int type) { return seconds << 16 | seat << 8 | type; };
  // Seating has already left messages in the list, so only those after this mark are looked at.
  const size_t before = table()->got.size();
  table()->onClockTicks(tick(0, 0, 3));
  table()->onClockTicks(tick(0, 0, 4));
  table()->onClockTicks(tick(0, 1, 3));
  table()->onClockTicks(tick(0, 0, 1));
  runFrames(1);
  std::vector<int> posted;
  for (size_t i = before; i < table()->got.size(); ++i) {
    const int id = table()->got[i];
    if (id == kSceneMsgAutoPlayOnce || id == kSceneMsgTrusteeOn) posted.push_back(id);
  }
  // Four expiries give only two automatic plays, so not every one counts. The second that does
  // posts its play first and then switches trustee on.
  EXPECT_EQ(posted, (std::vector<int>{kSceneMsgAutoPlayOnce, kSceneMsgAutoPlayOnce, kSceneMsgTrusteeOn}));
}

TEST_F(BalanceTest, TheGameOverPanelGoesOnItsHideNoticeAndTheNoAdNoticeToasts) {
  // A bare node is enough, since the notice finds the panel by its tag. The pointer is not used
  // again after the removal.
  auto* panel = eng::Node::create();
  table()->addChild(panel, 11, kTagGameoverNode);
  centre().postNotification(table_events::kHideGameover);
  EXPECT_EQ(table()->getChildByTag(kTagGameoverNode), nullptr);
  centre().postNotification(kEventShowToast);
  EXPECT_EQ(toastText(), "暂时没有广告哦，请您稍后再试");
}

TEST_F(BalanceTest, TheSceneShakesOnceAtATime) {
  centre().postNotification("kEventPlaySceneShakeAnimate");
  // The second notice arrives while the first shake is running and must not add another. After 0.6
  // seconds the table has to stand level again.
  centre().postNotification("kEventPlaySceneShakeAnimate");
  EXPECT_EQ(table()->getNumberOfRunningActions(), 1u);
  run(0.6f);
  EXPECT_EQ(table()->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(table()->getRotation(), 0.f);
}

}  // namespace
}  // namespace table_test
