// The VIP dialog against the fake server: opened from the hall's button, the
// level strip shown and paged, awards collected and refused, the rules
// dialog, the back key, and answers outside what a server should send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallScene.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "rewards/VIPNode.h"
#include "rewards/VIPRuleNode.h"
#include "rewards/VipCellNode.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/CaseNames.h"
#include "tests/support/EngineTest.h"
#include "tools/fakeserver/RecordLists.h"
#include "tools/fakeserver/VipResponder.h"

namespace rewards_test {
namespace {

constexpr int kTheme = 5005;
constexpr int kPoke = 5205;
constexpr int kHeadFrame = 5400;
constexpr float kSlideIn = 1.f;
constexpr float kPageTurn = 0.3f;

// Items 0 to 59 of the award table: beans 1000 + the entry, but the level-up
// award of level 3 (entries 12 to 14) holds a theme, a card skin and a head
// frame.
std::vector<fake::RewardEntry> awardTable() {
  std::vector<fake::RewardEntry> table;
  // Each level owns six entries, three for its level-up card and three for its daily card, so ten
  // levels fill 60. Level n starts at (n - 1) * 6: level 3 starts at entry 12 and its daily card
  // at entry 15. The value 1000 + i lets a test read the entry number back from a drawn item.
  for (int i = 0; i < 60; ++i) table.push_back({0, 1000 + i});
  table[12] = {kTheme, 30};
  table[13] = {kPoke, 30};
  table[14] = {kHeadFrame, 30};
  return table;
}

class VipNodeTest : public RewardsFixture {
 protected:
  // The responder's values are set before the hall is reached, so answers from then on carry them.
  // A level award of 2 under level 3 leaves the level-up award of level 3 to be collected, and 120
  // of 200 points gives a bar of 60 percent.
  void SetUp() override {
    RewardsFixture::SetUp();
    vip.install(server);
    vip.awards = awardTable();
    vip.level = 3;
    vip.levelAward = 2;
    vip.points = 120;
    vip.targetPoints = 200;
    reachHallWithRewards();
  }

  // The dialog from the hall's VIP button, its first answer drawn.
  VIPNode* open() {
    // The count is taken before the tap, so the wait is for one more request than before and also
    // works when a test opens the dialog a second time. Null comes back only if the button could
    // not be tapped or no single dialog is up afterwards.
    const size_t asked = server.count("c105");
    if (!drv::tapPath(hall()->getRootNode(), "topLeftNode/vipBtn")) return nullptr;
    EXPECT_TRUE(runUntil([&] { return server.count("c105") == asked + 1; }, 1.f));
    run(kSlideIn);
    return one<VIPNode>();
  }
  // Opens, and answers, the dialog again through its loader entry.
  VIPNode* reopen() {
    // Closing goes straight to the handler with an ENDED touch, without looking for a button on
    // screen. The new dialog asks the server again, so changes a test made to vip since the last
    // opening show up in it.
    if (VIPNode* old = one<VIPNode>()) old->closeDialog(nullptr, eng::ui::TouchEventType::ENDED);
    DialogLoader::addVipNode();
    run(kSlideIn);
    return one<VIPNode>();
  }
  // Sends a record nobody asked for over the latest connection. Tests use it for answers the
  // responder would not make itself.
  void push(const char* name, const IDataX& record) { server.push(*server.latest(), name, &record); }

