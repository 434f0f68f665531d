// The table's notices (win packet, bankrupt help, too many beans) and the
// other player's info with its props, opened through their entries and
// driven by taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/state/GamePropData.h"
#include "app/state/LocalStore.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/ui/DialogRoot.h"
#include "app/ui/Toast.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "net/link/SceneMessages.h"
#include "platform/JavaStandIn.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableNotices.h"
#include "table/scenes/UserInfoNode.h"
#include "table/views/ViewEvents.h"
#include "table/views/ViewManager.h"
#include "tests/table/scenes/TableFixture.h"
#include "tools/driver/Lookup.h"
#include "tools/driver/Touch.h"

namespace table_test {
namespace {

// Opens the table's dialogs and taps their buttons, then checks labels, pictures and the events
// the taps post. The fixture records a fixed set of events as text, the name with its integer in
// brackets, so one comparison covers which events came, with what value and in what order. Dialogs
// are looked up anew under the table by class, and a null result means closed. The table reacts to
// events as well, so a tap can leave a follow-up dialog open, which has to be closed before the
// next case.
eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

// A dialog's layout root (its named tree under the dialog's unnamed nodes).
eng::Node* layoutOf(const DialogRoot* dialog, const char* name) {
  // Passes a missing dialog on as null, so a lookup can be nested in the call.
  return dialog != nullptr ? drv::findByName(dialog->getRootNode(), name) : nullptr;
}

std::string atlas(const eng::Node* root, const std::string& path) {
  auto* label = dynamic_cast<eng::ui::TextAtlas*>(drv::findNode(root, path));
  // A missing label, or a node of another type, yields a text no label shows, so the comparison
  // fails instead of a null being read.
  return label != nullptr ? label->getString() : "<none>";
}

class TableDialogsTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    openTable();
    for (const char* name : {table_events::kHideGameover, table_events::kChangeRoom, kEventQuickStartGame,
                             table_events::kRoomLevelUp, table_events::kSendAnimation, kEventCloseUserInfoDetail}) {
      // An own copy, captured by value, keeps the right name with each observer after the loop has
      // moved on.
      const std::string n = name;
      centre().addObserver(this, [this, n](void* o) { posted.push_back(n + "(" + std::to_string(sceneMsgDataInt(o)) + ")"); },
                           name);
    }
  }
  void TearDown() override {
    // The observers capture this, so they go before the base tears the table down.
    centre().removeAllObservers(this);
    TableFixture::TearDown();
  }
  template <typename T>
  T* shown() const {
    return drv::findByClass<T>(table());
  }
  std::vector<std::string> posted;
};

// --- win packet -----------------------------------------------------------------------

TEST_F(TableDialogsTest, ThePacketCountsTheWinsStillNeededAndClaimsWithTheAd) {
  // Five wins open the packet, so 3 leaves 5 - 3 = 2 on the label and the ad button disabled.
  setDataToLocal("winCountToday", 3);
  ASSERT_TRUE(drv::tapPath(table()->getRootNode(), "topRightNode/adBoxBtn"));
  run(0.4f);
  auto* packet = shown<PacketNode>();
  ASSERT_NE(packet, nullptr);
  eng::Node* layout = layoutOf(packet, "packetNode");
  EXPECT_FALSE(drv::findNode(layout, "title_1")->isVisible());
  EXPECT_TRUE(drv::findNode(layout, "title_2")->isVisible());
  EXPECT_EQ(atlas(layout, "title_2/AtlasLabel"), "2");
  auto* ad = dynamic_cast<eng::ui::Widget*>(drv::findNode(layout, "adBtn"));
  EXPECT_FALSE(ad->isEnabled());
  // The ad of kind 41 resets the day's wins: an open packet follows.
  setDataToLocal("winCountToday", 5);
  // Tells the open dialog to read the stored count again.
  centre().postNotification(table_events::kFreshPacket);
  EXPECT_TRUE(drv::findNode(layout, "title_1")->isVisible());
  EXPECT_TRUE(ad->isEnabled());
  auto& java = plat::JavaStandIn::getInstance();
  // Two taps under different allowances, yet one ad call in total: one of the two values refuses
  // the ad, and the packet stays open.
  for (int allowances2 : {11025, 11425}) {
    UserData::getInstance()->adAllowances2 = allowances2;
    ASSERT_TRUE(drv::tapPath(layout, "adBtn"));
  }
  EXPECT_EQ(java.callsTo("showNativeStatic").size(), 1u);
  EXPECT_NE(shown<PacketNode>(), nullptr);
  ASSERT_TRUE(drv::tapPath(layout, "closeBtn"));
  EXPECT_EQ(shown<PacketNode>(), nullptr);
}

