// The new-player gift against the fake server: the calendar, today's claim,
// a missed day after an advertisement, the automatic opening.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/state/LocalStore.h"
#include "app/state/TimeHelpers.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/core/NotificationCenter.h"
#include "net/DataXCmdObject.h"
#include "net/proto/QzDataX.h"
#include "net/proto/RecordKeys.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "platform/JavaStandIn.h"
#include "rewards/NewPlayerNode.h"
#include "tests/rewards/RewardsFixture.h"

namespace rewards_test {
namespace {

constexpr int kTheme = 5003;
// Turns a signed field number into the unsigned short key that the record calls take.
constexpr unsigned short K(int key) { return recordKey(key); }

// Drives the gift dialog through the fake server: c103 asks for the day list, c104 claims a day.
// The answers depend on the settings in rewards, so a test changes those before it opens the
// dialog. Today's claim is remembered twice, in g_haveGetNewPlayer and under "OldNewTheDay", and
// tests check both.
class NewPlayerNodeTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    rewards.newPlayerDays = {{0, 100}, {1014, 2}, {0, 300}, {kTheme, 7}, {0, 500}, {0, 600}, {0, 700}};
    // One decimal digit per day, day 1 in the units: 101 means days 1 and 3 are collected and day
    // 2 is not.
    rewards.newPlayerCollected = 101;
  }
  void reachHallWithNoClaimToday() {
    reachHallWithRewards();
    // Both marks are cleared, since today's date in them keeps the automatic opening from showing
    // the dialog.
    setDataToLocal("OldNewTheDay", 0);
    g_haveGetNewPlayer = 0;
  }
  // An old player on day 3, opened from the hall's button.
  NewPlayerNode* open() {
    reachHallWithNoClaimToday();
    UserData::getInstance()->newPlayerKind = 2;
    UserData::getInstance()->newPlayerDay = 3;
    DialogLoader::addNewPlayerNode(false);
    // The dialog exists before its list is answered, so the wait covers both; otherwise a test
    // could look at an empty calendar. EXPECT is used because a gtest ASSERT cannot leave a
    // function that returns a value.
    EXPECT_TRUE(runUntil([this] { return one<NewPlayerNode>() != nullptr && !one<NewPlayerNode>()->days().empty(); },
                         2.f));
    run(1.f);  // the slide-in
    return one<NewPlayerNode>();
  }
};

TEST_F(NewPlayerNodeTest, CalendarShowsCollectedMissedAndCurrentDays) {
  NewPlayerNode* node = open();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(requestInt("c103", -599), 2);
  eng::Node* root = node->layout();
  EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(drv::findNode(root, "title"))->getPicture(),
            "hallScene/newPlayerNode/title_2.png");
  EXPECT_EQ(dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(root, "AtlasLabel_1"))->getString(), "04");
  // With 101 on day 3, day 1 is collected, day 2 is past and open to an advertisement, and day 3
  // is both current and collected. That is why the main getBtn below gives way to haveGet.
  EXPECT_TRUE(visible(root, "dayNode_1/haveGet"));
  EXPECT_TRUE(visible(root, "dayNode_2/adBtn"));
  EXPECT_TRUE(visible(root, "dayNode_3/select"));
  EXPECT_TRUE(visible(root, "dayNode_3/haveGet"));
  EXPECT_TRUE(visible(root, "dayNode_4/watchBtn"));
  EXPECT_FALSE(visible(root, "getBtn"));
  EXPECT_TRUE(visible(root, "haveGet"));
}

TEST_F(NewPlayerNodeTest, TodaysClaimAnsweredRedrawsAndKeepsTheAutomaticOpeningOff) {
  // Only day 1 is collected, which leaves day 3 open and getBtn visible.
  rewards.newPlayerCollected = 1;
  NewPlayerNode* node = open();
  ASSERT_TRUE(visible(node->layout(), "getBtn"));
  // Opening has already asked for the list, so the count is taken before the tap; one more c103
  // shows that the claim's answer made the dialog reload.
  const size_t lists = server.count("c103");
  ASSERT_TRUE(drv::tapPath(node->layout(), "getBtn"));
  ASSERT_TRUE(runUntil([&] { return server.count("c103") == lists + 1; }, 1.f));
  // For this player the claim carries 2 in -599 when it comes from the button and 4 after an
  // advertisement; -589 is the day claimed.
  EXPECT_EQ(requestInt("c104", -599), 2);
  EXPECT_EQ(requestInt("c104", -589), 3);
  run(0.3f);
  EXPECT_FALSE(visible(node->layout(), "getBtn"));
  EXPECT_TRUE(visible(node->layout(), "dayNode_3/haveGet"));
  EXPECT_EQ(g_haveGetNewPlayer, getTheDate());
  EXPECT_EQ(getDataFromLocal("OldNewTheDay", 0), getTheDate());
  // The automatic opening skips the rest of the day; the button still opens it.
  drv::pressBack();
  run(0.2f);
  ASSERT_TRUE(shown<NewPlayerNode>().empty());
  // The argument true marks the automatic opening, which respects today's mark; false, used by the
  // button, ignores it.
  DialogLoader::addNewPlayerNode(true);
  run(0.2f);
  EXPECT_TRUE(shown<NewPlayerNode>().empty());
  DialogLoader::addNewPlayerNode(false);
  run(0.2f);
  EXPECT_EQ(shown<NewPlayerNode>().size(), 1u);
}