  // The index counts cells of the strip and not cards of the whole table: at level 3, cell 0 holds
  // card 4. Null means there is no such cell at the moment or it holds no card, so a test should
  // assert on the result before using it.
  static VipCellNode* card(VIPNode* dialog, ssize_t index) {
    eng::TableViewCell* cell = dialog->list()->getTableView()->cellAtIndex(index);
    return cell != nullptr ? dynamic_cast<VipCellNode*>(cell->getChildByName(kCardName)) : nullptr;
  }
  static eng::ui::Button* cardButton(VipCellNode* card) {
    return dynamic_cast<eng::ui::Button*>(drv::findNode(card->layout(), "bg/btn"));
  }
  // Badges are sprites and are told apart by their picture, while the progress is atlas text. A
  // missing node or one of another kind gives "?", which fails the comparison in the test instead
  // of crashing it.
  static std::string top(VIPNode* dialog, const char* name) {
    eng::Node* node = drv::findNode(dialog->layout(), std::string("topNode/") + name);
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) return sprite->getPicture();
    if (auto* text = dynamic_cast<eng::ui::TextAtlas*>(node)) return text->getString();
    return "?";
  }
  static float bar(VIPNode* dialog) {
    return dynamic_cast<eng::ui::LoadingBar*>(drv::findNode(dialog->layout(), "topNode/LoadingBar_1"))->getPercent();
  }
  // The offset runs from 0 at the first page to negative values. A page is 1060 wide and shows the
  // two cards of one level, so page p starts at -1060 * (p - 1).
  static float offset(VIPNode* dialog) { return dialog->list()->getTableView()->getContentOffset().x; }
  // The result tells only whether the arrow could be tapped. The time for the page turn runs in
  // either case, so the offset can be read right after the call.
  bool tapArrow(VIPNode* dialog, const char* arrow) {
    const bool tapped = drv::tapPath(dialog->layout(), arrow);
    run(kPageTurn);
    return tapped;
  }
  // The tap goes through the table to the button inside the cell, so it meets the same touch
  // handling as a player's finger and has no effect on a disabled button.
  bool tapCard(VIPNode* dialog, ssize_t index) {
    return drv::tapInTableCell(dialog->list()->getTableView(), index, std::string(kCardName) + "/vipCellNode/bg/btn");
  }
  static std::string badge(int level) { return "hallScene/vipNode/vip_" + std::to_string(level) + ".png"; }
  static std::string vipPicture(const char* name) { return std::string("hallScene/vipNode/") + name; }

  fake::VipResponder vip;
};

TEST_F(VipNodeTest, HallButtonOpensTheDialogAtTheCurrentLevel) {
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(g_vipLevel, 3);
  EXPECT_EQ(top(dialog, "vip_start"), badge(3));
  EXPECT_EQ(top(dialog, "vip_end"), badge(4));
  EXPECT_EQ(top(dialog, "AtlasLabel_progress"), "120/200");
  EXPECT_FLOAT_EQ(bar(dialog), 60.f);
  // Levels 3 to 10, two cards each; the strip starts with level 3's awards.
  ASSERT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 16);
  VipCellNode* levelUp = card(dialog, 0);
  VipCellNode* daily = card(dialog, 1);
  ASSERT_NE(levelUp, nullptr);
  ASSERT_NE(daily, nullptr);
  // Cards are numbered over all levels, two to a level: (3 - 1) * 2 gives 4 for the level-up card
  // and 5 for the daily one. Three items a card put the daily card's first item at entry 15, hence
  // the value 1015 below.
  EXPECT_EQ(levelUp->cardIndex(), 4);
  EXPECT_EQ(daily->cardIndex(), 5);
  EXPECT_EQ(levelUp->items()[0].propId, kTheme);
  EXPECT_EQ(daily->items()[0].value, 1015);
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(levelUp->layout(), "bg/vipText"))->getString(), "3");
  EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(drv::findNode(daily->layout(), "bg"))->getPicture(),
            vipPicture("awardBg_2.png"));
  // The current level's cards can be collected; the later ones are locked.
  EXPECT_EQ(cardButton(levelUp)->getNormalPicture(), vipPicture("getBtn.png"));
  EXPECT_FALSE(visible(levelUp->layout(), "bg/awardNode_1/lock"));
  // Theme and card skin are given for good; only the theme has a preview.
  EXPECT_TRUE(visible(levelUp->layout(), "bg/awardNode_1/yongjiu"));
  EXPECT_TRUE(visible(levelUp->layout(), "bg/awardNode_1/watchBtn"));
  EXPECT_TRUE(visible(levelUp->layout(), "bg/awardNode_2/yongjiu"));
  EXPECT_FALSE(visible(levelUp->layout(), "bg/awardNode_2/watchBtn"));
  // In ASCII ':' and ';' come right after '9', so in a digit atlas they pick the glyphs behind the
  // digits. Here they draw the unit after the 30.
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(levelUp->layout(), "bg/awardNode_3/AtlasLabel_1"))
                ->getString(),
            "30:;");
  // An award waits: the hall's VIP button shows its dot and tip.
  EXPECT_EQ(UserData::getInstance()->vipRedPoint, 0);
  EXPECT_TRUE(visible(hall()->getRootNode(), "topLeftNode/vipBtn/redpoint"));
  EXPECT_TRUE(visible(hall()->getRootNode(), "topLeftNode/vipBtn/vipTip"));
  // The next level's cards are locked.
  ASSERT_TRUE(tapArrow(dialog, "Button_right"));
  VipCellNode* later = card(dialog, 2);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->cardIndex(), 6);
  EXPECT_EQ(cardButton(later)->getNormalPicture(), vipPicture("levelUpBtn_2.png"));
  EXPECT_TRUE(visible(later->layout(), "bg/awardNode_1/lock"));
}

