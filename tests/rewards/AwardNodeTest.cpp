// The reward display: slots, bean sums, dress-up equipping, the two modes.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/ui/DialogLoader.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/proto/HallRecords.h"
#include "platform/JavaStandIn.h"
#include "rewards/AwardNode.h"
#include "rewards/RewardsDialogs.h"
#include "tests/support/UiTest.h"
#include "tools/driver/Driver.h"

namespace {

// Rewarding this id changes the equipped selection: the tests look for it in g_selectHead[0] and
// under the stored key "selectHead".
constexpr int kHeadFrame = 5403;
constexpr int kTicket = 1014;

// Rewards go in through DialogLoader::addAwardNode, and the helpers search the scene again on each
// call. No test therefore holds a display pointer across a close, and a fresh display is found the
// same way as the first.
class AwardNodeTest : public eng::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    installRewardsDialogs();
  }
  // A flag of 0 gives the display that closes by itself; 1 opens it in claim mode, with buttons
  // and no countdown.
  void add(int propId, int count, int flag = 0) {
    GameRewardItem item;
    item.propId = propId;
    item.count = count;
    DialogLoader::addAwardNode(item, flag);
  }
  std::vector<AwardNode*> shown() const {
    std::vector<AwardNode*> all;
    drv::findAllByClass<AwardNode>(scene(), all);
    return all;
  }
  // Null for no display and also for two or more, so a non-null check proves there is exactly one.
  // layout(), slot() and amount() dereference the result unchecked: assert node() before using
  // them.
  AwardNode* node() const {
    std::vector<AwardNode*> all = shown();
    return all.size() == 1 ? all.front() : nullptr;
  }
  eng::Node* layout() const { return node()->getRootNode()->getChildren().front(); }
  eng::Node* slot(int n) const { return eng::ui::findChild(layout(), "iconNode_" + std::to_string(n)); }
  // Returns the raw atlas string, suffix included: a prop count of 5 reads "5:;", while 100 beans
  // read "100".
  std::string amount(int n) const {
    return eng::ui::findChildAs<eng::ui::TextAtlas>(slot(n), "AtlasLabel_1")->getString();
  }
  // The x of every visible slot, in slot order.
  std::vector<float> visibleXs() const {
    std::vector<float> xs;
    // Slot names count from 1. Hidden slots are left out, so comparing the result also checks how
    // many are shown.
    for (int n = 1; n <= AwardNode::kSlots; ++n) {
      if (slot(n)->isVisible()) xs.push_back(slot(n)->getPositionX());
    }
    return xs;
  }
};

TEST_F(AwardNodeTest, OneBeanRewardShowsOneCentredSlotAndClosesAfterThreeSeconds) {
  add(0, 100);
  ASSERT_NE(node(), nullptr);
  EXPECT_EQ(node()->getLocalZOrder(), kDialogZReward);
  EXPECT_EQ(node()->getName(), kAwardNodeName);
  EXPECT_EQ(visibleXs(), std::vector<float>({750}));
  EXPECT_EQ(amount(1), "100");
  EXPECT_FALSE(eng::ui::findChild(layout(), "okBtn")->isVisible());
  EXPECT_FALSE(eng::ui::findChild(layout(), "adBtn")->isVisible());
  // 2.9 s and then 3.1 s in total bracket the three-second close from both sides.
  drv::advance(2.9f);
  EXPECT_NE(node(), nullptr);
  drv::advance(0.2f);
  EXPECT_TRUE(shown().empty());
}

struct SlotCase {
  const char* name;
  std::vector<GameRewardItem> rewards;
  std::vector<float> xs;
  std::vector<std::string> amounts;  // per visible slot
};

class AwardSlots : public AwardNodeTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(AwardSlots, BeansShareOneSlotAndTheRowIsCentred) {
  for (GameRewardItem item : GetParam().rewards) DialogLoader::addAwardNode(item, 0);
  ASSERT_NE(node(), nullptr);
  EXPECT_EQ(visibleXs(), GetParam().xs);
  // Entry i belongs to slot i + 1, which holds because rows fill from slot 1 without gaps. An
  // empty list checks positions only.
  for (size_t i = 0; i < GetParam().amounts.size(); ++i) {
    EXPECT_EQ(amount(static_cast<int>(i) + 1), GetParam().amounts[i]) << "slot " << i + 1;
  }
  // One display only, also after the later rewards.
  EXPECT_EQ(shown().size(), 1u);
}