TEST_F(NewPlayerNodeTest, RefusedClaimToastsAndStoresNoDay) {
  rewards.newPlayerCollected = 1;
  // A non-zero result refuses the claim. Both marks must then stay 0 and getBtn must stay, so the
  // player can try again.
  rewards.newPlayerResult = 3;
  NewPlayerNode* node = open();
  ASSERT_TRUE(drv::tapPath(node->layout(), "getBtn"));
  ASSERT_TRUE(runUntil([] { return !toastText().empty(); }, 1.f));
  EXPECT_EQ(toastText(), "领取失败");
  EXPECT_EQ(g_haveGetNewPlayer, 0);
  EXPECT_EQ(getDataFromLocal("OldNewTheDay", 0), 0);
  EXPECT_TRUE(visible(node->layout(), "getBtn"));
}

TEST_F(NewPlayerNodeTest, MissedDayIsClaimedAfterTheAdvertisement) {
  NewPlayerNode* node = open();
  // An ad result before any advertisement day was chosen claims nothing.
  eng::NotificationCenter::getInstance().postNotification("kEventFreshNewPlayer");
  // Gives a wrongly sent claim time to reach the server; checking the count at once would prove
  // nothing.
  run(0.2f);
  EXPECT_EQ(server.count("c104"), 0u);
  // The tap is what chooses day 2. The notification carries no day, so the claim that follows
  // relies on this choice.
  ASSERT_TRUE(drv::tapPath(node->layout(), "dayNode_2/adBtn"));
  auto ads = plat::JavaStandIn::getInstance().callsTo("showNativeStatic");
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0].args.at(0).asInt(), kAdNewPlayerDouble);
  eng::NotificationCenter::getInstance().postNotification("kEventFreshNewPlayer");
  ASSERT_TRUE(runUntil([this] { return server.count("c104") == 1; }, 1.f));
  EXPECT_EQ(requestInt("c104", -599), 4);
  EXPECT_EQ(requestInt("c104", -589), 2);
  ASSERT_TRUE(runUntil([node] { return visible(node->layout(), "dayNode_2/haveGet"); }, 1.f));
  EXPECT_FALSE(visible(node->layout(), "dayNode_2/adBtn"));
  // A day made up by advertisement stores no day.
  EXPECT_EQ(getDataFromLocal("OldNewTheDay", 0), 0);
}

TEST_F(NewPlayerNodeTest, AnAdClaimTakenWhileARefusedGetClaimWaitsStoresNoDay) {
  rewards.newPlayerCollected = 1;
  // Keyed by the claim's -599 value: 2 is answered with result 3, while the ad's 4 has no entry
  // and is accepted.
  rewards.newPlayerResultByKind = {{2, 3}};  // the get claim is refused, the ad claim taken
  NewPlayerNode* node = open();
  ASSERT_TRUE(drv::tapPath(node->layout(), "dayNode_2/adBtn"));
  // The ad's claim goes out first, today's claim right after it.
  eng::NotificationCenter::getInstance().postNotification("kEventFreshNewPlayer");
  // Two claims are now under way, and each answer must be matched to its own claim. Crediting the
  // ad's success to today's claim would store the date although that claim is refused.
  ASSERT_TRUE(drv::tapPath(node->layout(), "getBtn"));
  ASSERT_TRUE(runUntil([] { return toastText() == "领取失败"; }, 1.f));
  run(0.3f);
  EXPECT_EQ(server.count("c104"), 2u);
  EXPECT_EQ(g_haveGetNewPlayer, 0);
  EXPECT_EQ(getDataFromLocal("OldNewTheDay", 0), 0);
  EXPECT_TRUE(visible(node->layout(), "dayNode_2/haveGet"));
  EXPECT_TRUE(visible(node->layout(), "getBtn"));
}