// An award waits if the level award is behind the level or the day award is still 0. Level 0 has
// nothing to collect and counts as done. For level 12 the comparison is made with 10, so a level
// award of 10 is enough and 9 is not.
TEST_F(VipNodeTest, TheRedDotFieldFollowsTheAwardsStillWaiting) {
  struct Case {
    int level, levelAward, dayAward, done;
  };
  for (const Case& c : {Case{0, 0, 0, 1}, Case{3, 2, 1, 0}, Case{3, 3, 1, 1}, Case{3, 3, 0, 0},
                        // A level past the table counts as its last row.
                        Case{12, 10, 1, 1}, Case{12, 9, 1, 0}, Case{12, 10, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", level award " << c.levelAward << ", day "
                                    << c.dayAward);
    vip.level = c.level;
    vip.levelAward = c.levelAward;
    vip.dayAward = c.dayAward;
    // The field starts at the opposite of the expected value, so a dialog that never writes it
    // fails the case.
    UserData::getInstance()->vipRedPoint = 1 - c.done;
    ASSERT_NE(reopen(), nullptr);
    EXPECT_EQ(UserData::getInstance()->vipRedPoint, c.done);
  }
}

// The end badge is the level plus one, except at level 10 with the badge flag set, where it stays
// 10. The bar is points over target in percent: 3 of 5 gives 60, 6000 of 5000 is held at 100, and
// a target of 0 gives 0 rather than a division by zero. The text shows the raw numbers in each
// case.
TEST_F(VipNodeTest, BadgesAndProgressByLevelFlagAndTarget) {
  struct Case {
    const char* what;
    int level, badgeFlag, points, target;
    int start, end;
    const char* progress;
    float percent;
  };
  const Case cases[] = {
      {"no VIP", 0, 0, 3, 5, 0, 1, "3/5", 60.f},
      {"top level on its own badge", 10, 1, 6000, 5000, 10, 10, "6000/5000", 100.f},
      {"top level asks for the next badge", 10, 0, 6000, 5000, 10, 11, "6000/5000", 100.f},
      {"no target", 4, 0, 250, 0, 4, 5, "250/0", 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vip.level = c.level;
    vip.badgeFlag = c.badgeFlag;
    vip.points = c.points;
    vip.targetPoints = c.target;
    VIPNode* dialog = reopen();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(top(dialog, "vip_start"), badge(c.start));
    EXPECT_EQ(top(dialog, "vip_end"), badge(c.end));
    EXPECT_EQ(top(dialog, "AtlasLabel_progress"), c.progress);
    EXPECT_FLOAT_EQ(bar(dialog), c.percent);
  }
}

// Levels 2 to 10 make nine pages of two cards, hence 18 cells. The end badge is the player's level
// plus the page number: 3 on page 1, 4 on page 2, and 3 again after going back. The left arrow is
// hidden while the strip stands on its first page.
TEST_F(VipNodeTest, ArrowsTurnPagesAndTheTargetFollowsThePage) {
  vip.level = 2;
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 18);
  EXPECT_FALSE(visible(dialog->layout(), "Button_left"));
  EXPECT_TRUE(visible(dialog->layout(), "Button_right"));
  ASSERT_TRUE(tapArrow(dialog, "Button_right"));
  EXPECT_FLOAT_EQ(offset(dialog), -1060.f);
  EXPECT_EQ(dialog->list()->page(), 2);
  // Level 2 on its second page: level 4 and where it begins.
  EXPECT_EQ(top(dialog, "vip_end"), badge(4));
  EXPECT_EQ(top(dialog, "AtlasLabel_progress"), "120/200");
  EXPECT_FLOAT_EQ(bar(dialog), 60.f);
  EXPECT_TRUE(visible(dialog->layout(), "Button_left"));
  ASSERT_TRUE(tapArrow(dialog, "Button_right"));
  EXPECT_FLOAT_EQ(offset(dialog), -2120.f);
  ASSERT_TRUE(tapArrow(dialog, "Button_left"));
  ASSERT_TRUE(tapArrow(dialog, "Button_left"));
  EXPECT_FLOAT_EQ(offset(dialog), 0.f);
  EXPECT_EQ(dialog->list()->page(), 1);
  EXPECT_EQ(top(dialog, "vip_end"), badge(3));
  EXPECT_FALSE(visible(dialog->layout(), "Button_left"));
}

// An arrow goes to the nearest page start in its direction, not a full page width on from where
// the strip stands. From -1500, between page starts -1060 and -2120, left lands on the first and
// right on the second.
TEST_F(VipNodeTest, ArrowsLandOnWholePagesFromAnyOffset) {
  struct Case {
    const char* arrow;
    float from, to;
  };
  vip.level = 0;
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 20);
  for (const Case& c : {Case{"Button_left", -1500.f, -1060.f}, Case{"Button_right", -500.f, -1060.f},
                        Case{"Button_right", -1500.f, -2120.f}}) {
    SCOPED_TRACE(testing::Message() << c.arrow << " from " << c.from);
    // Setting the offset directly leaves the strip between two pages, which tapping arrows alone
    // would not do.
    dialog->list()->getTableView()->setContentOffset(eng::Vec2(c.from, 0.f));
    ASSERT_TRUE(tapArrow(dialog, c.arrow));
    EXPECT_FLOAT_EQ(offset(dialog), c.to);
  }
  // The last page: the right arrow goes, and a drag is not snapped.
  dialog->list()->getTableView()->setContentOffset(eng::Vec2(-9540.f, 0.f));
  EXPECT_FALSE(visible(dialog->layout(), "Button_right"));
  // The page number is the count of whole pages scrolled past, plus one. At -9540 that is 9 + 1 =
  // 10. After the drag, 9240 / 1060 is about 8.7, which is cut to 8 and gives page 9.
  EXPECT_EQ(dialog->list()->page(), 10);
  ASSERT_TRUE(drv::dragTable(dialog->list()->getTableView(), eng::Vec2(300.f, 0.f)));
  EXPECT_FLOAT_EQ(offset(dialog), -9240.f);
  EXPECT_EQ(dialog->list()->page(), 9);
  EXPECT_TRUE(visible(dialog->layout(), "Button_right"));
}

