// The rewarded-ad prompt in the running hall: panels and amounts by kind,
// the ad and cancel buttons, and what each way of closing it does.
#include <gtest/gtest.h>

#include "app/ui/DialogLoader.h"
#include "app/java/JNIHelper.h"
#include "app/state/UserData.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "app/state/AdKinds.h"
#include "rewards/AdNode.h"
#include "rewards/AwardNode.h"
#include "hall/HallScene.h"
#include "tests/rewards/AdDialogsFixture.h"
#include "tests/rewards/JavaAdManager.h"
#include "tools/driver/Touch.h"

namespace rewards_test {
namespace {

// A reward the fake server grants: prop (0 beans) and count.
struct HallItemCase {
  int propId;
  int count;
};

// Starts in the running hall with the Java calls cleared, as AdDialogsFixture's SetUp leaves it.
// layout() goes through one<AdNode>(), so it needs an open prompt.
class AdNodeTest : public AdDialogsFixture {
 protected:
  // Runs half a second of frames before the lookup so that the prompt is on screen by then.
  // Callers that need the node check it for null.
  AdNode* open(int kind, bool queued = false) {
    DialogLoader::addAdNode(kind, queued);
    run(0.5f);
    return one<AdNode>();
  }
  eng::Node* layout() const { return layoutOf(one<AdNode>()); }
  // The visible panels' numbers.
  std::vector<int> visiblePanels() const {
    std::vector<int> out;
    // All seven panels are looked up and dereferenced, so each has to exist in the layout even
    // while hidden.
    for (int n = 1; n <= 7; ++n) {
      if (eng::ui::findChild(layout(), "content_" + std::to_string(n))->isVisible()) out.push_back(n);
    }
    return out;
  }
};

struct PanelCase {
  int kind;
  int panel;  // 0: none
  // The label's whole string, not just its number. In "10:;" the ':' and ';' follow '9' in ASCII,
  // so a character map that starts at '0' draws them from the two cells after the digits.
  const char* amount;
  bool exit;
};

// AdNodeTest already brings gtest's Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add that base a second time.
class AdNodePanels : public AdNodeTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(AdNodePanels, KindShowsItsPanelAndAmount) {
  const PanelCase& c = GetParam();
  AdNode* node = open(c.kind);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getLocalZOrder(), kDialogZAdOffer);
  EXPECT_EQ(node->getDialogId(), AdNode::kDialogId);
  if (c.panel == 0) {
    EXPECT_TRUE(visiblePanels().empty());
  } else {
    EXPECT_EQ(visiblePanels(), std::vector<int>{c.panel});
    // Panels 6 and 7 keep their number one level deeper: panel 3 reads content_3/AtlasLabel, panel
    // 6 reads content_6/awardNode/AtlasLabel.
    const std::string path = "content_" + std::to_string(c.panel) + (c.panel >= 6 ? "/awardNode" : "") + "/AtlasLabel";
    EXPECT_EQ(eng::ui::findChildAs<eng::ui::TextAtlas>(layout(), path)->getString(), c.amount);
  }
  EXPECT_EQ(eng::ui::findChild(layout(), "cancleBtn")->isVisible(), c.exit);
  const float adX = eng::ui::findChild(layout(), "adBtn")->getPositionX();
  // Comparing the two booleans checks both directions: the ad button stands at the exit position
  // when the cancel button shows, and anywhere else when it does not.
  EXPECT_EQ(adX == AdNode::kExitAdButtonX, c.exit);
}

// The fixture sets the coin, task and subsidy amounts all to 2022, so these rows tell a single
// amount from a doubled one (4044) but not which field was read. The next test sets fields apart
// for that.
INSTANTIATE_TEST_SUITE_P(Kinds, AdNodePanels,
                         ::testing::Values(PanelCase{3, 3, "2022", false}, PanelCase{5, 2, "2022", false},
                                           PanelCase{51, 2, "2022", false}, PanelCase{6, 5, "2022", true},
                                           PanelCase{61, 5, "2022", true}, PanelCase{62, 5, "2022", true},
                                           PanelCase{63, 5, "4044", true}, PanelCase{64, 5, "4044", true},
                                           PanelCase{65, 5, "4044", true}, PanelCase{66, 5, "4044", true},
                                           PanelCase{11, 1, "2022", false}, PanelCase{18, 6, "10:;", false},
                                           PanelCase{19, 7, "10:;", false}, PanelCase{44, 4, "2022", false},
                                           PanelCase{77, 0, "", false}));

// Different values for subsidy and coin show that this exit prompt adds the two: 300 + 1200 =
// 1500.
TEST_F(AdNodeTest, AmountsFollowTheProfileAndTheUnitPanelsGetTheirCharacterMap) {
  UserData* user = UserData::getInstance();
  user->adSubsidyAmount = 300;
  user->adCoinAmount = 1200;
  open(kAdExit_4);
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::TextAtlas>(layout(), "content_5/AtlasLabel")->getString(), "1500");
  // The first prompt has to go before the second opens, because layout() finds its prompt by type
  // and could otherwise read the old one.
  one<AdNode>()->removeFromParent();
  user->adCardCounterDays = 7;
  open(kAdCardCounterAtTable);
  auto* days = eng::ui::findChildAs<eng::ui::TextAtlas>(layout(), "content_6/awardNode/AtlasLabel");
  EXPECT_EQ(days->getString(), "7:;");
  EXPECT_EQ(days->getCharMap(), "hallScene/storeNode/number_tian.png");
  EXPECT_EQ(days->getCellWidth(), 23.f);
  EXPECT_EQ(days->getCellHeight(), 34.f);
  EXPECT_EQ(days->getStartChar(), '0');
}

