// The hall's own screen: start-up requests, header, buttons, back key and
// the answers it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/state/LocalStore.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Skeleton.h"
#include "app/state/SkeletonHelper.h"
#include "hall/GameJsonConfData.h"
#include "hall/HallScene.h"
#include "hall/NoNetNode.h"
#include "hall/RoomLayer.h"
#include "net/NetFilter.h"
#include "net/proto/QzDataX.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"

namespace hall_test {
namespace {

// Wraps a negative key to its 16-bit form, for example -373 to 65163, as the records store it.
constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }

class HallSceneTest : public HallFixture {
 protected:
  // A failed ASSERT here leaves this helper and not the test that called it. The short run gives
  // the frames in which the client receives and handles the message, so callers can check the
  // result at once.
  void push(const char* name, const IDataX* record) {
    ASSERT_NE(server.latest(), nullptr);
    server.push(*server.latest(), name, record);
    run(0.1f);
  }
  void pushConfig(const std::string& text) {
    QzDataX r;
    r.PutUTF8String(-199, text.data(), static_cast<int>(text.size()));
    push("s745", &r);
  }
  // Compares whole texts, so looking for "0" does not match a header that reads "3000".
  bool shows(const std::string& text) const {
    const std::vector<std::string> texts = drv::readScreen().texts;
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  bool tap(const char* path) { return drv::tapPath(hall()->getRootNode(), path); }
  std::vector<std::string> requestNames() const {
    std::vector<std::string> names;
    for (const fake::Request& r : server.requests()) names.push_back(r.name);
    return names;
  }
};

// The odd start value is returned both for a missing request and when the key is not read, so a
// failed expectation cannot be mistaken for a real 0.
int requestInt(const fake::Request* request, int k) {
  int32_t value = -12345;
  if (request != nullptr) request->record->GetInt(key(k), value);
  return value;
}

TEST_F(HallSceneTest, TheStartUpRequestsLeaveInOrderAndEveryAnswerIsTaken) {
  UserData::getInstance()->accountToken = "TOKEN-7f3a";
  reachHall();
  std::vector<std::string> names = requestNames();
  // The pay count request c91 is taken out before comparing, which leaves its place among the
  // others open in this test.
  names.erase(std::remove(names.begin(), names.end(), "c91"), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"m74", "c73", "c70", "c70", "c108"}));
  const fake::Request* config = server.last("m74");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(requestInt(config, -190), UserData::getInstance()->payMode);
  int length = 0;
  // With a null buffer the call reports just the length. The 10 is the length of the account token
  // set at the top, so the test knows the token went out without reading it.
  EXPECT_TRUE(config->record->GetUTF8String(-184, nullptr, length));
  EXPECT_EQ(length, 10);
  // The two c70 requests differ in key -599 alone. The forward search finds the earlier one,
  // server.last() the later one.
  auto firstTasks = std::find_if(server.requests().begin(), server.requests().end(),
                                 [](const fake::Request& r) { return r.name == "c70"; });
  ASSERT_NE(firstTasks, server.requests().end());
  EXPECT_EQ(requestInt(&*firstTasks, -599), 2);  // the system tasks first
  EXPECT_EQ(requestInt(server.last("c70"), -599), 1);
  EXPECT_EQ(requestInt(server.last("c108"), -299), 1);
  // The account token never reaches the log.
  EXPECT_EQ(logs->count("TOKEN-7f3a"), 0u);
  EXPECT_TRUE(logs->contains("send msg:m74 ("));
  // Room lists, small rooms and the configuration arrived.
  EXPECT_EQ(RoomData::getInstance()->getP4ListData().size(), 2u);
  EXPECT_TRUE(RoomData::getInstance()->isSmallRoom(1));
  EXPECT_EQ(GameJsonConfData::getInstance()->getText(), "{\"client_message_filter\":0}");
  // A single observer means the start-up registered for s748 once; a second registration would
  // handle the answer twice.
  EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount("s748"), 1u);
  // A new player is offered the gift in its daily form.
  EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "addNewPlayerNode(true)"), 1);
}

