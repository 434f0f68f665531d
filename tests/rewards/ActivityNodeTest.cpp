// The activity centre: its tabs and pages, the sign-in page inside it, the
// festival page and the activity red point.
#include <gtest/gtest.h>

#include "app/DialyAwardData.h"
#include "app/LocalStore.h"
#include "app/UserData.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "hall/HallScene.h"
#include "net/proto/HallRecords.h"
#include "rewards/ActivityNode.h"
#include "rewards/SignActivityNode.h"
#include "shop/FestivalActivityNode.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

class ActivityNodeTest : public RewardsFixture {
 protected:
  ActivityNode* open(int noteValue = 0) {
    reachHallWithRewards();
    std::vector<RedNote>& notes = UserData::getInstance()->redNotes;
    notes[2].shown = 1;
    notes[2].value = noteValue;
    notes[2].clicked = 0;
    DialyAwardData* calendar = DialyAwardData::getInstance();
    calendar->awardItems.assign(16, DailyAwardItem{"", 0, 100});
    calendar->signFlags = 1;
    calendar->signDay = 2;
    calendar->isGetToday = false;
    EXPECT_TRUE(drv::tapPath(hall()->getRootNode(), "bottomLeftNode/activityBtn"));
    run(1.f);  // the slide-in
    return one<ActivityNode>();
  }
  bool shows(ActivityNode* node, const std::string& path) const { return visible(node->layout(), path); }
  void postOffer() {
    OMsgRecommendItemNotify* offer = OMsgRecommendItemNotify::create();
    offer->goodsId = 77;
    eng::NotificationCenter::getInstance().postNotification("kEventShowFestivalActivity", offer);
  }
};

TEST_F(ActivityNodeTest, OpensOnTheSignInPageAndMarksTheNoteSeen) {
  ActivityNode* node = open(1);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->currentTab(), 1);
  EXPECT_EQ(node->currentPage(), 1);
  EXPECT_TRUE(node->signPage()->isVisible());
  EXPECT_FALSE(node->festivalPage()->isVisible());
  EXPECT_EQ(dynamic_cast<eng::ui::Button*>(drv::findNode(node->layout(), "bg_1/btnMode_1/signBtn"))->getNormalPicture(),
            "hallScene/activityNode/signBtn_1.png");
  EXPECT_EQ(UserData::getInstance()->redNotes[2].clicked, 1);
  EXPECT_EQ(getDataFromLocal("rednote_clicked_2", 0), 1);
  EXPECT_FALSE(shows(node, "bg_1/titleBtn_1/redpoint"));
  // The page is the calendar: day 1 signed, today unclaimed.
  EXPECT_TRUE(visible(node->signPage()->page().layout(), "dayNode_1/haveGet"));
  EXPECT_TRUE(visible(node->signPage()->page().layout(), "dayNode_2/select"));
}

TEST_F(ActivityNodeTest, NoticeTabOpensOnItsFirstPageWithTheRedPointUntilThen) {
  ActivityNode* node = open(2);
  EXPECT_TRUE(shows(node, "bg_1/titleBtn_2/redpoint"));
  ASSERT_TRUE(drv::tapPath(node->layout(), "bg_1/titleBtn_2"));
  EXPECT_FALSE(shows(node, "bg_1/titleBtn_2/redpoint"));
  EXPECT_TRUE(shows(node, "ScrollView_1"));
  EXPECT_EQ(dynamic_cast<eng::ui::ScrollView*>(drv::findNode(node->layout(), "ScrollView_1"))->getClippingType(),
            eng::ui::Layout::ClippingType::SCISSOR);
  EXPECT_TRUE(shows(node, "contentBg"));
  EXPECT_FALSE(node->signPage()->isVisible());
  ASSERT_TRUE(drv::tapPath(node->layout(), "bg_1/btnMode_2/autonymBtn"));
  EXPECT_TRUE(shows(node, "ScrollView_3"));
  EXPECT_FALSE(shows(node, "ScrollView_1"));
  ASSERT_TRUE(drv::tapPath(node->layout(), "bg_1/titleBtn_2"));
  EXPECT_EQ(node->currentPage(), 1);
}

TEST_F(ActivityNodeTest, FestivalPageAsksForItsOfferAndAnOfferElsewhereStaysHidden) {
  ActivityNode* node = open();
  const size_t asked = server.count("m76");
  ASSERT_TRUE(drv::tapPath(node->layout(), "bg_1/btnMode_1/festivalBtn"));
  ASSERT_TRUE(drv::tapPath(node->layout(), "bg_1/btnMode_1/festivalBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("m76") == asked + 1; }, 1.f));
  run(0.2f);
  EXPECT_EQ(server.count("m76"), asked + 1);
  EXPECT_FALSE(node->festivalPage()->isVisible());
  postOffer();
  EXPECT_TRUE(node->festivalPage()->isVisible());
  EXPECT_EQ(node->festivalPage()->goodsId(), 77);
  // Back on the sign-in page a later offer refreshes the page but does not
  // draw it over the calendar.
  ASSERT_TRUE(drv::tapPath(node->layout(), "bg_1/btnMode_1/signBtn"));
  postOffer();
  EXPECT_FALSE(node->festivalPage()->isVisible());
  EXPECT_TRUE(node->signPage()->isVisible());
}

TEST_F(ActivityNodeTest, QuickStartOnThePageKeepsTheCentreOpen) {
  DialyAwardData::getInstance()->isGetToday = true;
  ActivityNode* node = open();
  DialyAwardData::getInstance()->isGetToday = true;
  node->signPage()->updateUI();
  ASSERT_TRUE(drv::tapPath(node->signPage()->page().layout(), "quickBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c72") == 1; }, 1.f));
  EXPECT_EQ(one<ActivityNode>(), node);
}

}  // namespace
}  // namespace rewards_test