// --- bankrupt help ---------------------------------------------------------------------

TEST_F(TableDialogsTest, TheBankruptHelpGoesToItsRoomOrBackToAQuickStart) {
  struct Case {
    int room;
    std::vector<std::string> expect;
  };
  // Room 0 means no room to go to, so the button falls back to a quick start with -2.
  for (const Case& c : {Case{102, {"kEventHideGameover(0)", "kEventChangeRoom(102)"}},
                        Case{0, {"kEventHideGameover(0)", "kEventQuickStartGame(-2)"}}}) {
    table()->getViewManager()->showBankruptSubsidyLayer(2, 3000, c.room, false);
    // A second one while it is open is not stacked.
    table()->getViewManager()->showBankruptSubsidyLayer(2, 3000, c.room, false);
    run(0.4f);
    EXPECT_EQ(DialogManager::instance()->dialogCount(), 1u);
    auto* help = shown<BankruptHelpNode>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 10031);
    eng::Node* layout = layoutOf(help, "bankruptHelpNode");
    EXPECT_EQ(atlas(layout, "AtlasLabel_time"), "2");
    EXPECT_EQ(atlas(layout, "AtlasLabel_count"), "3000");
    // The press alone must post nothing; the button acts on release.
    drv::touchBegin(drv::centreOf(drv::findNode(layout, "getBtn")));
    EXPECT_TRUE(posted.empty());
    drv::touchEnd(drv::centreOf(drv::findNode(layout, "getBtn")));
    EXPECT_EQ(posted, c.expect);
    EXPECT_EQ(shown<BankruptHelpNode>(), nullptr);
    posted.clear();
    // The change of room plays again at once: let its wait go.
    DialogManager::instance()->closeAllDialog();
    runFrames(1);
  }
}

TEST_F(TableDialogsTest, TheBankruptHelpsShopButtonClosesItAndOpensTheProps) {
  DialogLoader::addBankruptSubsidyLayer(1, 500, true);
  run(0.4f);
  auto* help = shown<BankruptHelpNode>();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->getRoomId(), 0);
  ASSERT_TRUE(drv::tapPath(layoutOf(help, "bankruptHelpNode"), "vipBtn"));
  EXPECT_EQ(shown<BankruptHelpNode>(), nullptr);
  EXPECT_EQ(callsOf("addShopLayer"), std::vector<std::string>{"addShopLayer(3)"});
}

// --- too many beans ----------------------------------------------------------------------

TEST_F(TableDialogsTest, TooManyBeansChangesRoomOrQuickStartsInAnyList) {
  DialogLoader::addBeanTooMuchLayer(102, true);
  run(0.4f);
  ASSERT_TRUE(drv::tapPath(layoutOf(shown<BeanTooMuchLayer>(), "beanTooMuchLayer"), "getBtn"));
  // The room change opens a waiting dialog, which must go before the next notice is tapped.
  DialogManager::instance()->closeAllDialog();
  DialogLoader::addBeanTooMuchLayer(102, false);
  run(0.4f);
  ASSERT_TRUE(drv::tapPath(layoutOf(shown<BeanTooMuchLayer>(), "beanTooMuchLayer"), "getBtn"));
  // The flag decides: true keeps room 102, false drops it for a quick start with -1. Neither posts
  // the hide event that the bankrupt help sends first.
  EXPECT_EQ(posted, (std::vector<std::string>{"kEventChangeRoom(102)", "kEventQuickStartGame(-1)"}));
}

