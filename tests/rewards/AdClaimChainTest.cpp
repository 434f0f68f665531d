// The reward dialogs' ad roads as a player takes them: the dialog's ad
// button asks the Java part's ad manager, which plays the ad and reports it
// from its own thread; the hall's ad callback then claims the reward, and
// the dialog shows the server's answer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/state/DialyAwardData.h"
#include "app/state/LocalStore.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "rewards/DailySignNode.h"
#include "rewards/NewPlayerNode.h"
#include "rewards/SignCalendar.h"
#include "tests/rewards/JavaAdManager.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

// One sign-in double view (hundreds digit), nothing else.
constexpr int kSignDoubleView = 100;

class AdClaimChainTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    DialyAwardData* shared = DialyAwardData::getInstance();
    shared->awardItems.clear();
    for (size_t i = 0; i < SignCalendar::kEntries; ++i) shared->awardItems.push_back({"", 0, static_cast<int>(100 + i)});
    shared->signFlags = 1011;  // days 1, 2 and 4 signed
    shared->signDay = 5;
    shared->isGetToday = false;
    g_buQianTheDay = -1;
    // After the engine's reset, which forgets the Java part's handlers.
    ads = std::make_unique<JavaAdManager>();
  }
  void TearDown() override {
    ads.reset();
    RewardsFixture::TearDown();
  }
  DailySignNode* openSignIn() {
    reachHallWithRewards();
    // The login's profile set the allowances.
    UserData::getInstance()->adAllowances = kSignDoubleView;
    DialyAwardData* shared = DialyAwardData::getInstance();
    DialogLoader::addLoginLayer(shared->awardItems, shared->signFlags, shared->signDay);
    EXPECT_TRUE(runUntil([this] { return one<DailySignNode>() != nullptr; }, 1.f));
    run(1.f);
    return one<DailySignNode>();
  }

  std::unique_ptr<JavaAdManager> ads;
};

TEST_F(AdClaimChainTest, AMissedSignInDayIsMadeUpThroughTheWatchedAd) {
  DailySignNode* node = openSignIn();
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(drv::tapPath(node->page().layout(), "dayNode_3/adBtn"));
  EXPECT_EQ(ads->asked, std::vector<int>{kAdSignMakeUp});
  ASSERT_TRUE(runUntil([this] { return server.count("c109") == 1; }, 2.f));
  EXPECT_EQ(requestInt("c109", -599), 3);
  EXPECT_EQ(requestInt("c109", -589), 3);
  ASSERT_TRUE(runUntil([node] { return node->page().calendar().flag(2); }, 1.f));
  EXPECT_TRUE(visible(node->page().layout(), "dayNode_3/haveGet"));
  EXPECT_EQ(DialyAwardData::getInstance()->signFlags, 1111);
  // The sign-in stays on screen and the connection stayed up through the ad.
  EXPECT_EQ(one<DailySignNode>(), node);
}

TEST_F(AdClaimChainTest, TodaysSignInIsDoubledThroughTheWatchedAdAndSpendsItsView) {
  DailySignNode* node = openSignIn();
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(drv::tapPath(node->page().layout(), "adBtn"));
  EXPECT_EQ(ads->asked, std::vector<int>{kAdSignDouble});
  ASSERT_TRUE(runUntil([this] { return server.count("c109") == 1; }, 2.f));
  EXPECT_EQ(requestInt("c109", -599), 2);
  EXPECT_EQ(requestInt("c109", -589), 5);
  EXPECT_EQ(UserData::getInstance()->adAllowances, 0);
  ASSERT_TRUE(runUntil([] { return DialyAwardData::getInstance()->isGetToday; }, 1.f));
  EXPECT_TRUE(visible(node->page().layout(), "dayNode_5/haveGet"));
  EXPECT_FALSE(visible(node->page().layout(), "adBtn"));
}

TEST_F(AdClaimChainTest, ACancelledAdClaimsNothing) {
  ads->outcome = JavaAdManager::Outcome::kCancelled;
  DailySignNode* node = openSignIn();
  ASSERT_TRUE(drv::tapPath(node->page().layout(), "dayNode_3/adBtn"));
  run(1.f);
  EXPECT_EQ(server.count("c109"), 0u);
  EXPECT_TRUE(visible(node->page().layout(), "dayNode_3/adBtn"));
}

TEST_F(AdClaimChainTest, AMissedNewPlayerDayIsClaimedThroughTheWatchedAd) {
  rewards.newPlayerDays = {{0, 100}, {0, 200}, {0, 300}, {0, 400}, {0, 500}, {0, 600}, {0, 700}};
  rewards.newPlayerCollected = 101;
  reachHallWithRewards();
  setDataToLocal("OldNewTheDay", 0);
  g_haveGetNewPlayer = 0;
  UserData::getInstance()->newPlayerKind = 1;
  UserData::getInstance()->newPlayerDay = 4;
  DialogLoader::addNewPlayerNode(false);
  ASSERT_TRUE(runUntil([this] { return one<NewPlayerNode>() != nullptr && !one<NewPlayerNode>()->days().empty(); },
                       2.f));
  run(1.f);
  NewPlayerNode* node = one<NewPlayerNode>();
  ASSERT_TRUE(drv::tapPath(node->layout(), "dayNode_2/adBtn"));
  EXPECT_EQ(ads->asked, std::vector<int>{kAdNewPlayerDouble});
  ASSERT_TRUE(runUntil([this] { return server.count("c104") == 1; }, 2.f));
  EXPECT_EQ(requestInt("c104", -599), 3);
  EXPECT_EQ(requestInt("c104", -589), 2);
  ASSERT_TRUE(runUntil([node] { return visible(node->layout(), "dayNode_2/haveGet"); }, 1.f));
  EXPECT_FALSE(visible(node->layout(), "dayNode_2/adBtn"));
  // Today's claim is still open, and a day made up stores no claim day.
  EXPECT_TRUE(visible(node->layout(), "getBtn"));
  EXPECT_EQ(getDataFromLocal("OldNewTheDay", 0), 0);
}

}  // namespace
}  // namespace rewards_test