// The badge flag is set so that the end badge is 10 from the start. After a scroll the target is
// the 5000 points where level 10 begins, no longer the 200 the server sent.
TEST_F(VipNodeTest, TopLevelHasOnePageAndTheTargetStaysAtTen) {
  vip.level = 10;
  vip.badgeFlag = 1;
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 2);
  // The refresh after the reload leaves the right arrow; its first tap only
  // hides it.
  EXPECT_TRUE(visible(dialog->layout(), "Button_right"));
  ASSERT_TRUE(tapArrow(dialog, "Button_right"));
  EXPECT_FALSE(visible(dialog->layout(), "Button_right"));
  EXPECT_FLOAT_EQ(offset(dialog), 0.f);
  // Any scroll shows level 10 and where it begins.
  ASSERT_TRUE(drv::dragTable(dialog->list()->getTableView(), eng::Vec2(-20.f, 0.f)));
  EXPECT_EQ(top(dialog, "vip_end"), badge(10));
  EXPECT_EQ(top(dialog, "AtlasLabel_progress"), "120/5000");
}

// Collecting is a chain: the tap sends c106, a good answer makes the dialog ask c105 again, and
// that second answer redraws the cards. The card's new look therefore comes from the server's
// state and not from the tap.
TEST_F(VipNodeTest, CollectedAwardsComeBackAsCollectedCards) {
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(tapCard(dialog, 0));
  // The count of 2 is the request at opening plus the one after the collection. It is reached when
  // the request arrives, so the short run afterwards gives the answer time to be drawn.
  ASSERT_TRUE(runUntil([this] { return server.count("c105") == 2; }, 2.f));
  EXPECT_EQ(requestInt("c106", -299), 1);
  EXPECT_EQ(requestInt("c106", -589), 3);
  // This field tells the two awards of a level apart: 1 for the level-up award, 2 for the daily
  // one.
  EXPECT_EQ(requestInt("c106", -599), 1);
  run(0.2f);
  // The card is looked up again because the strip was redrawn since the tap, and a pointer taken
  // earlier need not belong to cell 0 any more.
  VipCellNode* levelUp = card(dialog, 0);
  ASSERT_NE(levelUp, nullptr);
  EXPECT_EQ(g_vipLevelAward, 3);
  EXPECT_EQ(cardButton(levelUp)->getShownPicture(), vipPicture("haveGet.png"));
  EXPECT_FALSE(cardButton(levelUp)->isTouchEnabled());
  // The daily award is still waiting.
  EXPECT_EQ(UserData::getInstance()->vipRedPoint, 0);
  ASSERT_TRUE(tapCard(dialog, 1));
  ASSERT_TRUE(runUntil([this] { return server.count("c105") == 3; }, 2.f));
  EXPECT_EQ(requestInt("c106", -599), 2);
  run(0.2f);
  EXPECT_EQ(cardButton(card(dialog, 1))->getShownPicture(), vipPicture("haveGet_1.png"));
  EXPECT_EQ(UserData::getInstance()->vipRedPoint, 1);
  // A collected card takes no touch: nothing more is asked.
  tapCard(dialog, 0);
  run(0.2f);
  EXPECT_EQ(server.count("c106"), 2u);
  EXPECT_TRUE(toastText().empty());
}