TEST_F(NewPlayerNodeTest, AClaimOnTheSameDayOfAnotherMonthDoesNotSkipTheAutomaticOpening) {
  reachHallWithNoClaimToday();
  UserData::getInstance()->newPlayerKind = 1;
  UserData::getInstance()->newPlayerDay = 1;
  // What a claim on this day of last month left: the day of the month alone.
  g_haveGetNewPlayer = getTheDay();
  // The opening must compare full dates: the bare day of the month in the global is not today's
  // date, so the dialog still opens.
  DialogLoader::addNewPlayerNode(true);
  run(0.2f);
  EXPECT_EQ(shown<NewPlayerNode>().size(), 1u);
}

// A list answer whose day array holds an element that cannot be read as a record.
class ElementGapRecord : public QzDataX {
 public:
  explicit ElementGapRecord(int gap) : gap_(gap) {}
  bool GetDataXArrayElement(unsigned short key, int index, IDataX** out) const override {
    // The index counts from 0, so a gap of 1 is day 2. Only reading that element fails; the other
    // fields and elements behave as in a normal record.
    if (index == gap_) return false;
    return QzDataX::GetDataXArrayElement(key, index, out);
  }

 private:
  int gap_;
};

TEST_F(NewPlayerNodeTest, AnUnreadableDayKeepsLaterDaysOnTheirOwnDigits) {
  NewPlayerNode* node = open();
  ASSERT_NE(node, nullptr);
  // This answer is built by hand and posted as s103 over the calendar that open() has already
  // filled, because the server's own list has no unreadable element.
  auto* list = new ElementGapRecord(1);
  list->PutInt(K(-198), 0);
  list->PutInt(K(-376), 1001);  // days 1 and 4 collected
  std::vector<std::unique_ptr<QzDataX>> days;
  std::vector<IDataX*> raw;
  // The amounts all differ so that a shift shows: if day 2 were dropped, days()[2] would hold 400
  // instead of 300.
  for (int amount : {100, 200, 300, 400, 500}) {
    days.push_back(std::make_unique<QzDataX>());
    days.back()->PutInt(K(-519), amount);
    days.back()->PutInt(K(-1896), 0);
    raw.push_back(days.back().get());
  }
  list->PutDataXArray(K(-199), raw.data(), static_cast<int>(raw.size()), false);
  DataXCmdObject* answer = DataXCmdObject::create();
  answer->m_dataXCmd = DataXCmd("s103", 0);
  answer->m_dataXCmd.set_datax(list);
  eng::NotificationCenter::getInstance().postNotification("s103", answer);
  // The unreadable day keeps its place in the list. Later days thus stay on their own digits of
  // 1001, with day 4 collected and day 3 not.
  ASSERT_EQ(node->days().size(), 5u);
  EXPECT_EQ(node->days()[2].count, 300);
  EXPECT_EQ(node->days()[3].count, 400);
  EXPECT_TRUE(visible(node->layout(), "dayNode_1/haveGet"));
  EXPECT_FALSE(visible(node->layout(), "dayNode_3/haveGet"));
  EXPECT_TRUE(visible(node->layout(), "dayNode_4/haveGet"));
}

TEST_F(NewPlayerNodeTest, ShortListAndADayOutsideTheWeekOfferNoClaim) {
  rewards.newPlayerDays.resize(2);
  rewards.newPlayerCollected = 0;
  reachHallWithNoClaimToday();
  UserData::getInstance()->newPlayerKind = 1;
  // Day 9 lies beyond both the week and the two listed days, so no entry is today's and getBtn
  // stays hidden. Day 2 counts as missed and offers its ad; day 3 is past as well but has no
  // entry, so it offers none.
  UserData::getInstance()->newPlayerDay = 9;
  DialogLoader::addNewPlayerNode(false);
  ASSERT_TRUE(runUntil([this] { return one<NewPlayerNode>() != nullptr && one<NewPlayerNode>()->days().size() == 2; },
                       2.f));
  EXPECT_FALSE(visible(one<NewPlayerNode>()->layout(), "getBtn"));
  EXPECT_TRUE(visible(one<NewPlayerNode>()->layout(), "dayNode_2/adBtn"));
  EXPECT_FALSE(visible(one<NewPlayerNode>()->layout(), "dayNode_3/adBtn"));
}

}  // namespace
}  // namespace rewards_test