// Reads the character's state as "data:animation". It has to be idling after two seconds, and
// another gesture must begin within the twelve seconds after that.
TEST_F(HallSceneTest, TheHallCharacterGesturesThenIdlesAndGesturesAgainWithinTwelveSeconds) {
  reachHall();
  eng::Node* people = eng::ui::findChild(hall()->getRootNode(), "middleNode/people");
  // The display is looked up again at each call, so the text stays right if the node is replaced.
  // A missing display gives an empty text, which matches neither expectation.
  auto animation = [&] {
    auto* display = dynamic_cast<eng::ArmatureDisplay*>(people->getChildByName(kSkeletonNodeName));
    return display == nullptr ? std::string() : display->getDataName() + ":" + display->getAnimationName();
  };
  run(2.f);
  EXPECT_EQ(animation(), "lordGirlHall:moren");
  // The next gesture comes 7 to 12 s after the last.
  EXPECT_TRUE(runUntil([&] { return animation().rfind("lordGirlHall:suiji", 0) == 0; }, 12.f));
}

// The value 1 turns the filter on. A text that is cut off, is no object, or holds a string or
// another number must turn it off rather than leave the earlier state.
TEST_F(HallSceneTest, TheConfigurationTextSwitchesTheRequestFilter) {
  reachHall();
  pushConfig("{\"client_message_filter\":1}");
  EXPECT_TRUE(g_NetFilter.isEnabled());
  // Without a text the kept one is applied again.
  QzDataX none;
  g_NetFilter.setEnable(false);
  push("s745", &none);
  EXPECT_TRUE(g_NetFilter.isEnabled());
  for (const char* bad : {"{\"client_message_filter\":", "[1]", "{\"client_message_filter\":\"1\"}",
                          "{\"client_message_filter\":2}", ""}) {
    // Switched on before each bad text; otherwise the first one would leave it off and the others
    // would prove nothing.
    g_NetFilter.setEnable(true);
    pushConfig(bad);
    EXPECT_FALSE(g_NetFilter.isEnabled()) << bad;
  }
}

// Room 1 is a small room after the start-up answers, so it has to vanish here: the answer replaces
// the set and does not add to it.
TEST_F(HallSceneTest, SmallRoomsAreReplacedAndAnEmptyAnswerEmptiesThem) {
  reachHall();
  QzDataX empty;
  push("s746", &empty);
  EXPECT_FALSE(RoomData::getInstance()->isSmallRoom(1));
}

// Follows the total through a gain, a loss and two extremes. The bean shower is recognised by its
// recorded call, whose second argument is the notice's key -519, or 0 when that key is absent.
TEST_F(HallSceneTest, OwnBalanceChangesRedrawTheHeaderAndOnlyAGainRainsBeans) {
  reachHall();
  UserData::getInstance()->payTimes = 0;
  const size_t payAsks = server.count("c91");
  QzDataX gain;
  gain.PutInt64(key(-373), 250000);
  gain.PutInt(key(-394), 9);
  gain.PutInt(key(-519), 4);
  push("GameInfoNotify", &gain);
  EXPECT_EQ(UserData::getInstance()->beans, 250000);
  EXPECT_EQ(UserData::getInstance()->winCount, 9);
  // From 250000 on show as units of 10000 here: 250000 becomes 25 with the two closing glyphs. The
  // 100000 of the loss below is still written out in full.
  EXPECT_TRUE(shows("25:;"));
  EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "addAwardNode({}, 4)"), 1);
  EXPECT_EQ(server.count("c91"), payAsks + 1);

  QzDataX loss;
  loss.PutInt64(key(-373), 100000);
  push("GameInfoNotify", &loss);
  EXPECT_TRUE(shows("100000"));
  // Still one shower: the fall from 250000 to 100000 must not add a second.
  EXPECT_EQ(std::count(dialogs.calls.begin(), dialogs.calls.end(), "addAwardNode({}, 4)"), 1);

  // A total past the 32-bit range is kept whole; the shower takes the most it can.
  QzDataX huge;
  huge.PutInt64(key(-373), 5000000000LL);
  push("GameInfoNotify", &huge);
  EXPECT_EQ(UserData::getInstance()->beans, 5000000000LL);
  EXPECT_TRUE(shows("500000:;"));

  // From a negative total to the largest one the gain is still taken whole.
  UserData::getInstance()->beans = -1;
  const auto rains = [&] { return std::count(dialogs.calls.begin(), dialogs.calls.end(), "addAwardNode({}, 0)"); };
  const auto before = rains();
  QzDataX widest;
  // The gain from -1 to the largest total is 2^63, one more than a signed 64-bit number holds. A
  // plain subtraction would overflow and could look like a loss, which would bring no shower.
  widest.PutInt64(key(-373), INT64_MAX);
  push("GameInfoNotify", &widest);
  EXPECT_EQ(UserData::getInstance()->beans, INT64_MAX);
  EXPECT_EQ(rains(), before + 1);
}

