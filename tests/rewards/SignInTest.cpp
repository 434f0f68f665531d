// The daily sign-in dialog and the activity centre's sign-in page against the
// fake server: claims, make-up, packets and the shared calendar.
#include <gtest/gtest.h>

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/state/DialyAwardData.h"
#include "app/ui/Toast.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"
#include "net/proto/QzDataX.h"
#include "platform/JavaStandIn.h"
#include "rewards/DailySignNode.h"
#include "rewards/SignActivityNode.h"
#include "rewards/SignCalendar.h"
#include "engine/ui/ImageView.h"
#include "rewards/SignCalendarPage.h"
#include "tests/rewards/RewardsFixture.h"
#include "tests/support/UiTest.h"

namespace rewards_test {
namespace {

// Checks how the sign-in calendar is drawn, claimed and refused, mostly in the running client
// against the fake server. The tests put a calendar into the shared data, open the dialog or page,
// tap a button and wait for the reply to change the page or raise a toast; an accepted claim must
// show on the page and in the shared flags. Those flags are one decimal number with a digit per
// entry, day 1 in the units, so 1011 means that days 1, 2 and 4 are signed and day 3 is missed.
// The digit reading and the prize label are tested without the hall.
std::vector<DailyAwardItem> calendarList(size_t entries = SignCalendar::kEntries) {
  std::vector<DailyAwardItem> items;
  for (size_t i = 0; i < entries; ++i) items.push_back({"", i % 2 == 0 ? 0 : 1014, static_cast<int>(100 + i)});
  return items;
}

// Starts on day 5 with day 3 missed and today unclaimed. A test that needs another calendar
// changes the shared data before it calls open().
class SignInTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    DialyAwardData* shared = DialyAwardData::getInstance();
    shared->awardItems = calendarList();
    shared->signFlags = 1011;
    shared->signDay = 5;
    shared->isGetToday = false;
  }
  // The shared data must be ready before this call: reaching the hall keeps it, and the dialog is
  // then given its list, flags and day. Returns null unless exactly one sign-in dialog is on the
  // scene.
  DailySignNode* open() {
    reachHallWithRewards();
    DialyAwardData* shared = DialyAwardData::getInstance();
    DialogLoader::addLoginLayer(shared->awardItems, shared->signFlags, shared->signDay);
    EXPECT_TRUE(runUntil([this] { return one<DailySignNode>() != nullptr; }, 1.f));
    run(1.f);  // the slide-in
    return one<DailySignNode>();
  }
  eng::Node* layout(DailySignNode* node) const { return node->page().layout(); }
};