TEST_F(TableDialogsTest, TheHigherRoomNoticeShowsTheBeansAndLevelsUp) {
  // More than 32 bits can hold, so a label built from a narrowed value would show something else.
  UserData::getInstance()->beans = 5000000000LL;
  DialogLoader::addBeanTooMuchLayer_1(102);
  run(0.4f);
  eng::Node* layout = layoutOf(shown<BeanTooMuchLayer_1>(), "beanTooMuchLayer_1");
  EXPECT_EQ(atlas(layout, "AtlasLabel_coin"), "5000000000");
  ASSERT_TRUE(drv::tapPath(layout, "getBtn"));
  EXPECT_EQ(posted, (std::vector<std::string>{"kEventHideGameover(0)", "kEventRoomLevelUp(102)"}));
  EXPECT_EQ(shown<BeanTooMuchLayer_1>(), nullptr);
  EXPECT_TRUE(table()->isLevelUp());
}

// --- the other player's info -------------------------------------------------------------

class UserInfoTest : public TableDialogsTest {
 protected:
  void seatPlayer(int seat, int wins, int losses) {
    UserInfo info;
    info.userId = 700 + seat;
    info.nickname = "a rather long nickname";
    info.sex = 'f';
    info.winCount = wins;
    info.loseCount = losses;
    info.beans = 123456;
    info.vipLevel = 2;
    info.headIndex = "3";
    GamePropData::getInstance()->updateUserInfo(seat, info);
  }
  eng::Node* open(int seat) {
    DialogLoader::addUserInfoNode(seat);
    run(0.4f);
    auto* dialog = shown<UserInfoNode>();
    return dialog != nullptr ? layoutOf(dialog, "userInfoNode") : nullptr;
  }
};

TEST_F(UserInfoTest, TheInfoShowsTheProfileGamesAndWinRate) {
  seatPlayer(1, 7, 3);
  eng::Node* layout = open(1);
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(shown<UserInfoNode>()->getName(), kUserInfoNodeName);
  EXPECT_EQ(atlas(layout, "AtlasLabel_count"), "10");
  EXPECT_EQ(atlas(layout, "AtlasLabel_winlose"), "7;3");
  // 7 of 10 games is 70. The colon and the semicolon come right after 9 in ASCII, so a digit atlas
  // can carry them as extra glyphs.
  EXPECT_EQ(atlas(layout, "AtlasLabel_winrate"), "70:");
  EXPECT_EQ(atlas(layout, "AtlasLabel_coin"), "123456");
  // Twelve characters are kept and three dots added.
  EXPECT_EQ(dynamic_cast<eng::ui::Text*>(drv::findNode(layout, "nameText"))->getString(), "a rather lon...");
  EXPECT_EQ(dynamic_cast<eng::ui::Text*>(drv::findNode(layout, "idText"))->getString(), "701");
  EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(drv::findNode(layout, "boyMark"))->getPicture(),
            "gameScene/userInfoNode/girl.png");
  // Head pictures run one ahead of the index: head index 3 is picture 4.
  EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(drv::findNode(layout, "head"))->getPicture(), "common/headGirl_4.png");
  EXPECT_EQ(dynamic_cast<eng::ui::ImageView*>(drv::findNode(layout, "vip_mark"))->getPicture(),
            "hallScene/vipNode/vip_2.png");
  ASSERT_TRUE(drv::tapPath(layout, "closeBtn"));
  EXPECT_EQ(posted, std::vector<std::string>{"kEventCloseUserInfoDetail(0)"});
  EXPECT_EQ(shown<UserInfoNode>(), nullptr);
}