// The stored total keeps its sign, and the floor of 0 applies to the display alone. The log keeps
// the real value for whoever looks into it.
TEST_F(HallSceneTest, ANegativeTotalShowsZeroInTheHeaderAndIsLogged) {
  reachHall();
  QzDataX below;
  below.PutInt64(key(-373), -5);
  push("GameInfoNotify", &below);
  EXPECT_EQ(UserData::getInstance()->beans, -5);
  EXPECT_TRUE(shows("0"));
  EXPECT_FALSE(shows("-5"));
  EXPECT_TRUE(logs->contains("-5"));
}

// A null record leaves the total alone, but the steps after reading it still run: one refresh
// event, the header and one more pay count request.
TEST_F(HallSceneTest, ABalanceNoticeWithoutItsRecordStillRedrawsAndAsksThePayCount) {
  reachHall();
  UserData::getInstance()->payTimes = 0;
  UserData::getInstance()->beans = 3000;
  int fresh = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++fresh; }, "kEventFreshCoinAndTicket");
  const size_t payAsks = server.count("c91");
  push("GameInfoNotify", nullptr);
  // The observer writes to a local variable by reference, so it must be gone before the test
  // returns.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  EXPECT_EQ(fresh, 1);
  EXPECT_TRUE(shows("3000"));
  EXPECT_EQ(server.count("c91"), payAsks + 1);
  EXPECT_EQ(UserData::getInstance()->beans, 3000);
}