// The three ways out run in one hall, so the "c95" count is cumulative: 1 after the close button,
// 2 after the back key, and still 2 after the ad button.
TEST_F(AdNodeTest, SubsidyPromptTakesTheSubsidyOnlyWhenClosedWithoutItsAdButton) {
  count("EVENT_AD_CLOSE_CALLBACK");
  ASSERT_NE(open(kAdSubsidy), nullptr);
  ASSERT_TRUE(drv::tapPath(layout(), "closeBtn"));
  run(0.5f);
  EXPECT_TRUE(shown<AdNode>().empty());
  EXPECT_EQ(server.count("c95"), 1u);

  ASSERT_NE(open(kAdSubsidy), nullptr);
  drv::pressBack();
  run(0.5f);
  EXPECT_TRUE(shown<AdNode>().empty());
  EXPECT_EQ(server.count("c95"), 2u);

  ASSERT_NE(open(kAdSubsidy), nullptr);
  ASSERT_TRUE(drv::tapPath(layout(), "adBtn"));
  run(0.5f);
  EXPECT_TRUE(shown<AdNode>().empty());
  EXPECT_EQ(server.count("c95"), 2u);
  EXPECT_EQ(adsAsked(), std::vector<int>{kAdSubsidy});
  // One close notice per prompt, however it closed.
  EXPECT_EQ(postedCount("EVENT_AD_CLOSE_CALLBACK"), 3u);
}

TEST_F(AdNodeTest, OnlyTheWatchedAdOfTheAskedKindReachesTheScene) {
  count("EVENT_AD_CALLBACK");
  open(kAdCoin);
  ASSERT_TRUE(drv::tapPath(layout(), "adBtn"));
  // The Java part reports another kind, then the asked one twice.
  JNIHelper::onAdCallBack(kAdExit_3);
  // The first report of the asked kind uses up the request, so the second finds nothing waiting
  // and posts no further notice.
  JNIHelper::onAdCallBack(kAdCoin);
  JNIHelper::onAdCallBack(kAdCoin);
  // The count is read only after half a second of frames, so that a surplus notice delivered in a
  // later frame would be caught too.
  run(0.5f);
  EXPECT_EQ(postedCount("EVENT_AD_CALLBACK"), 1u);
}