// Result -2 has a toast of its own. Any other refusal, and an answer with no result field, gives
// the general failure text. In each case the c105 count stays at 1 and the card keeps its collect
// button, which is what lets the next case tap it again.
TEST_F(VipNodeTest, RefusedCollectionsShowTheirToastAndAskNothing) {
  struct Case {
    const char* what;
    int result;  // kMissing: no result in the answer
    const char* toast;
  };
  constexpr int kMissing = 99999;
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  for (const Case& c : {Case{"taken", -2, "奖励已经领取"}, Case{"other", 5, "领取失败,请稍后再试"},
                        Case{"no result", kMissing, "领取失败,请稍后再试"}}) {
    SCOPED_TRACE(c.what);
    run(1.6f);  // the toast before goes
    if (c.result == kMissing) {
      // The empty answer is pushed without a tap, so the dialog has to cope with an s106 that
      // follows no request.
      push("s106", QzDataX());
    } else {
      vip.awardResult = c.result;
      ASSERT_TRUE(tapCard(dialog, 0));
    }
    ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 2.f));
    EXPECT_EQ(toastText(), c.toast);
    EXPECT_EQ(server.count("c105"), 1u);
    EXPECT_EQ(cardButton(card(dialog, 0))->getNormalPicture(), vipPicture("getBtn.png"));
  }
}