// The name of 16 letters is cut to 12 with three dots. A head index that is no number falls back
// to the first picture, so the text never becomes part of a path. A valid index counts from 0: "5"
// gives picture 6.
TEST_F(HallSceneTest, TheHeaderShowsNameIdAndAHeadPictureFromACheckedIndex) {
  reachHall();
  UserData* user = UserData::getInstance();
  user->nickname = "abcdefghijklmnop";
  user->headIndex = "../../etc";
  user->sex = 'f';
  eng::NotificationCenter::getInstance().postNotification("EVENT_UPDATE_HALL_USERINFO");
  EXPECT_TRUE(shows("abcdefghijkl..."));
  EXPECT_TRUE(shows("52013"));
  auto* head = eng::ui::findChildAs<eng::ui::ImageView>(hall()->getRootNode(), "topLeftNode/headNode/head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->getPicture(), "common/headGirl_1.png");
  user->headIndex = "5";
  user->sex = 'm';
  // Called directly, without the notification used above, so both ways of redrawing the head are
  // covered.
  hall()->updateHead();
  EXPECT_EQ(head->getPicture(), "common/headBoy_6.png");
}

class HallWidthTest : public HallSceneTest, public ::testing::WithParamInterface<float> {};

TEST_P(HallWidthTest, TheLayoutFollowsTheScreenAndItsButtonsStillWork) {
  // Set before the launch, because the hall reads the frame size while it builds its layout.
  setFrameSize(GetParam(), 750.f);
  reachHall();
  // The layout is 1500 wide and is centred. Width 1334 gives an offset of -83, 1500 gives 0 and
  // 1624 gives 62.
  const float offset = (GetParam() - 1500.f) / 2;
  eng::Node* root = hall()->getRootNode();
  EXPECT_FLOAT_EQ(root->getPositionX(), offset);
  // On a narrow screen the root starts left of the edge, so edge nodes move back in by the same
  // amount. At 1334 the bottom right node stands at 1500 - 83 = 1417, and with the root at -83
  // that is exactly the right edge, 1334.
  const float shift = offset < 0 ? -offset : 0.f;
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "topLeftNode")->getPositionX(), shift);
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "leftNode")->getPositionX(), shift);
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "bottomRightNode")->getPositionX(), 1500.f - shift);
  EXPECT_FLOAT_EQ(eng::ui::findChild(root, "desk")->getContentSize().width, 1500.f + offset);
  // Every button at the screen's edges is on screen and answers.
  for (const char* path : {"bottomRightNode/quickBtn", "topLeftNode/headNode", "leftNode/coinSaleBtn"}) {
    const eng::Rect box = drv::worldBox(eng::ui::findChild(root, path));
    EXPECT_GE(box.getMinX(), 0.f) << path;
    EXPECT_LE(box.getMaxX(), GetParam()) << path;
  }
  ASSERT_TRUE(tap("bottomRightNode/quickBtn"));
  // The tap has to reach the server as a c72 request, which shows that the touch area moved along
  // with the picture.
  EXPECT_TRUE(runUntil([&] { return server.count("c72") == 1; }, 1.f));
}

INSTANTIATE_TEST_SUITE_P(Widths, HallWidthTest, ::testing::Values(1334.f, 1500.f, 1624.f),
                         [](const auto& info) { return "Width" + std::to_string(static_cast<int>(info.param)); });

struct ButtonCase {
  const char* path;
  int allowances;
  // The calls in the order they are made: the store opens before its ad prompt, while the task
  // button puts the ad prompt first.
  std::vector<std::string> dialogs;
  const char* request;  // "m76:<point>" or null
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.path << " with " << c.allowances; }

class HallButtonTest : public HallSceneTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HallButtonTest, TappingOpensItsDialogs) {
  reachHall();
  UserData::getInstance()->adAllowances = GetParam().allowances;
  // The settings dialog is one of those the launch leaves real, so it is replaced by a recording
  // entry after reachHall(). Clearing the calls then drops the new player gift of the start-up.
  dialogs.record(DialogLoader::addSettingsLayer);
  dialogs.calls.clear();
  ASSERT_TRUE(tap(GetParam().path));
  run(0.2f);
  EXPECT_EQ(dialogs.calls, GetParam().dialogs);
  if (GetParam().request != nullptr) {
    EXPECT_EQ("m76:" + std::to_string(requestInt(server.last("m76"), -661)), GetParam().request);
  } else {
    EXPECT_EQ(server.count("m76"), 0u);
  }
}