TEST_F(SignInTest, CalendarShowsSignedMissedAndOpenPackets) {
  DailySignNode* node = open();
  ASSERT_NE(node, nullptr);
  eng::Node* root = layout(node);
  EXPECT_TRUE(visible(root, "dayNode_1/haveGet"));
  EXPECT_TRUE(visible(root, "dayNode_3/adBtn"));
  EXPECT_FALSE(visible(root, "dayNode_3/haveGet"));
  EXPECT_TRUE(visible(root, "dayNode_5/select"));
  EXPECT_FALSE(visible(root, "dayNode_6/select"));
  EXPECT_EQ(dynamic_cast<eng::ui::Text*>(drv::findNode(root, "signDayBg/Text"))->getString(), "3");
  // Three signed days out of seven: 300 / 7 is about 42.86 percent.
  EXPECT_NEAR(dynamic_cast<eng::ui::LoadingBar*>(drv::findNode(root, "loadingBar"))->getPercent(), 300.f / 7, 0.01f);
  // A running action marks a packet that is ready to open. Three signed days are enough for the
  // first packet, not for the second.
  EXPECT_EQ(drv::findNode(root, "packetBtn_1")->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(drv::findNode(root, "packetBtn_2")->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(visible(root, "quickBtn"));
  EXPECT_TRUE(visible(root, "getBtn"));
}

TEST_F(SignInTest, TodaysClaimAnsweredMarksTheDayHereAndInTheSharedCalendar) {
  DailySignNode* node = open();
  ASSERT_TRUE(drv::tapPath(layout(node), "getBtn"));
  ASSERT_TRUE(runUntil([this] { return server.count("c109") == 1; }, 1.f));
  // Key -599 carries the kind of claim, 1 for today's, and -589 the day counted from 1.
  EXPECT_EQ(requestInt("c109", -599), 1);
  EXPECT_EQ(requestInt("c109", -589), 5);
  // The tap only sends the request; the calendar changes with the reply, so the checks below have
  // to wait for it.
  ASSERT_TRUE(runUntil([] { return DialyAwardData::getInstance()->isGetToday; }, 1.f));
  eng::Node* root = layout(node);
  EXPECT_TRUE(visible(root, "dayNode_5/haveGet"));
  EXPECT_EQ(node->page().calendar().signedDays(), 4);
  EXPECT_FALSE(visible(root, "getBtn"));
  EXPECT_TRUE(visible(root, "quickBtn"));
  // Day 3 is still missed, so the make-up stays on offer after today's claim.
  EXPECT_TRUE(visible(root, "buqianBtn"));
  EXPECT_EQ(drv::findNode(root, "quickBtn")->getPositionX(), drv::findNode(root, "adBtn")->getPositionX());
  // A view built later starts from the claim.
  EXPECT_EQ(DialyAwardData::getInstance()->signFlags, 11011);
}

// One refusal: the server's result code, the toast it must raise, and whether the client must then
// regard today as claimed.
struct RefusedCase {
  const char* name;
  int result;
  const char* toast;
  bool claimedToday;
};

class SignInRefused : public SignInTest, public ::testing::WithParamInterface<RefusedCase> {};

// Result 1 says that today's reward was taken earlier, so isGetToday turns true, yet the flags
// stay 1011 because this claim was not accepted. Result 7 changes neither.
TEST_P(SignInRefused, ShowsItsToastAndLeavesTheCalendar) {
  rewards.signResult = GetParam().result;
  DailySignNode* node = open();
  ASSERT_TRUE(drv::tapPath(layout(node), "getBtn"));
  ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 1.f));
  EXPECT_EQ(toastText(), GetParam().toast);
  EXPECT_EQ(DialyAwardData::getInstance()->isGetToday, GetParam().claimedToday);
  EXPECT_EQ(DialyAwardData::getInstance()->signFlags, 1011);
  EXPECT_EQ(node->page().calendar().signedDays(), 3);
  // No refresh: the claim buttons stay.
  EXPECT_TRUE(visible(layout(node), "getBtn"));
}

INSTANTIATE_TEST_SUITE_P(Results, SignInRefused,
                         ::testing::Values(RefusedCase{"AlreadyClaimed", 1, "登录奖励已经领取", true},
                                           RefusedCase{"Failed", 7, "领取失败", false}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           // This becomes part of the test's name, so it must be unique and hold
                           // no spaces.
                           return std::string(info.param.name);
                         });

TEST_F(SignInTest, MakeUpOfAMissedDayByAdvertisement) {
  DailySignNode* node = open();
  ASSERT_TRUE(drv::tapPath(layout(node), "dayNode_3/adBtn"));
  // The claim is sent later, after the advertisement, and takes its day, counted from 1, from this
  // global.
  EXPECT_EQ(g_buQianTheDay, 3);
  auto ads = plat::JavaStandIn::getInstance().callsTo("showNativeStatic");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].args.at(0).asInt(), kAdSignMakeUp);
  // The watched advertisement's claim, as the hall's ad callback sends it.
  SocketSend::instance().getNewDailyAwardData(g_game_id, 3, g_buQianTheDay);
  // flag() counts from 0, so flag(2) is day 3. Its digit turns 1011 into 1111; there is no fifth
  // digit yet, as today is still unclaimed.
  ASSERT_TRUE(runUntil([node] { return node->page().calendar().flag(2); }, 1.f));
  EXPECT_TRUE(visible(layout(node), "dayNode_3/haveGet"));
  EXPECT_FALSE(visible(layout(node), "dayNode_3/adBtn"));
  EXPECT_EQ(node->page().calendar().signedDays(), 4);
  EXPECT_EQ(DialyAwardData::getInstance()->signFlags, 1111);
}

TEST_F(SignInTest, MakeUpRefusedKeepsTheDayMissed) {
  // Result 5 raises the same general failure toast as 7 does for today's claim.
  rewards.signResult = 5;
  DailySignNode* node = open();
  ASSERT_TRUE(drv::tapPath(layout(node), "dayNode_3/adBtn"));
  SocketSend::instance().getNewDailyAwardData(g_game_id, 3, g_buQianTheDay);
  ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 1.f));
  EXPECT_EQ(toastText(), "领取失败");
  EXPECT_TRUE(visible(layout(node), "dayNode_3/adBtn"));
  EXPECT_EQ(DialyAwardData::getInstance()->signFlags, 1011);
}