TEST_F(UserInfoTest, NoGamesShowANoughtWinRate) {
  // No games would mean dividing by zero, so the rate has to fall back to 0.
  seatPlayer(2, 0, 0);
  EXPECT_EQ(atlas(open(2), "AtlasLabel_winrate"), "0:");
}

TEST_F(UserInfoTest, OwnedPropsShowTheirCountAndOthersTheirPrice) {
  GameProp owned;
  owned.propId = 4002;
  owned.count = 4;
  // Has a price too, so the test shows that a count hides it.
  owned.price = 100;
  GameProp priced;
  priced.propId = 4003;
  priced.price = 200;
  GamePropData::getInstance()->updateGameProps({{4002, owned}, {4003, priced}});
  seatPlayer(1, 1, 1);
  // Items are numbered by prop: itemBg_2 is 4002 and itemBg_3 is 4003.
  eng::Node* scroll = drv::findNode(open(1), "ScrollView");
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(drv::findNode(scroll, "itemBg_2/haveBg")->isVisible());
  EXPECT_FALSE(drv::findNode(scroll, "itemBg_2/price")->isVisible());
  EXPECT_EQ(atlas(scroll, "itemBg_2/haveBg/AtlasLabel_1"), "4");
  EXPECT_TRUE(drv::findNode(scroll, "itemBg_3/price")->isVisible());
  EXPECT_EQ(atlas(scroll, "itemBg_3/price/AtlasLabel_1"), "200");
}

TEST_F(UserInfoTest, ThrowingAtAnotherSeatPostsSeatAndPropAndAtOneselfOnlyToasts) {
  seatPlayer(0, 1, 1);
  eng::Node* own = open(0);
  // Seat 0 is the player's own: the tap is answered by a toast and the dialog stays open.
  ASSERT_TRUE(drv::tapPath(drv::findNode(own, "ScrollView"), "itemBg_1"));
  EXPECT_EQ(toastText(), "不能对自己发送表情道具");
  EXPECT_TRUE(posted.empty());
  EXPECT_NE(shown<UserInfoNode>(), nullptr);
  DialogManager::instance()->closeAllDialog();
  runFrames(1);
  seatPlayer(3, 1, 1);
  eng::Node* other = open(3);
  ASSERT_TRUE(drv::tapPath(drv::findNode(other, "ScrollView"), "itemBg_3"));
  // 4003 * 65536 + 3 = 262340611, the prop above 16 bits of seat.
  EXPECT_EQ(posted, std::vector<std::string>{"event_send_animation(262340611)"});
  EXPECT_EQ(shown<UserInfoNode>(), nullptr);
}

TEST_F(UserInfoTest, APlainFrameShowsNoFrameAnimationAfterOneThatHadIt) {
  seatPlayer(1, 1, 1);
  seatPlayer(2, 1, 1);
  // Only seat 1 gets a frame with an animation; seat 2 keeps the plain default.
  g_selectHead[1] = 5403;
  eng::Node* layout = open(1);
  eng::Node* cap = drv::findNode(layout, "cap");
  ASSERT_NE(cap, nullptr);
  // The animation hangs beside the cap under the same parent, so that is where a leftover would
  // show.
  EXPECT_NE(cap->getParent()->getChildByName(kSkeletonNodeName), nullptr);
  DialogManager::instance()->closeAllDialog();
  runFrames(1);
  layout = open(2);
  EXPECT_EQ(drv::findNode(layout, "cap")->getParent()->getChildByName(kSkeletonNodeName), nullptr);
}

TEST_F(UserInfoTest, ASeatOffTheTableOpensNothing) {
  // Seats run from 0 to 3; 4 is one past them, and 65535 is the largest value the 16 seat bits can
  // hold.
  for (int seat : {-1, 4, 65535}) {
    DialogLoader::addUserInfoNode(seat);
    runFrames(1);
    EXPECT_EQ(shown<UserInfoNode>(), nullptr) << seat;
  }
}

}  // namespace
}  // namespace table_test