// Recording addShopLayer notes the call with its argument, so the tests can see which dialog would
// come up. Both ways to the store close the VIP dialog and send no c106. The dialog pointer is
// dead after that and is taken anew from open().
TEST_F(VipNodeTest, LockedCardsAndTheLevelUpButtonLeadToTheStore) {
  dialogs.record(DialogLoader::addShopLayer);
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // A card of a later level.
  ASSERT_TRUE(tapArrow(dialog, "Button_right"));
  ASSERT_TRUE(tapCard(dialog, 2));
  run(0.2f);
  EXPECT_TRUE(shown<VIPNode>().empty());
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addShopLayer(0)"});
  EXPECT_EQ(server.count("c106"), 0u);

  dialogs.calls.clear();
  dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(drv::tapPath(dialog->layout(), "topNode/levelUpBtn"));
  run(0.2f);
  EXPECT_TRUE(shown<VIPNode>().empty());
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addShopLayer(0)"});

  // Without VIP every card is locked, the first two too.
  dialogs.calls.clear();
  vip.level = 0;
  dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 20);
  EXPECT_TRUE(visible(card(dialog, 0)->layout(), "bg/awardNode_1/lock"));
  ASSERT_TRUE(tapCard(dialog, 0));
  run(0.2f);
  EXPECT_TRUE(shown<VIPNode>().empty());
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addShopLayer(0)"});
  EXPECT_EQ(server.count("c106"), 0u);
}

// The call carries the prop id of the tapped item, 5005 from entry 12. Unlike the way to the
// store, the preview leaves the VIP dialog open.
TEST_F(VipNodeTest, ThemePreviewOpensForTheThemeItem) {
  dialogs.record(DialogLoader::addThemeShowNode);
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(drv::tapInTableCell(dialog->list()->getTableView(), 0,
                                  std::string(kCardName) + "/vipCellNode/bg/awardNode_1/watchBtn"));
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addThemeShowNode(5005)"});
  EXPECT_NE(one<VIPNode>(), nullptr);
}

TEST_F(VipNodeTest, RulesDialogListsTheLevelsOverTheVipDialogAndTheBackKeyClosesBoth) {
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(drv::tapPath(dialog->layout(), "topNode/ruleBtn"));
  run(kSlideIn);
  VIPRuleNode* rules = one<VIPRuleNode>();
  ASSERT_NE(rules, nullptr);
  auto* scroll = dynamic_cast<eng::ui::ScrollView*>(drv::findNode(rules->layout(), "ScrollView"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->isClippingEnabled());
  EXPECT_EQ(scroll->getClippingType(), eng::ui::Layout::ClippingType::SCISSOR);
  std::vector<std::string> starts;
  // Label k holds the points at which level k begins, the same numbers the VIP dialog uses as
  // targets for later pages.
  for (int k = 1; k <= 10; ++k) {
    starts.push_back(dynamic_cast<eng::ui::TextAtlas*>(
                         drv::findNode(rules->layout(), "ScrollView/content/AtlasLabel_" + std::to_string(k)))
                         ->getString());
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"5", "50", "100", "200", "300", "500", "800", "1500", "3000", "5000"}));
  EXPECT_NE(one<VIPNode>(), nullptr);
  // Each press of the back key closes just the topmost dialog: first the rules, then the VIP
  // dialog. Two presses must not leave the hall, which the scene name confirms.
  drv::pressBack();
  run(0.2f);
  EXPECT_TRUE(shown<VIPRuleNode>().empty());
  EXPECT_NE(one<VIPNode>(), nullptr);
  drv::pressBack();
  run(0.2f);
  EXPECT_TRUE(shown<VIPNode>().empty());
  EXPECT_EQ(runningSceneName(), "HallScene");
  // An answer after the dialog closed is handled by nobody.
  QzDataX late;
  // The late answer carries level 5 while the global still holds 3, so a handler left registered
  // after closing would show up in g_vipLevel.
  late.PutShort(recordKey(-379), 5);
  push("s105", late);
  run(0.2f);
  EXPECT_EQ(g_vipLevel, 3);
}