TEST_F(SignInTest, PacketsOpenInOrder) {
  DialyAwardData::getInstance()->signFlags = 111111;  // five days signed
  DialyAwardData::getInstance()->signDay = 6;
  DailySignNode* node = open();
  // Packet 1 has not been opened yet, so packet 2 has to wait. The toast comes from the client
  // itself, without a request.
  ASSERT_TRUE(drv::tapPath(layout(node), "packetBtn_2"));
  EXPECT_EQ(toastText(), "请先领取前面的任务奖励");
  ASSERT_TRUE(drv::tapPath(layout(node), "packetBtn_3"));
  EXPECT_TRUE(visible(layout(node), "tipBg_3"));
  ASSERT_TRUE(drv::tapPath(layout(node), "packetBtn_1"));
  ASSERT_TRUE(runUntil([node] { return node->page().calendar().claimedPackets() == 1; }, 1.f));
  // Packets use the same request as the days, with kind 4. Their numbers go on after the seven
  // days, so packet 1 is entry 8.
  EXPECT_EQ(requestInt("c109", -599), 4);
  EXPECT_EQ(requestInt("c109", -589), 8);
  EXPECT_EQ(dynamic_cast<eng::ui::Button*>(drv::findNode(layout(node), "packetBtn_1"))->getNormalPicture(),
            "hallScene/taskNode/packetOn_2.png");
  ASSERT_TRUE(drv::tapPath(layout(node), "packetBtn_1"));
  EXPECT_EQ(toastText(), "奖励已经领取");
}

TEST_F(SignInTest, QuickStartClosesTheDialogButNotThePage) {
  DialyAwardData::getInstance()->isGetToday = true;
  DailySignNode* node = open();
  ASSERT_TRUE(drv::tapPath(layout(node), "quickBtn"));
  EXPECT_TRUE(shown<DailySignNode>().empty());
  ASSERT_TRUE(runUntil([this] { return server.count("c72") == 1; }, 1.f));

  // The activity centre's page shows the same calendar without a dialog around it: it has no close
  // button, and quick start must leave it in its parent.
  SignActivityNode* page = SignActivityNode::create();
  DialyAwardData* shared = DialyAwardData::getInstance();
  page->setData(shared->awardItems, shared->signFlags, shared->signDay);
  page->initViews();
  eng::Director::getInstance()->getRunningScene()->addChild(page, 20);
  EXPECT_FALSE(drv::findNode(page->page().layout(), "closeBtn"));
  ASSERT_TRUE(drv::tapPath(page->page().layout(), "quickBtn"));
  EXPECT_EQ(page->getParent(), eng::Director::getInstance()->getRunningScene());
  page->removeFromParent();
}

TEST_F(SignInTest, PageWithAnEmptyCalendarStillSwitchesToQuickStartOnAClaim) {
  // The reply holds a result of 0 and nothing else. The page below gets no setData(), so its
  // calendar has no entry to mark, and the buttons must switch all the same.
  server.reply("c102", "s102", [](const fake::Request&) {
    auto* r = new QzDataX();
    r->PutInt(static_cast<unsigned short>(-198), 0);
    return r;
  });
  reachHallWithRewards();
  SignActivityNode* page = SignActivityNode::create();
  page->initViews();
  eng::Director::getInstance()->getRunningScene()->addChild(page, 20);
  SocketSend::instance().getDailyAward(g_game_id, "chn");
  ASSERT_TRUE(runUntil([] { return DialyAwardData::getInstance()->isGetToday; }, 1.f));
  EXPECT_FALSE(visible(page->page().layout(), "getBtn"));
  EXPECT_FALSE(visible(page->page().layout(), "adBtn"));
  EXPECT_TRUE(visible(page->page().layout(), "quickBtn"));
  page->removeFromParent();
}