TEST_F(AdNodeTest, TaskPromptClosedWithoutItsButtonsAsksForTheTaskRow) {
  count("kEventAddTaskAd");
  open(kAdTask);
  ASSERT_TRUE(drv::tapPath(layout(), "closeBtn"));
  EXPECT_EQ(postedCount("kEventAddTaskAd"), 1u);
  open(kAdTask);
  ASSERT_TRUE(drv::tapPath(layout(), "adBtn"));
  run(0.5f);
  // Still the one notice from the first prompt: leaving through the ad button adds none.
  EXPECT_EQ(postedCount("kEventAddTaskAd"), 1u);
  EXPECT_EQ(adsAsked(), std::vector<int>{kAdTask});
  EXPECT_EQ(server.count("c95"), 0u);
}

TEST_F(AdNodeTest, ExitCancelHandsTheBackKeyToTheJavaPart) {
  open(kAdExit_6);
  ASSERT_TRUE(drv::tapPath(layout(), "cancleBtn"));
  run(0.5f);
  EXPECT_TRUE(shown<AdNode>().empty());
  EXPECT_EQ(javaCalls("onPressBack"), 1u);
  EXPECT_TRUE(adsAsked().empty());
}

TEST_F(AdNodeTest, QueuedPromptWaitsBehindAQueuedDialog) {
  // An unqueued prompt shows at once; a queued one after the one before it.
  DialogLoader::addAdNode(kAdCoin, true);
  DialogLoader::addAdNode(kAdTask, true);
  run(0.5f);
  ASSERT_EQ(shown<AdNode>().size(), 1u);
  EXPECT_EQ(one<AdNode>()->adKind(), kAdCoin);
  DialogLoader::addAdNode(kAdSubsidy, false);
  run(0.5f);
  // The two on screen are the first queued prompt and the unqueued one. The queued task prompt is
  // still waiting, or there would be three.
  EXPECT_EQ(shown<AdNode>().size(), 2u);
}

// A rewarded ad as the player meets it in the hall: the prompt, the Java
// part playing the ad and reporting it from its own thread, the claim, the
// server's reward notice and the reward display.
struct RoadCase {
  // Also picks the way in: openFromHall compares it with "BackKey" and takes the bean button for
  // any other name. It becomes the test name's suffix as well, so it must be unique and hold only
  // characters gtest accepts there.
  const char* name;
  int allowances;
  int kind;  // of the prompt the hall opens
  // The kind sent in "c100", which may differ from the prompt's: the bean button's prompt is
  // kAdCoin, but its claim is 1.
  int claim;
  std::vector<HallItemCase> granted;
  int64_t shownBeans;
  // Each decimal digit of the allowances is a pool of its own. From 1112, the bean button takes
  // one from the thousands (112) and the exit question takes two from the units (1110).
  int allowancesAfter;
};

class AdRoadTest : public AdNodeTest, public ::testing::WithParamInterface<RoadCase> {
 protected:
  // Returns void because ASSERT_TRUE can only leave a void function. A failed tap ends this helper
  // but not the test, which then stops at its own null check on the prompt.
  void openFromHall(int allowances) {
    UserData::getInstance()->adAllowances = allowances;
    if (std::string(GetParam().name) == "BackKey") {
      drv::pressBack();
    } else {
      ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "topRightNode/coinBg/addBtn"));
    }
    run(0.5f);
  }
};
// gtest finds this by argument-dependent lookup, so it has to stay in RoadCase's namespace.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

