// The subsidy offer, the game-over ad offers and the free-coin dialog in the
// running hall: their requests and claims, tiers, steps and boxes.
#include <gtest/gtest.h>

#include "app/ui/DialogLoader.h"
#include "app/state/LocalStore.h"
#include "app/state/TimeHelpers.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "app/state/UserData.h"
#include "hall/HallScene.h"
#include "app/state/AdKinds.h"
#include "rewards/AwardNode.h"
#include "rewards/FreeCoinNode.h"
#include "rewards/GameOverAdOffers.h"
#include "rewards/SubsidyNode.h"
#include "tests/rewards/AdDialogsFixture.h"
#include "tests/rewards/JavaAdManager.h"
#include "tools/driver/Touch.h"

namespace rewards_test {
namespace {

// Lets a test post the notice a scene would send after a watched ad, which drives a dialog without
// any ad being played.
eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// Dereferences the lookup unchecked, so the path has to lead to a TextAtlas under the given root.
std::string atlas(eng::Node* root, const std::string& path) {
  return eng::ui::findChildAs<eng::ui::TextAtlas>(root, path)->getString();
}

using SubsidyNodeTest = AdDialogsFixture;

TEST_F(SubsidyNodeTest, OkAndCloseTakeTheSubsidyTheAdButtonAndBackKeyDoNot) {
  for (const char* button : {"okBtn", "closeBtn"}) {
    // The server keeps counting across both rounds, so each button is measured against the count
    // just before it.
    const size_t before = server.count("c95");
    DialogLoader::addSubsidyNode();
    run(0.5f);
    SubsidyNode* node = one<SubsidyNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLocalZOrder(), kDialogZOffer);
    EXPECT_EQ(atlas(layoutOf(node), "AtlasLabel_1"), "1000");
    EXPECT_EQ(atlas(layoutOf(node), "AtlasLabel_2"), "2022");
    ASSERT_TRUE(drv::tapPath(layoutOf(node), button));
    run(0.5f);
    EXPECT_TRUE(shown<SubsidyNode>().empty()) << button;
    EXPECT_EQ(server.count("c95"), before + 1) << button;
  }
  DialogLoader::addSubsidyNode();
  run(0.5f);
  drv::pressBack();
  run(0.5f);
  EXPECT_TRUE(shown<SubsidyNode>().empty());
  DialogLoader::addSubsidyNode();
  run(0.5f);
  ASSERT_TRUE(drv::tapPath(layoutOf(one<SubsidyNode>()), "adBtn"));
  run(0.5f);
  EXPECT_TRUE(shown<SubsidyNode>().empty());
  // Both requests stem from the loop above; neither the back key nor the ad button added one.
  EXPECT_EQ(server.count("c95"), 2u);
  EXPECT_EQ(adsAsked(), std::vector<int>{kAdSubsidy});
}

// Each button of the offer to a player short of beans, with the Java part
// playing the ad: the ordinary subsidy and its answer, or the ad's reward
// from the subsidy pool, or nothing.
TEST_F(SubsidyNodeTest, EachWayOutEndsInTheSubsidyTheAdsRewardOrNothing) {
  using Outcome = JavaAdManager::Outcome;
  // Each row gives the button, how the ad ends and the pools beforehand, then what must follow.
  // The units digit of the allowances is the subsidy pool: with 1111 a watched ad is claimed as
  // kind 4, while with 1110 the same ad yields no claim and no display.
  const struct {
    const char* what;
    const char* button;
    Outcome outcome;
    int allowances;
    size_t subsidyRequests;
    std::vector<std::pair<int, int>> claims;
    int64_t shownBeans;  // 0: no reward display
  } cases[] = {
      {"ok", "okBtn", Outcome::kWatched, 1111, 1, {}, 3000},
      {"close", "closeBtn", Outcome::kWatched, 1111, 1, {}, 3000},
      {"ad watched", "adBtn", Outcome::kWatched, 1111, 0, {{4, 0}}, kAdAmount},
      {"ad watched, pool empty", "adBtn", Outcome::kWatched, 1110, 0, {}, 0},
      {"ad cancelled", "adBtn", Outcome::kCancelled, 1111, 0, {}, 0},
  };
  JavaAdManager java;
  responder.adRewardsByKind[4] = {{0, kAdAmount}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    java.outcome = c.outcome;
    UserData* user = UserData::getInstance();
    // Reset for every row, because a granted subsidy changes the total: 200 + 3000 gives the 3200
    // checked below.
    user->beans = 200;
    user->adAllowances = c.allowances;
    const size_t subsidyBefore = server.count("c95");
    // Claims pile up on the server over all rows. The number so far marks where this row's own
    // claims begin.
    const size_t claimsBefore = claims().size();
    dialogs.calls.clear();
    DialogLoader::addSubsidyNode();
    run(0.5f);
    ASSERT_TRUE(drv::tapPath(layoutOf(one<SubsidyNode>()), c.button));
    run(1.f);
    EXPECT_TRUE(shown<SubsidyNode>().empty());
    EXPECT_EQ(server.count("c95") - subsidyBefore, c.subsidyRequests);
    const auto all = claims();
    // Only the claims made since the row began. With one earlier claim in the list, the copy
    // starts at index 1.
    const std::vector<std::pair<int, int>> made(all.begin() + static_cast<long>(claimsBefore), all.end());
    EXPECT_EQ(made, c.claims);
    AwardNode* display = one<AwardNode>();
    // A missing display counts as 0, which lets the rows without a reward share this check.
    EXPECT_EQ(display == nullptr ? 0 : display->beanTotal(), c.shownBeans);
    if (c.subsidyRequests > 0) {
      // The granted subsidy: the new total and the bankrupt-help notice.
      EXPECT_EQ(user->beans, 3200);
      EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addBankruptSubsidyLayer(2, 3000, false)"});
    }
    // Waits until the reward display has closed by itself. Otherwise the next row's
    // one<AwardNode>() could find this row's display and read its beans.
    run(AwardNode::kCloseSeconds + 0.5f);
  }
}

using DoubleWinTest = AdDialogsFixture;

// No JavaAdManager is set up here, so the tap only records the request and the test posts the
// notice of the watched ad itself.
TEST_F(DoubleWinTest, AWatchedAdClaimsTheWinOnceAndCloses) {
  DialogLoader::addDoubleWinNode(1234);
  run(0.5f);
  DoubleWinNode* node = one<DoubleWinNode>();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(atlas(layoutOf(node), "AtlasLabel"), "1234");
  ASSERT_TRUE(drv::tapPath(layoutOf(node), "adBtn"));
  EXPECT_EQ(adsAsked(), std::vector<int>{kAdDoubleWin});
  EXPECT_NE(one<DoubleWinNode>(), nullptr);  // stays open for the ad
  centre().postNotification("kEventCloseWinDouble");
  // Posted again before any frame runs, while the first notice has barely been handled, so the
  // offer itself has to ignore the repeat.
  centre().postNotification("kEventCloseWinDouble");
  run(0.5f);
  EXPECT_TRUE(shown<DoubleWinNode>().empty());
  // Unlike the claims that carry amount 0, this one names the win the offer was opened with.
  EXPECT_EQ(claims(), (std::vector<std::pair<int, int>>{{kAdDoubleWin, 1234}}));
}

TEST_F(DoubleWinTest, AClosedOfferClaimsNothing) {
  DialogLoader::addDoubleWinNode(500);
  run(0.5f);
  ASSERT_TRUE(drv::tapPath(layoutOf(one<DoubleWinNode>()), "closeBtn"));
  // Follows the tap with no run() in between: once closed, the offer must not claim on a late
  // notice.
  centre().postNotification("kEventCloseWinDouble");
  run(0.5f);
  EXPECT_TRUE(claims().empty());
}

struct LossCase {
  int loss;
  // How many watched ads fill the bar from empty to 100, which is also the number of claims
  // expected.
  int ads;
  std::vector<bool> marksShown;
  // Shorter than marksShown when marks are hidden: a loss of 3001 shows marks 2 and 3 and so lists
  // two amounts.
  std::vector<std::string> markAmounts;  // of the shown marks, in order
};

class LossBackTiers : public AdDialogsFixture, public ::testing::WithParamInterface<LossCase> {};

// Posts the refresh notice once per expected ad and checks the ticks after each, then the full
// bar, then the claims. The step sizes vary, so single claims are checked against a range and only
// their sum exactly.
TEST_P(LossBackTiers, TheLastStepPaysTheRestAndEachMarkTicksAtItsOwnPercent) {
  const LossCase& c = GetParam();
  DialogLoader::addFreeCoinForGameOverNode(c.loss);
  run(0.5f);
  FreeCoinForGameOverNode* node = one<FreeCoinForGameOverNode>();
  ASSERT_NE(node, nullptr);
  eng::Node* layout = layoutOf(node);
  std::vector<bool> visible;
  std::vector<std::string> amounts;
  for (int n = 1; n <= 3; ++n) {
    eng::Node* mark = eng::ui::findChild(layout, "Image_" + std::to_string(n));
    visible.push_back(mark->isVisible());
    if (mark->isVisible()) amounts.push_back(atlas(mark, "AtlasLabel"));
  }
  EXPECT_EQ(visible, c.marksShown);
  EXPECT_EQ(amounts, c.markAmounts);

  for (int i = 0; i < c.ads; ++i) {
    ASSERT_TRUE(eng::ui::findChild(layout, "getBtn")->isVisible()) << "ad " << i + 1;
    centre().postNotification("kEventFreshFreeCoin_NEW");
    // Every shown mark at or below the bar carries its tick.
    for (int n = 1; n <= 3; ++n) {
      eng::Node* mark = eng::ui::findChild(layout, "Image_" + std::to_string(n));
      // Hidden marks have no tick to judge. Mark 3 stands at the full bar and is checked once
      // after the loop.
      if (!mark->isVisible() || n == 3) continue;
      // With two ads the only mark before the end is mark 2, at 50 percent; with three ads, marks
      // 1 and 2 stand at 30 and 60. With one ad both are hidden and this line is not reached.
      const int at = c.ads == 2 ? 50 : (n == 1 ? 30 : 60);
      EXPECT_EQ(eng::ui::findChild(mark, "gou")->isVisible(), node->progress() >= at) << "mark " << n;
    }
  }
  EXPECT_EQ(node->progress(), 100);
  EXPECT_FALSE(eng::ui::findChild(layout, "getBtn")->isVisible());
  EXPECT_TRUE(eng::ui::findChild(layout, "Image_3/gou")->isVisible());
  centre().postNotification("kEventFreshFreeCoin_NEW");  // full: nothing more
  run(0.5f);
  const auto got = claims();
  // Has to be an ASSERT, since the range checks below index into the list by the expected number
  // of ads.
  ASSERT_EQ(static_cast<int>(got.size()), c.ads);
  int sum = 0;
  for (const auto& claim : got) {
    EXPECT_EQ(claim.first, kAdLossBack);
    sum += claim.second;
  }
  // Exact in spite of the percentages being rounded down, because the last claim pays whatever the
  // earlier ones left of the loss.
  EXPECT_EQ(sum, c.loss);
  if (c.ads > 1) {
    const int base = c.ads == 2 ? 50 : 30;
    for (int i = 0; i + 1 < c.ads; ++i) {
      // Every ad but the last moves the bar by the base step plus up to 4 percent, in whole beans.
      // A loss of 5000 takes two ads, so its first claim lies between 2500 and 2700; for 6001 each
      // of the first two lies between 1800 and 2040.
      EXPECT_GE(got[i].second, base * c.loss / 100);
      EXPECT_LE(got[i].second, (base + 4) * c.loss / 100);
    }
  }
}

// The rows sit on both sides of the tier borders: up to 3000 takes one ad, 3001 to 6000 two, and
// from 6001 on three. Mark amounts are rounded down, so 7777 shows 2333 at 30 percent and 4666 at
// 60, while the last mark shows the full loss.
INSTANTIATE_TEST_SUITE_P(
    Tiers, LossBackTiers,
    ::testing::Values(LossCase{3000, 1, {false, false, true}, {"3000"}},
                      LossCase{3001, 2, {false, true, true}, {"1500", "3001"}},
                      LossCase{3333, 2, {false, true, true}, {"1666", "3333"}},
                      LossCase{5000, 2, {false, true, true}, {"2500", "5000"}},
                      LossCase{6000, 2, {false, true, true}, {"3000", "6000"}},
                      LossCase{6001, 3, {true, true, true}, {"1800", "3600", "6001"}},
                      LossCase{7777, 3, {true, true, true}, {"2333", "4666", "7777"}}));

class FreeCoinTest : public AdDialogsFixture {
 protected:
  FreeCoinNode* open() {
    DialogLoader::addFreeNode();
    run(0.5f);
    return one<FreeCoinNode>();
  }
  eng::Node* layout() const { return layoutOf(one<FreeCoinNode>()); }
  // A box takes touches only while it can be claimed, so false means either that the bar has not
  // reached it or that it was claimed already.
  bool boxOpen(int n) const {
    return eng::ui::findChildAs<eng::ui::Widget>(layout(), "coin_" + std::to_string(n))->isTouchEnabled();
  }
  // Call this before open(), which reads the stored values. Storing today's full date keeps the
  // dialog from treating the values as an older day's and starting from zero.
  void store(int progress, int count, int claimed) {
    setDataToLocal("freeCoinTheDay", getTheDate());
    setDataToLocal("freeCoinProgress", progress);
    setDataToLocal("freeCoinCount", count);
    // One decimal digit per box, with box 2 in the tens: 101 means boxes 1 and 3 are claimed, 111
    // all three.
    setDataToLocal("freeCoinGetAwardCount", claimed);
  }
};

TEST_F(FreeCoinTest, ANewDayStartsFromZeroAndTheSameDayKeepsTheBar) {
  // Stored on this day of another month: the day of the month alone.
  setDataToLocal("freeCoinTheDay", getTheDay());
  // Leftovers that must be wiped: a bar of 70 would open boxes 1 and 2, and 11 would mark two
  // boxes as claimed.
  setDataToLocal("freeCoinProgress", 70);
  setDataToLocal("freeCoinGetAwardCount", 11);
  FreeCoinNode* node = open();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(getDataFromLocal("freeCoinTheDay", 0), getTheDate());
  EXPECT_EQ(node->progress(), 0);
  // The default of -1 cannot pass for a stored 0, so this proves that the dialog wrote the reset
  // back.
  EXPECT_EQ(getDataFromLocal("freeCoinGetAwardCount", -1), 0);
  centre().postNotification("kEventFreshFreeCoin");
  // The first ad of a day reaches box 1, never box 2.
  EXPECT_GE(node->progress(), 25);
  EXPECT_LE(node->progress(), 40);
  EXPECT_TRUE(boxOpen(1));
  EXPECT_FALSE(boxOpen(2));
  const int kept = node->progress();
  ASSERT_TRUE(drv::tapPath(layout(), "closeBtn"));
  EXPECT_EQ(open()->progress(), kept);
  // Reopening on the same day neither clears the count nor adds to it.
  EXPECT_EQ(getDataFromLocal("freeCoinCount", 0), 1);
}

TEST_F(FreeCoinTest, FourAdsFillTheBarAndMoreAddNothing) {
  store(0, 0, 0);
  FreeCoinNode* node = open();
  ASSERT_TRUE(drv::tapPath(layout(), "getBtn"));
  // The tap only asks for the ad. The bar moves on the notices posted below, which stand for four
  // watched ads.
  EXPECT_EQ(adsAsked(), std::vector<int>{kAdFreeCoin});
  for (int i = 0; i < 4; ++i) centre().postNotification("kEventFreshFreeCoin");
  EXPECT_EQ(node->progress(), 100);
  EXPECT_FALSE(eng::ui::findChild(layout(), "getBtn")->isVisible());
  EXPECT_FALSE(eng::ui::findChild(layout(), "adBtn_1")->isVisible());
  // A fifth ad on the full bar; the stored progress must stay at 100 and not run past it.
  centre().postNotification("kEventFreshFreeCoin");
  EXPECT_EQ(getDataFromLocal("freeCoinProgress", 0), 100);
  EXPECT_TRUE(boxOpen(1) && boxOpen(2) && boxOpen(3));
}

TEST_F(FreeCoinTest, TheHallsButtonOpensTheBarThatWatchedAdsFillAndABoxPaysWhatTheServerGrants) {
  JavaAdManager java;
  store(0, 0, 0);
  responder.adRewardsByKind[kAdFreeCoinBox1] = {{0, 800}};
  // Sets the pools and keeps the same value, so the check after the watched ad shows that the
  // bar's ads leave them alone.
  const int allowances = UserData::getInstance()->adAllowances = 1112;
  ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "leftNode/freeCoinBtn"));
  run(0.5f);
  FreeCoinNode* node = one<FreeCoinNode>();
  ASSERT_NE(node, nullptr);
  // A cancelled ad moves nothing.
  java.outcome = JavaAdManager::Outcome::kCancelled;
  ASSERT_TRUE(drv::tapPath(layout(), "getBtn"));
  run(0.5f);
  EXPECT_EQ(node->progress(), 0);
  EXPECT_EQ(getDataFromLocal("freeCoinCount", -1), 0);
  java.outcome = JavaAdManager::Outcome::kWatched;
  ASSERT_TRUE(drv::tapPath(layout(), "getBtn"));
  ASSERT_TRUE(runUntil([&] { return node->progress() > 0; }, 2.f));
  // The step varies, but the first is at least 25, which is what opens box 1 for the tap further
  // down.
  EXPECT_GE(node->progress(), 25);
  EXPECT_EQ(getDataFromLocal("freeCoinCount", -1), 1);
  EXPECT_EQ(java.asked, (std::vector<int>{kAdFreeCoin, kAdFreeCoin}));
  // The bar's ads claim nothing and draw on no pool; the box claims.
  EXPECT_TRUE(claims().empty());
  EXPECT_EQ(UserData::getInstance()->adAllowances, allowances);
  ASSERT_TRUE(drv::tapPath(layout(), "coin_1"));
  ASSERT_TRUE(runUntil([&] { return one<AwardNode>() != nullptr; }, 2.f));
  EXPECT_EQ(claims(), (std::vector<std::pair<int, int>>{{kAdFreeCoinBox1, 0}}));
  EXPECT_EQ(one<AwardNode>()->beanTotal(), 800);
  EXPECT_FALSE(boxOpen(1));
}