// Two ways to a negative level are covered. One sent by the server is stored as 0. One already in
// the global is left there by an answer without a level, but the dialog draws it as level 0, with
// all 20 cards and the first badge.
TEST_F(VipNodeTest, ANegativeLevelReadsAsNone) {
  vip.level = -4;
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(g_vipLevel, 0);
  EXPECT_EQ(top(dialog, "vip_start"), badge(0));
  EXPECT_EQ(top(dialog, "vip_end"), badge(1));
  ASSERT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 20);
  EXPECT_EQ(card(dialog, 0)->items()[0].value, 1000);
  EXPECT_EQ(cardButton(card(dialog, 1))->getNormalPicture(), vipPicture("levelUpBtn_2.png"));
  // A negative level from elsewhere (the login), kept by an answer without
  // a level.
  g_vipLevel = -2;
  QzDataX noLevel;
  // The answer brings only points. The target of 200 stays from the answer before, so the progress
  // reads 7/200.
  noLevel.PutInt(recordKey(-589), 7);
  push("s105", noLevel);
  run(0.2f);
  EXPECT_EQ(g_vipLevel, -2);
  EXPECT_EQ(top(dialog, "vip_start"), badge(0));
  ASSERT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 20);
  EXPECT_EQ(card(dialog, 0)->cardIndex(), 0);
  EXPECT_EQ(card(dialog, 0)->items()[2].value, 1002);
  EXPECT_EQ(top(dialog, "AtlasLabel_progress"), "7/200");
}

// An award answer of n items, valued first + i.
std::unique_ptr<QzDataX> awardAnswer(int n, int first) {
  auto answer = std::make_unique<QzDataX>();
  std::vector<std::unique_ptr<IDataX>> items;
  // Prop id 0 makes each item beans, and the running value shows which answer an entry of the
  // table came from.
  for (int i = 0; i < n; ++i) {
    auto item = std::make_unique<QzDataX>();
    item->PutInt(recordKey(-1896), 0);
    item->PutInt(recordKey(-519), first + i);
    items.push_back(std::move(item));
  }
  fake::putRecords(*answer, -199, items);
  return answer;
}

// Of 70 items only the first 60 are taken, so entry 59 holds 5059. The 12 items that follow
// overwrite entries 0 to 11 and leave the rest from the first answer. Neither answer has a level,
// so the strip keeps its 16 cells.
TEST_F(VipNodeTest, AwardAnswersFillTheTableFromItsStartAndNoFurtherThanItsEnd) {
  VIPNode* dialog = open();
  ASSERT_NE(dialog, nullptr);
  push("s105", *awardAnswer(70, 5000));
  run(0.2f);
  EXPECT_EQ(dialog->awards()[59].value, 5059);
  EXPECT_EQ(dialog->list()->getTableView()->getNumberOfCells(), 16);
  push("s105", *awardAnswer(12, 7000));
  run(0.2f);
  EXPECT_EQ(dialog->awards()[0].value, 7000);
  EXPECT_EQ(dialog->awards()[11].value, 7011);
  EXPECT_EQ(dialog->awards()[12].value, 5012);
  EXPECT_EQ(dialog->awards()[59].value, 5059);
  // Level 3's daily award: entries 15 to 17.
  EXPECT_EQ(card(dialog, 1)->items()[0].value, 5015);
  // No list at all keeps the whole table.
  push("s105", QzDataX());
  run(0.2f);
  EXPECT_EQ(dialog->awards()[0].value, 7000);
}