// The allowances are read digit by digit. For the store, 1112 has a thousands digit and gives
// prompt 5, 12 has just a tens digit and gives 51, and 100 has neither, so request m76 goes out
// instead. The task button's prompt likewise disappears when the tens digit is 0.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HallButtonTest,
    ::testing::Values(
        ButtonCase{"bottomLeftNode/storeBtn", 1112, {"addShopLayer(0)", "addAdNode(5, true)"}, nullptr},
        ButtonCase{"bottomLeftNode/storeBtn", 12, {"addShopLayer(0)", "addAdNode(51, true)"}, nullptr},
        ButtonCase{"bottomLeftNode/storeBtn", 100, {"addShopLayer(0)"}, "m76:2159"},
        ButtonCase{"topRightNode/coinBg/addBtn", 100, {}, "m76:130"},
        ButtonCase{"bottomLeftNode/exchangeBtn", 1112, {"addExchangeLayer()"}, nullptr},
        ButtonCase{"bottomLeftNode/taskBtn", 1112, {"addAdNode(3, true)", "addTaskLayer()"}, nullptr},
        ButtonCase{"bottomLeftNode/taskBtn", 1102, {"addTaskLayer()"}, nullptr},
        ButtonCase{"bottomLeftNode/activityBtn", 1112, {"addActivityNode()"}, nullptr},
        ButtonCase{"bottomLeftNode/setBtn", 1112, {"addSettingsLayer()"}, nullptr},
        ButtonCase{"topRightNode/ticketBg/addBtn", 1112, {"addExchangeTipLayer()"}, nullptr},
        ButtonCase{"topRightNode/zuanshiBg/addBtn", 1112, {"addShopLayer(1)"}, nullptr},
        ButtonCase{"leftNode/coinSaleBtn", 1112, {}, "m76:2157"},
        ButtonCase{"topLeftNode/vipBtn", 1112, {"addVipNode()"}, nullptr},
        ButtonCase{"leftNode/freeCoinBtn", 1112, {"addFreeNode()"}, nullptr},
        ButtonCase{"leftNode/newPlayerBtn", 1112, {"addNewPlayerNode(false)"}, nullptr},
        ButtonCase{"bottomLeftNode/bagBtn", 1112, {"addBagNode(0)"}, nullptr},
        ButtonCase{"topLeftNode/headNode", 1112, {"addBagNode(6)"}, nullptr}),
    [](const auto& info) {
      // Turns "topRightNode/coinBg/addBtn" with 100 into "coinBgaddBtnWith100". Test names allow
      // letters and digits here, and the allowances keep the repeated store and task rows apart.
      std::string name = info.param.path;
      name = name.substr(name.find('/') + 1);
      name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                 name.end());
      return name + "With" + std::to_string(info.param.allowances);
    });

// A click is kept twice, in the user data for the current run and in the local store for later
// ones, and each tap sends one refresh. Index 6 belongs to the VIP button and index 5 to the gift.
TEST_F(HallSceneTest, VipAndGiftButtonsMarkTheirRedNotes) {
  reachHall();
  int refreshes = 0;
  eng::NotificationCenter::getInstance().addObserver(&refreshes, [&](void*) { ++refreshes; }, "refreshRedNotes");
  ASSERT_TRUE(tap("topLeftNode/vipBtn"));
  ASSERT_TRUE(tap("leftNode/newPlayerBtn"));
  EXPECT_EQ(UserData::getInstance()->redNotes[6].clicked, 1);
  EXPECT_EQ(UserData::getInstance()->redNotes[5].clicked, 1);
  EXPECT_EQ(getDataFromLocal("rednote_clicked_6", 0), 1);
  EXPECT_EQ(getDataFromLocal("rednote_clicked_5", 0), 1);
  EXPECT_EQ(refreshes, 2);
  // The observer is registered under the address of a local counter, so it has to be removed
  // before that counter goes away.
  eng::NotificationCenter::getInstance().removeAllObservers(&refreshes);
}

TEST_F(HallSceneTest, TheTableKindButtonsOpenTheRoomListOnTheirLocation) {
  // Set before the hall starts; with it the three-player button leads to kRoomLocationNoFresh, and
  // the room list has to open on the same tab the hall remembers.
  g_isHaveNoFreshRoom = 1;
  reachHall();
  ASSERT_TRUE(tap("middleNode/threeBtn"));
  EXPECT_EQ(hall()->getLocation(), kRoomLocationNoFresh);
  RoomLayer* rooms = drv::findByClass<RoomLayer>(hall());
  ASSERT_NE(rooms, nullptr);
  EXPECT_EQ(rooms->getCurrentTab(), kRoomLocationNoFresh);
}

