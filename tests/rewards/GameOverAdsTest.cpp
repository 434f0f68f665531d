// The game-over ad offers after a whole round at a small room's table
// against the fake server, with the Java part playing the ads: the double
// win and the loss back from the watched ad to the table's reward display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/DialogRoot.h"
#include "app/java/JNIHelper.h"
#include "app/state/LocalStore.h"
#include "app/state/TimeHelpers.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/Clock.h"
#include "engine/ui/LayoutLoader.h"
#include "hall/HallDialogs.h"
#include "hall/HallScene.h"
#include "app/state/AdKinds.h"
#include "rewards/AdNode.h"
#include "rewards/AwardNode.h"
#include "rewards/GameOverAdOffers.h"
#include "rewards/RewardsDialogs.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableDialogs.h"
#include "tests/rewards/AdDialogsFixture.h"
#include "tests/rewards/JavaAdManager.h"
#include "tests/table/scenes/ThreeTableFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/ThreeTable.h"

namespace rewards_test {
namespace {

class GameOverAdsTest : public three_test::ThreeTableFixture {
 protected:
  void SetUp() override {
    ThreeTableFixture::SetUp();
    realDialogs = [] {
      installHallDialogs();
      installTableDialogs();
      installRewardsDialogs();
    };
    // The new-player gift was claimed today: the hall does not open it.
    setDataToLocal("OldNewTheDay", getTheDate());
  }
  void TearDown() override {
    eng::random::setSource({});
    ThreeTableFixture::TearDown();
  }
  // A round of the seed in the small room, played in trustee; the offers'
  // chances come up. True at the game over.
  bool playToGameOver(uint64_t seed) {
    tableConfig.seed = seed;
    enterRoom(three_test::kClassicRoom);
    if (scene() == nullptr) return false;
    UserData::getInstance()->adAllowances2 = 11425;
    if (!runUntil([this] { return clientHand().size() == 17u; }, 5.f)) return false;
    if (!drv::tapPath(scene()->getRootNode(), "topRightNode/tuoguanBtn")) return false;
    eng::random::setSource([] { return 0; });
    return playRound(nullptr);
  }
  // The client's line of the server's settlement.
  int ownChange() const {
    for (const fake::Settlement& s : table()->settlement()) {
      if (s.userId == three_test::kUserId) return s.change;
    }
    return 0;
  }
  // The offer the game-over panel opens, once it has slid in.
  template <typename T>
  bool offerShown() {
    if (!runUntil([this] { return one<T>() != nullptr; }, 3.f)) return false;
    run(0.5f);
    return true;
  }
  template <typename T>
  T* one() const {
    std::vector<T*> all;
    drv::findAllByClass<T>(eng::Director::getInstance()->getRunningScene(), all);
    return all.size() == 1 ? all.front() : nullptr;
  }
};

// Seeds of the fake tables whose round the client, in trustee at the
// small room, wins by 400 or loses by one base score.
constexpr uint64_t kWinSeed = 2;
constexpr int kWin = 400;
constexpr uint64_t kLossSeed = 1;

TEST_F(GameOverAdsTest, AWatchedAdDoublesTheWinAndTheTableShowsTheReward) {
  JavaAdManager java;
  ASSERT_TRUE(playToGameOver(kWinSeed));
  ASSERT_EQ(ownChange(), kWin);
  ASSERT_TRUE(offerShown<DoubleWinNode>());
  DoubleWinNode* offer = one<DoubleWinNode>();
  eng::Node* layout = static_cast<DialogRoot*>(offer)->getRootNode()->getChildren().front();
  const int64_t before = UserData::getInstance()->beans;
  ASSERT_TRUE(drv::tapPath(layout, "adBtn"));
  ASSERT_TRUE(runUntil([this] { return one<AwardNode>() != nullptr; }, 3.f));
  EXPECT_EQ(java.asked, std::vector<int>{kAdDoubleWin});
  EXPECT_EQ(claimsOf(server), (std::vector<std::pair<int, int>>{{kAdDoubleWin, kWin}}));
  EXPECT_EQ(one<DoubleWinNode>(), nullptr);
  EXPECT_EQ(one<AwardNode>()->beanTotal(), kWin);
  EXPECT_EQ(UserData::getInstance()->beans, before + kWin);
  EXPECT_EQ(table()->clientPlayer().beans, before + kWin);
  EXPECT_EQ(UserData::getInstance()->adAllowances2, 11424);
  EXPECT_NE(scene(), nullptr);
}

TEST_F(GameOverAdsTest, ACancelledAdLeavesTheOfferAndAReportAfterItClosedClaimsNothing) {
  JavaAdManager java;
  java.outcome = JavaAdManager::Outcome::kCancelled;
  ASSERT_TRUE(playToGameOver(kWinSeed));
  ASSERT_TRUE(offerShown<DoubleWinNode>());
  eng::Node* layout = static_cast<DialogRoot*>(one<DoubleWinNode>())->getRootNode()->getChildren().front();
  ASSERT_TRUE(drv::tapPath(layout, "adBtn"));
  run(1.f);
  EXPECT_NE(one<DoubleWinNode>(), nullptr);
  EXPECT_EQ(UserData::getInstance()->adAllowances2, 11425);
  ASSERT_TRUE(drv::tapPath(layout, "closeBtn"));
  run(0.5f);
  // The player watched it after all: the view is spent, nobody claims.
  JNIHelper::onAdCallBack(kAdDoubleWin);
  run(1.f);
  EXPECT_EQ(UserData::getInstance()->adAllowances2, 11424);
  EXPECT_TRUE(claimsOf(server).empty());
  EXPECT_EQ(one<AwardNode>(), nullptr);
}

// Left short of beans after a lost round, the player gets the subsidy
// prompt in the hall: closed, it takes the ordinary subsidy; its ad pays the
// subsidy pool's reward instead.
struct ShortCase {
  const char* button;
  size_t subsidyRequests;
  std::vector<std::pair<int, int>> claims;
  int64_t shownBeans;
  int allowancesAfter;
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.button; }

class LeftShortOfBeans : public GameOverAdsTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(LeftShortOfBeans, ThePlayerGetsTheSubsidyOrItsAdsReward) {
  const ShortCase& c = GetParam();
  responder.adRewardsByKind[4] = {{0, 2022}};
  responder.subsidyTotal = 3200;
  responder.subsidyBeans = 3200 - 950;
  JavaAdManager java;
  loginBeans = tableConfig.clientBeans = 1050;
  ASSERT_TRUE(playToGameOver(kLossSeed));
  ASSERT_EQ(UserData::getInstance()->beans, 950);
  UserData::getInstance()->adAllowances = 1111;
  // The back key over the game-over panel, then off the table.
  for (int i = 0; i < 5 && hall() == nullptr; ++i) {
    drv::pressBack();
    run(1.f);
  }
  ASSERT_NE(hall(), nullptr);
  ASSERT_TRUE(runUntil([this] { return one<AdNode>() != nullptr; }, 2.f));
  run(0.5f);
  EXPECT_EQ(one<AdNode>()->adKind(), kAdSubsidy);
  eng::Node* layout = static_cast<DialogRoot*>(one<AdNode>())->getRootNode()->getChildren().front();
  ASSERT_TRUE(drv::tapPath(layout, c.button));
  ASSERT_TRUE(runUntil([this] { return one<AwardNode>() != nullptr; }, 3.f));
  EXPECT_EQ(one<AwardNode>()->beanTotal(), c.shownBeans);
  EXPECT_EQ(server.count("c95"), c.subsidyRequests);
  EXPECT_EQ(claimsOf(server), c.claims);
  EXPECT_EQ(UserData::getInstance()->adAllowances, c.allowancesAfter);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeftShortOfBeans,
                         ::testing::Values(ShortCase{"closeBtn", 1, {}, 3200 - 950, 1111},
                                           ShortCase{"adBtn", 0, {{4, 0}}, 2022, 1110}),
                         [](const ::testing::TestParamInfo<ShortCase>& info) { return std::string(info.param.button); });

struct LossCase {
  const char* name;
  int baseScore;  // of the small room
  int ads;        // watched
  int allowances2;
  std::vector<int> claimed;  // amounts, the random part at its lowest
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class GameOverLossBack : public GameOverAdsTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(GameOverLossBack, WatchedAdsPayTheLossBackStepByStepWhileTheAllowanceLasts) {
  const LossCase& c = GetParam();
  responder.rooms[fake::HallResponder::kClassic].front().baseScore = c.baseScore;
  tableConfig.rooms = fake::TableServer::roomsOf(responder);
  loginBeans = tableConfig.clientBeans = 20000;
  JavaAdManager java;
  ASSERT_TRUE(playToGameOver(kLossSeed));
  UserData::getInstance()->adAllowances2 = c.allowances2;
  const int loss = -ownChange();
  ASSERT_EQ(loss, c.baseScore);
  ASSERT_TRUE(offerShown<FreeCoinForGameOverNode>());
  FreeCoinForGameOverNode* offer = one<FreeCoinForGameOverNode>();
  EXPECT_EQ(offer->loss(), loss);
  eng::Node* layout = static_cast<DialogRoot*>(offer)->getRootNode()->getChildren().front();
  const int64_t before = UserData::getInstance()->beans;
  // Each paid step shows its reward; the player waits for the display to go.
  std::vector<int64_t> shownBeans;
  for (int i = 0; i < c.ads; ++i) {
    ASSERT_TRUE(drv::tapPath(layout, "getBtn")) << "ad " << i + 1;
    run(0.5f);
    if (AwardNode* display = one<AwardNode>()) shownBeans.push_back(display->beanTotal());
    run(AwardNode::kCloseSeconds);
  }
  std::vector<int> amounts;
  int paid = 0;
  for (const auto& [kind, amount] : claimsOf(server)) {
    EXPECT_EQ(kind, kAdLossBack);
    amounts.push_back(amount);
    paid += amount;
  }
  EXPECT_EQ(amounts, c.claimed);
  EXPECT_EQ(offer->paidBack(), paid);
  EXPECT_EQ(UserData::getInstance()->beans, before + paid);
  EXPECT_EQ(shownBeans, std::vector<int64_t>(c.claimed.begin(), c.claimed.end()));
  // Paid in full, the bar is full and its ad button gone.
  EXPECT_EQ(eng::ui::findChild(layout, "getBtn")->isVisible(), paid < loss);
  EXPECT_EQ(offer->progress() == 100, paid == loss);
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, GameOverLossBack,
    ::testing::Values(LossCase{"OneAd", 100, 1, 11425, {100}},
                      LossCase{"TwoAds", 5000, 2, 11425, {2500, 2500}},
                      LossCase{"ThreeAds", 7777, 3, 11425, {2333, 2333, 3111}},
                      // One game-over view left: the second ad is watched, not paid.
                      LossCase{"AllowanceRunsOut", 5000, 2, 11421, {2500}}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rewards_test