// Each row is centred on x 750, with a spacing of 300 for two slots, 250 for three and 200 for
// four or five; four give 450 to 1050. Later beans join the slot of the first ones, so beans,
// prop, beans reads 150 in slot 1. The sixth prop gets no slot.
INSTANTIATE_TEST_SUITE_P(
    Rewards, AwardSlots,
    ::testing::Values(
        SlotCase{"BeansThenBeans", {{0, 100}, {0, 50}}, {750}, {"150"}},
        SlotCase{"PropThenTwoBeans", {{kTicket, 5}, {0, 100}, {0, 50}}, {600, 900}, {"5:;", "150"}},
        SlotCase{"BeansPropBeans", {{0, 100}, {kTicket, 5}, {0, 50}}, {600, 900}, {"150", "5:;"}},
        SlotCase{"ThreeProps", {{kTicket, 1}, {kTicket, 2}, {kTicket, 3}}, {500, 750, 1000}, {}},
        SlotCase{"FourProps", {{kTicket, 1}, {kTicket, 2}, {kTicket, 3}, {kTicket, 4}}, {450, 650, 850, 1050}, {}},
        SlotCase{"SixProps",
                 {{kTicket, 1}, {kTicket, 2}, {kTicket, 3}, {kTicket, 4}, {kTicket, 5}, {kTicket, 6}},
                 {350, 550, 750, 950, 1150},
                 {"1:;", "2:;", "3:;", "4:;", "5:;"}}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST_F(AwardNodeTest, BeanTotalIsKeptWholePastTheThirtyTwoBitRange) {
  add(0, INT_MAX);
  add(0, INT_MAX);
  ASSERT_NE(node(), nullptr);
  // The LL suffix makes the product 64-bit: 4294967294. A 32-bit sum would wrap to -2, which the
  // check for a leading minus sign below would catch.
  EXPECT_EQ(node()->beanTotal(), 2LL * INT_MAX);
  EXPECT_FALSE(amount(1).empty());
  EXPECT_NE(amount(1).front(), '-');
}

TEST_F(AwardNodeTest, SixthRewardIsNeitherShownNorEquippedNorRestartsTheClose) {
  for (int i = 0; i < 5; ++i) add(kTicket, i + 1);
  // A value other than kHeadFrame, so that equipping the refused reward would show.
  g_selectHead[0] = 5400;
  drv::advance(2.f);
  add(kHeadFrame, 1);
  EXPECT_EQ(g_selectHead[0], 5400);
  // The count reaches 6 although there are five slots, so it must not be used directly as a slot
  // number.
  EXPECT_EQ(node()->slotsInUse(), 6);
  // 3.1 s after the fifth reward. Had the sixth restarted the countdown, the display would stay
  // until 5 s.
  drv::advance(1.1f);
  EXPECT_TRUE(shown().empty());
}

TEST_F(AwardNodeTest, DressUpRewardIsEquippedWithItsFrameAndStored) {
  add(kHeadFrame, 7);
  EXPECT_EQ(g_selectHead[0], kHeadFrame);
  // The default of 0 differs from the id, so a selection kept only in memory fails here.
  EXPECT_EQ(getDataFromLocal("selectHead", 0), kHeadFrame);
  auto* frame = dynamic_cast<eng::ui::ImageView*>(slot(1));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getPicture(), "hallScene/awardNode/itemBg_1.png");
}

TEST_F(AwardNodeTest, EachOrdinaryRewardRestartsTheCountdown) {
  add(0, 100);
  drv::advance(2.f);
  add(kTicket, 1);
  // Now 4 s after the first reward but 2 s after the second: still open only because the deadline
  // moved from 3 s to 5 s.
  drv::advance(2.f);
  EXPECT_NE(node(), nullptr);
  drv::advance(1.1f);
  EXPECT_TRUE(shown().empty());
  // The next reward opens a fresh display.
  add(0, 10);
  ASSERT_NE(node(), nullptr);
  // 10 and not 110: the bean sum belongs to one display and starts again with the next.
  EXPECT_EQ(node()->beanTotal(), 10);
}

TEST_F(AwardNodeTest, ClaimModeShowsButtonsAndStaysUntilTheAdIsWatched) {
  add(0, 100, 1);
  add(0, 50, 0);
  // Far past three seconds. The second reward came with flag 0, and it must neither start the
  // countdown nor end claim mode.
  drv::advance(10.f);
  ASSERT_NE(node(), nullptr);
  EXPECT_TRUE(node()->claimMode());
  EXPECT_TRUE(eng::ui::findChild(layout(), "okBtn")->isVisible());
  ASSERT_TRUE(drv::tapPath(layout(), "adBtn"));
  // Asking for an ad neither closes the display nor disables the button, so a second tap asks
  // again.
  ASSERT_TRUE(drv::tapPath(layout(), "adBtn"));
  auto ads = plat::JavaStandIn::getInstance().callsTo("showNativeStatic");
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0].args.at(0).asInt(), kAdAwardDouble);
  EXPECT_NE(node(), nullptr);
  eng::NotificationCenter::getInstance().postNotification("kEventCloseAward");
  drv::runFrames(1);
  EXPECT_TRUE(shown().empty());
  // With no display the notification reaches nobody.
  eng::NotificationCenter::getInstance().postNotification("kEventCloseAward");
}

TEST_F(AwardNodeTest, OkButtonClosesTheClaimModeDisplay) {
  add(kTicket, 3, 1);
  ASSERT_TRUE(drv::tapPath(layout(), "okBtn"));
  EXPECT_TRUE(shown().empty());
}

}  // namespace