struct BackCase {
  int allowances;
  const char* result;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.allowances << " -> " << c.result; }

class HallBackKeyTest : public HallSceneTest, public ::testing::WithParamInterface<BackCase> {};

// A row names either the ad prompt that must open or "onPressBack", which means that the key goes
// on to the Java part. The two outcomes exclude each other, and both sides are checked.
TEST_P(HallBackKeyTest, TheBackKeyOffersTheExitAdOfTheAllowances) {
  reachHall();
  UserData::getInstance()->adAllowances = GetParam().allowances;
  dialogs.calls.clear();
  drv::pressBack();
  if (std::string(GetParam().result) == "onPressBack") {
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(javaCalls("onPressBack"), 1u);
  } else {
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{GetParam().result});
    EXPECT_EQ(javaCalls("onPressBack"), 0u);
  }
}

// The thousands, tens and units digits decide. A units digit of 2 gives 63; otherwise thousands
// with units give 64, tens with units 65, units alone 6, thousands with tens 66, thousands alone
// 61 and tens alone 62. The hundreds digit lends nothing, so 100 behaves like 0.
INSTANTIATE_TEST_SUITE_P(Allowances, HallBackKeyTest,
                         ::testing::Values(BackCase{1112, "addAdNode(63, true)"}, BackCase{1011, "addAdNode(64, true)"},
                                           BackCase{11, "addAdNode(65, true)"}, BackCase{101, "addAdNode(6, true)"},
                                           BackCase{1010, "addAdNode(66, true)"}, BackCase{1000, "addAdNode(61, true)"},
                                           BackCase{10, "addAdNode(62, true)"}, BackCase{100, "onPressBack"},
                                           BackCase{0, "onPressBack"}),
                         [](const auto& info) { return "Allowances" + std::to_string(info.param.allowances); });

// The key is used up by the open dialog: it closes, and the Java part hears nothing. A second
// press would be the one that meets the exit offers.
TEST_F(HallSceneTest, TheBackKeyClosesTheFrontDialogFirst) {
  reachHall();
  ASSERT_TRUE(tap("middleNode/laiziBtn"));
  run(0.5f);
  ASSERT_EQ(DialogManager::instance()->dialogCount(), 1u);
  drv::pressBack();
  EXPECT_TRUE(DialogManager::instance()->isDialogEmpty());
  EXPECT_EQ(javaCalls("onPressBack"), 0u);
}

TEST_F(HallSceneTest, AnUnverifiedLoginShowsTheNoNetworkDialogOnTheHall) {
  // Must be set before reachHall(), since the login is answered during the launch.
  loginVerified = false;
  reachHall();
  run(1.f);
  ASSERT_TRUE(dialogShown(NoNetNode::kDialogId));
  NoNetNode* dialog = drv::findByClass<NoNetNode>(hall());
  ASSERT_NE(dialog, nullptr);
  // The hall built itself behind it and answers.
  EXPECT_GE(server.count("m74"), 1u);
  // The button may lie below a named node or directly in the first child. The second path is tried
  // when the first tap fails, so a successful tap is not repeated.
  ASSERT_TRUE(drv::tapPath(dialog->getRootNode(), "noNetNode/getBtn") ||
              drv::tapPath(dialog->getRootNode()->getChildren().front(), "getBtn"));
  // One tap reports the exception, asks for the restart and closes the dialog; counts of 1 rule
  // out a doubled handler.
  EXPECT_EQ(javaCalls("sendException"), 1u);
  EXPECT_EQ(javaCalls("restartGame"), 1u);
  EXPECT_FALSE(dialogShown(NoNetNode::kDialogId));
}

}  // namespace
}  // namespace hall_test