TEST_P(AdRoadTest, TheWatchedAdIsClaimedAndItsRewardShown) {
  const RoadCase& c = GetParam();
  JavaAdManager java;
  // Keyed by the claim's kind, not the prompt's, since the claim is what the server gets to see.
  for (const HallItemCase& item : c.granted) responder.adRewardsByKind[c.claim].push_back({item.propId, item.count});
  // Past the hall's first moments, when it takes the background to heart.
  runFrames(HallScene::kLifecycleFrames);
  openFromHall(c.allowances);
  AdNode* prompt = one<AdNode>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->adKind(), c.kind);
  const size_t sessions = server.sessionCount();
  ASSERT_TRUE(drv::tapPath(layout(), "adBtn"));
  ASSERT_TRUE(runUntil([&] { return one<AwardNode>() != nullptr; }, 3.f));
  // The game went to the background for the ad: its connection stayed.
  EXPECT_EQ(server.sessionCount(), sessions);
  EXPECT_TRUE(shown<AdNode>().empty());
  EXPECT_EQ(java.asked, std::vector<int>{c.kind});
  // The claim carries amount 0, so the beans checked below come from what the responder grants and
  // not from the request.
  EXPECT_EQ(claims(), (std::vector<std::pair<int, int>>{{c.claim, 0}}));
  EXPECT_EQ(one<AwardNode>()->beanTotal(), c.shownBeans);
  EXPECT_EQ(one<AwardNode>()->slotsInUse(), static_cast<int>(c.granted.size()));
  EXPECT_EQ(UserData::getInstance()->adAllowances, c.allowancesAfter);
  // Matters for the back-key case: taking the ad from the exit question must not also hand the
  // back key on and leave the game.
  EXPECT_EQ(javaCalls("onPressBack"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AdRoadTest,
    ::testing::Values(RoadCase{"BeanButton", 1112, kAdCoin, 1, {{0, kAdAmount}}, kAdAmount, 112},
                      // The exit question of 1112 pays two subsidy views; a prop
                      // beside the beans gets a slot of its own.
                      RoadCase{"BackKey", 1112, kAdExit_3, kAdExit_3, {{0, 2 * kAdAmount}, {1014, 5}}, 2 * kAdAmount,
                               1110}),
    [](const ::testing::TestParamInfo<RoadCase>& info) { return std::string(info.param.name); });

TEST_F(AdNodeTest, AnAdTheJavaPartDoesNotReportWatchedClaimsNothing) {
  JavaAdManager java;
  for (JavaAdManager::Outcome outcome : {JavaAdManager::Outcome::kCancelled, JavaAdManager::Outcome::kNoAd}) {
    SCOPED_TRACE(outcome == JavaAdManager::Outcome::kNoAd ? "no ad" : "cancelled");
    java.outcome = outcome;
    // Set again for each outcome, so that the check below shows for either one that a pool is only
    // drawn on for a watched ad.
    UserData::getInstance()->adAllowances = 1112;
    ASSERT_TRUE(drv::tapPath(hall()->getRootNode(), "topRightNode/coinBg/addBtn"));
    run(0.5f);
    ASSERT_TRUE(drv::tapPath(layout(), "adBtn"));
    run(1.f);
    EXPECT_TRUE(shown<AdNode>().empty());
    EXPECT_TRUE(shown<AwardNode>().empty());
    EXPECT_TRUE(claims().empty());
    EXPECT_EQ(UserData::getInstance()->adAllowances, 1112);
    EXPECT_EQ(drv::readScreen().toast,
              outcome == JavaAdManager::Outcome::kNoAd ? "暂时没有广告哦，请您稍后再试" : "");
  }
  EXPECT_EQ(java.asked, (std::vector<int>{kAdCoin, kAdCoin}));
  // A report that comes late, after the ad was given up, still pays once.
  JNIHelper::onAdCallBack(kAdCoin);
  ASSERT_TRUE(runUntil([&] { return one<AwardNode>() != nullptr; }, 3.f));
  // The list covers the whole test, so a single entry also proves that neither failed round left a
  // claim behind.
  EXPECT_EQ(claims(), (std::vector<std::pair<int, int>>{{1, 0}}));
}

}  // namespace
}  // namespace rewards_test
