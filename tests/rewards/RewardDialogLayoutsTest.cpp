// Every reward dialog at the hall: its layout on the dialog's root at the
// screen offset; a layout that cannot be read leaves the dialog empty, set up
// as before, with the loader's log line.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/AdKinds.h"
#include "rewards/ActiveAwardNode.h"
#include "rewards/ActivityNode.h"
#include "rewards/AdNode.h"
#include "rewards/AwardNode.h"
#include "rewards/DailySignNode.h"
#include "rewards/FreeCoinNode.h"
#include "rewards/GameOverAdOffers.h"
#include "rewards/SubsidyNode.h"
#include "rewards/TaskLayer.h"
#include "rewards/VIPNode.h"
#include "rewards/VIPRuleNode.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/screens/DialogLayoutCheck.h"

namespace {

constexpr float kNarrowOffset = -83.f;
// What the last round won or lost, for the game-over offers.
constexpr int kRoundBeans = 400;

class RewardDialogLayoutsTest : public rewards_test::RewardsFixture {};

TEST_F(RewardDialogLayoutsTest, EachDialogTakesItsLayoutAtTheOffsetOrStaysEmptyWhenItCannotBeRead) {
  reachHallWithRewards();
  g_offsetWinSizeX = kNarrowOffset;
  using screens_test::built;
  const std::vector<screens_test::DialogCase> cases = {
      {"active award", "activeAwardNode.csb", ActiveAwardNode::kDialogId, false, built<ActiveAwardNode>()},
      {"sign-in", "signNode.csb", DailySignNode::kDialogId, true, built<DailySignNode>()},
      {"tasks", "taskNode.csb", TaskLayer::kDialogId, false, built<TaskLayer>()},
      {"reward display", "awardNode.csb", AwardNode::kDialogId, false, built<AwardNode>()},
      {"activity centre", "activityNode.csb", ActivityNode::kDialogId, false, built<ActivityNode>()},
      {"VIP", "vipNode.csb", VIPNode::kDialogId, false, built<VIPNode>()},
      {"VIP rules", "vipRuleNode.csb", VIPRuleNode::kDialogId, false, built<VIPRuleNode>()},
      {"subsidy", "subsidyNode.csb", SubsidyNode::kDialogId, false, built<SubsidyNode>()},
      {"free coins", "freeCoinNode.csb", FreeCoinNode::kDialogId, false, built<FreeCoinNode>()},
      {"ad prompt", "adNode.csb", AdNode::kDialogId, true, built<AdNode>(kAdCoin, true)},
      {"double win", "doubleWinNode.csb", DoubleWinNode::kDialogId, false, built<DoubleWinNode>(kRoundBeans)},
      {"loss back", "freeCoinForGameOverNode.csb", FreeCoinForGameOverNode::kDialogId, false,
       built<FreeCoinForGameOverNode>(kRoundBeans)},
  };
  screens_test::expectEachDialogLayout(cases, *logs);
}

}  // namespace