struct AmountCase {
  const char* what;
  int propId;
  int amount;
  const char* text;     // null: the text is hidden
  const char* picture;  // the atlas picture, null: unchanged
  bool mark;
};

// These cases call a static method on bare widgets, so they need the engine but neither the hall
// nor the fake server.
class VipAmountText : public eng::test::EngineTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(VipAmountText, ShowsTheAmountInItsUnitOrThePermanentMark) {
  const AmountCase& c = GetParam();
  // The text "x" and the picture "old.png" are values setTextAlts would not set for these cases,
  // so an untouched label can be told from a written one.
  eng::ui::TextAtlas* label = eng::ui::TextAtlas::create("x", "old.png", 10, 10, "0");
  eng::ui::ImageView* mark = eng::ui::ImageView::create();
  ASSERT_NE(label, nullptr);
  ASSERT_NE(mark, nullptr);
  // The mark starts opposite to what the case expects, so the method has to set it both when
  // showing and when hiding it.
  mark->setVisible(!c.mark);
  VipCellNode::setTextAlts(label, c.propId, c.amount, mark);
  EXPECT_EQ(label->isVisible(), c.text != nullptr);
  if (c.text != nullptr) {
    EXPECT_EQ(label->getString(), c.text);
  }
  EXPECT_EQ(label->getCharMap(), c.picture != nullptr ? std::string("hallScene/vipNode/") + c.picture : "old.png");
  EXPECT_EQ(mark->isVisible(), c.mark);
}

// Beans change unit at ten thousand: 9999 is written in full, 25000 becomes 2.5 and 20000 becomes
// 2 without a decimal. Other props keep their number and differ in unit and atlas picture. Themes
// and card skins ignore the amount of 30 and show only the mark.
INSTANTIATE_TEST_SUITE_P(
    Props, VipAmountText,
    ::testing::Values(AmountCase{"beans below ten thousand", 0, 9999, "9999", "number_3.png", false},
                      AmountCase{"beans in ten thousands", 0, 25000, "2.5:;", "number_3.png", false},
                      AmountCase{"beans in whole ten thousands", 0, 20000, "2:;", "number_3.png", false},
                      AmountCase{"diamonds", 1016, 30, "30", "number_3.png", false},
                      AmountCase{"month card", 1005, 3, "3:;", "number_zhang.png", false},
                      AmountCase{"tickets", 1014, 2, "2:;", "number_ge.png", false},
                      AmountCase{"last counted interactive prop", 4008, 5, "5:;", "number_ge.png", false},
                      AmountCase{"card counter", 1011, 7, "7:;", "number_tian.png", false},
                      AmountCase{"head frame", 5400, 30, "30:;", "number_tian.png", false},
                      AmountCase{"theme", 5005, 30, nullptr, nullptr, true},
                      AmountCase{"card skin", 5205, 30, nullptr, nullptr, true}),
    eng::test::NameByWhat());

using VipAmountTextOther = eng::test::EngineTest;

// Id 4009 lies one past the last counted interactive prop, 4008. The method leaves text, picture
// and mark as they were instead of falling back to a default unit.
TEST_F(VipAmountTextOther, AnUnknownPropChangesNothing) {
  eng::ui::TextAtlas* label = eng::ui::TextAtlas::create("x", "old.png", 10, 10, "0");
  eng::ui::ImageView* mark = eng::ui::ImageView::create();
  VipCellNode::setTextAlts(label, 4009, 5, mark);
  EXPECT_EQ(label->getString(), "x");
  EXPECT_EQ(label->getCharMap(), "old.png");
  EXPECT_TRUE(mark->isVisible());
}

}  // namespace
}  // namespace rewards_test
