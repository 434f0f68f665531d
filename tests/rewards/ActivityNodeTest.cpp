// The activity centre: its tabs and pages, the sign-in page inside it, the
// festival page and the activity red point.
#include <gtest/gtest.h>

#include "app/state/DialyAwardData.h"
#include "app/state/LocalStore.h"
#include "app/state/OfferPoints.h"
#include "app/state/UserData.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "hall/HallScene.h"
#include "net/proto/HallRecords.h"
#include "rewards/ActivityNode.h"
#include "rewards/SignActivityNode.h"
#include "shop/FestivalActivityNode.h"
#include "engine/ui/TextAtlas.h"
#include "tests/rewards/RewardsFixture.h"
#include "tools/fakeserver/OfferResponder.h"
#include "tools/fakeserver/ShopResponder.h"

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
  // Back to the sign-in page and on to the festival page, which asks the
  // server for its offer again; false when no offer fills the page.
  bool reopenFestivalPage(ActivityNode* node) {
    if (!drv::tapPath(node->layout(), "bg_1/btnMode_1/signBtn")) return false;
    const size_t asked = server.count("m76");
    if (!drv::tapPath(node->layout(), "bg_1/btnMode_1/festivalBtn")) return false;
    return runUntil([&] { return server.count("m76") == asked + 1 && node->festivalPage()->isVisible(); }, 2.f);
  }
  static std::string atlas(eng::Node* root, const std::string& path) {
    auto* label = eng::ui::findChildAs<eng::ui::TextAtlas>(root, path);
    return label == nullptr ? "<none>" : label->getString();
  }
  void postOffer() {
    OMsgRecommendItemNotify* offer = OMsgRecommendItemNotify::create();
    offer->goodsId = 77;
    eng::NotificationCenter::getInstance().postNotification("kEventShowFestivalActivity", offer);
  }

  // The store and offer sides of the server, for the tests that buy.
  fake::ShopResponder shop;
  fake::OfferResponder offers;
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

// The server answers the page's request with the festival offer: its lines,
// its worth and price and its buy buttons by the buy style, bought with
// money or diamonds; the next offer replaces it.
TEST_F(ActivityNodeTest, TheServersFestivalOfferFillsThePageWhichBuysItsGoods) {
  shop.install(server, responder);
  offers.install(server, &shop);
  ActivityNode* node = open();
  const struct {
    int style;
    bool money;
    bool diamond;
    const char* worth;
    const char* price;
  } cases[] = {{0, true, false, "30", "5"}, {1, true, true, "30", "5"}, {2, false, true, "300", "50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    UserData::getInstance()->offerBuyMode = c.style;
    ASSERT_TRUE(reopenFestivalPage(node));
    eng::Node* page = node->festivalPage()->layout();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(visible(page, "buyBtn"), c.money);
    EXPECT_EQ(visible(page, "zuanshiBuyBtn"), c.diamond);
    if (c.money != c.diamond) {
      EXPECT_FLOAT_EQ(drv::findNode(page, c.money ? "buyBtn" : "zuanshiBuyBtn")->getPositionX(), 23.8f);
    }
    EXPECT_EQ(visible(page, "bg"), c.style != 2);
    EXPECT_EQ(visible(page, "bg_1"), c.style == 2);
    EXPECT_EQ(atlas(page, "AtlasLabel_1"), c.worth);
    EXPECT_EQ(atlas(page, "AtlasLabel_2"), c.price);
    EXPECT_EQ(atlas(page, "buyBtn/AtlasLabel_1"), "5:;<=>");
    EXPECT_EQ(atlas(page, "zuanshiBuyBtn/AtlasLabel_1"), "?@50ABC");
  }
  eng::Node* page = node->festivalPage()->layout();
  EXPECT_EQ(atlas(page, "icon_2/AtlasLabel_1"), "3:;");
  EXPECT_TRUE(visible(page, "icon_3"));

  UserData::getInstance()->offerBuyMode = 1;
  ASSERT_TRUE(reopenFestivalPage(node));
  page = node->festivalPage()->layout();
  ASSERT_TRUE(drv::tapPath(page, "buyBtn"));
  ASSERT_TRUE(runUntil([&] { return javaCalls("payPlatform") == 1; }, 2.f));
  EXPECT_EQ(requestInt("c83", -408), 1);
  EXPECT_EQ(requestInt("c83", -661), 2154);
  EXPECT_EQ(requestInt("c83", -659), 2154);
  EXPECT_EQ(requestInt("c83", -439), 1);
  EXPECT_EQ(requestInt("c83", -202), 1);
  ASSERT_TRUE(drv::tapPath(page, "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 1; }, 2.f));
  EXPECT_EQ(requestInt("c107", -408), 1);
  // The page is no dialog: a diamond purchase leaves it, and the centre, open.
  run(0.5f);
  EXPECT_TRUE(node->festivalPage()->isVisible());
  EXPECT_EQ(one<ActivityNode>(), node);

  // A later offer of two lines on another goods fills the page anew.
  offers.offers.at(kPointFestival).goodsId = 2;
  offers.offers.at(kPointFestival).lines = {{200000, 0}, {2, 1013}};
  ASSERT_TRUE(reopenFestivalPage(node));
  page = node->festivalPage()->layout();
  EXPECT_FALSE(visible(page, "icon_3"));
  EXPECT_EQ(atlas(page, "AtlasLabel_2"), "18");
  ASSERT_TRUE(drv::tapPath(page, "zuanshiBuyBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c107") == 2; }, 2.f));
  EXPECT_EQ(requestInt("c107", -408), 2);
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