TEST(SignCalendarTest, DigitsDecodeAndClaimsOutsideTheCalendarAreRefused) {
  SignCalendar calendar;
  // Read from the units, the digits are 1, 0, 2, 1: indexes 0 and 3 are claimed, two days in all,
  // and index 1 is the first to make up. The list has three items, so entry(3) is null although
  // flag(3) is set.
  calendar.load(calendarList(3), 1201, 4);  // a digit 2 is not claimed
  EXPECT_TRUE(calendar.flag(0));
  EXPECT_FALSE(calendar.flag(1));
  EXPECT_TRUE(calendar.flag(3));
  EXPECT_EQ(calendar.signedDays(), 2);
  EXPECT_EQ(calendar.getFirstBuQian(), 1);
  EXPECT_EQ(calendar.entry(3), nullptr);
  // The shared data outlives a single test, so the flags are compared with their value here and
  // not with a fixed number.
  const int before = DialyAwardData::getInstance()->signFlags;
  EXPECT_FALSE(calendar.applyClaim(11));
  EXPECT_FALSE(calendar.applyClaim(-1));
  EXPECT_EQ(calendar.signedDays(), 2);
  EXPECT_EQ(DialyAwardData::getInstance()->signFlags, before);
  // Negative flags count as nothing signed, and day 1 has no earlier day to make up.
  calendar.load({}, -5, 1);
  EXPECT_EQ(calendar.signedDays(), 0);
  EXPECT_FALSE(calendar.isHaveBuQian());
  // Index 1 is the tens digit, so 1201 becomes 1211. Setting it again must change nothing, where
  // adding ten once more would give 1221.
  EXPECT_EQ(withSignDigit(1201, 1), 1211);
  EXPECT_EQ(withSignDigit(1211, 1), 1211);
}

TEST_F(SignInTest, ShortCalendarListDrawsWhatItHas) {
  DialyAwardData::getInstance()->awardItems = calendarList(4);
  DailySignNode* node = open();
  ASSERT_NE(node, nullptr);
  // calendarList() gives index i the amount 100 + i, so day 4, index 3, shows 103.
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(layout(node), "dayNode_4/AtlasLabel_number"))->getString(),
            "103");
  // A list of four has no item for packet 2; its tip must open nevertheless.
  ASSERT_TRUE(drv::tapPath(layout(node), "packetBtn_2"));
  EXPECT_TRUE(visible(layout(node), "tipBg_2"));
}

}  // namespace
}  // namespace rewards_test

namespace rewards_test {
namespace {

// The state expected after one setTextAlts() call for a prop and its amount.
struct Day7Case {
  const char* name;
  int propId;
  int amount;
  bool labelShown;
  bool markShown;
  const char* text;     // the label's text, or null when unchanged
  const char* charMap;  // the label's picture, or null when unchanged
};

// The label code needs only a scene, so this runs without hall or server.
class Day7Amounts : public eng::test::UiTest, public ::testing::WithParamInterface<Day7Case> {};

TEST_P(Day7Amounts, LabelOrPermanentMarkByProp) {
  auto* label = eng::ui::TextAtlas::create();
  // Recognisable starting values tell a prop that leaves the label alone from one that sets it.
  label->setProperty("keep", "keep.png", 21, 34, "/");
  auto* mark = eng::ui::ImageView::create();
  label->setVisible(true);
  mark->setVisible(false);
  scene()->addChild(label);
  scene()->addChild(mark);
  SignCalendarPage page;
  page.setTextAlts(label, GetParam().propId, GetParam().amount, mark);
  EXPECT_EQ(label->isVisible(), GetParam().labelShown);
  EXPECT_EQ(mark->isVisible(), GetParam().markShown);
  EXPECT_EQ(label->getString(), GetParam().text != nullptr ? GetParam().text : "keep");
  EXPECT_EQ(label->getCharMap(), GetParam().charMap != nullptr ? GetParam().charMap : "keep.png");
}

// For 5001 the amount decides: 30 stays a number, 10000 shows the mark instead. 5401 shows the
// mark even for 7, and its hidden label is still filled. 5400 leaves the label's text alone. Beans
// get the bare number without ":;" and keep the picture.
INSTANTIATE_TEST_SUITE_P(
    Props, Day7Amounts,
    ::testing::Values(
        Day7Case{"ThemeForDays", 5001, 30, true, false, "30:;", "hallScene/bagNode/number_tian.png"},
        Day7Case{"ThemeForGood", 5001, 10000, false, true, "10000:;", "hallScene/bagNode/number_tian.png"},
        Day7Case{"DefaultHeadFrame", 5400, 1, false, true, nullptr, nullptr},
        Day7Case{"HeadFrame", 5401, 7, false, true, "7:;", "hallScene/bagNode/number_tian.png"},
        Day7Case{"Pieces", 1013, 2, true, false, "2:;", "hallScene/bagNode/number_ge.png"},
        Day7Case{"Cards", 3001, 1, true, false, "1:;", "hallScene/bagNode/number_zhang.png"},
        Day7Case{"Beans", 0, 5000, true, false, "5000", nullptr},
        Day7Case{"Diamonds", 1016, 9, true, false, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<Day7Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rewards_test