struct BoxCase {
  int progress;
  std::vector<bool> open;
};
class FreeCoinMarks : public FreeCoinTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FreeCoinMarks, BoxesOpenAtTheirMarks) {
  // The ad count is the same for every row, so only the bar can make the difference between open
  // and shut.
  store(GetParam().progress, 2, 0);
  open();
  EXPECT_EQ((std::vector<bool>{boxOpen(1), boxOpen(2), boxOpen(3)}), GetParam().open);
}

// Each mark is tried one below and exactly on it: box 1 opens at 25, box 2 at 60 and box 3 at 100.
INSTANTIATE_TEST_SUITE_P(Marks, FreeCoinMarks,
                         ::testing::Values(BoxCase{24, {false, false, false}}, BoxCase{25, {true, false, false}},
                                           BoxCase{59, {true, false, false}}, BoxCase{60, {true, true, false}},
                                           BoxCase{99, {true, true, false}}, BoxCase{100, {true, true, true}}));

TEST_F(FreeCoinTest, BoxesAreClaimedOnceInAnyOrderAndAllThreeShowTheDoneMark) {
  store(100, 4, 0);
  FreeCoinNode* node = open();
  ASSERT_TRUE(drv::tapPath(layout(), "coin_3"));
  ASSERT_TRUE(drv::tapPath(layout(), "coin_1"));
  // Box 3 was tapped before box 1, yet the digits depend only on which boxes are claimed, not on
  // the order.
  EXPECT_EQ(node->claimedBoxes(), 101);
  EXPECT_EQ(getDataFromLocal("freeCoinGetAwardCount", 0), 101);
  EXPECT_FALSE(boxOpen(1));
  EXPECT_FALSE(eng::ui::findChild(layout(), "haveGet")->isVisible());
  // Calls the handler directly because a claimed box no longer takes touches, so a tap would not
  // get this far. The handler has to refuse the box by itself.
  node->onTouchBtn(eng::ui::findChild(layout(), "coin_1"), eng::ui::TouchEventType::ENDED);  // claimed: nothing
  ASSERT_TRUE(drv::tapPath(layout(), "coin_2"));
  EXPECT_EQ(node->claimedBoxes(), 111);
  EXPECT_TRUE(eng::ui::findChild(layout(), "haveGet")->isVisible());
  run(0.5f);
  // Three claims in the order of the taps; the repeated press on box 1 sent none.
  EXPECT_EQ(claims(), (std::vector<std::pair<int, int>>{{kAdFreeCoinBox3, 0}, {kAdFreeCoinBox1, 0}, {kAdFreeCoinBox2, 0}}));
}

}  // namespace
}  // namespace rewards_test
