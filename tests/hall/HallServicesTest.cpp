// The hall's services against the fake server: balances and props, awards,
// tasks, the sign-in calendar, offers, payments, rewarded ads, red notes,
// dress-up expiry, the settings kept across a restart and the account switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/state/DialyAwardData.h"
#include "app/GameApp.h"
#include "app/java/JNIHelper.h"
#include "app/java/JavaCalls.h"
#include "app/state/LocalStore.h"
#include "app/frame/MusicController.h"
#include "app/java/PayOrderGuard.h"
#include "app/state/RedNotes.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "hall/HallScene.h"
#include "hall/NoNetNode.h"
#include "screens/ProfileChanges.h"
#include "hall/SettingsLayer.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/HallRecords.h"
#include "net/proto/QzDataX.h"
#include "platform/JavaStandIn.h"
#include "table/scenes/BaseGameScene.h"
#include "tests/hall/HallFixture.h"
#include "tools/driver/Driver.h"
#include "tools/fakeserver/ShopResponder.h"

namespace hall_test {
namespace {

// Wraps the negative keys to 16 bits, the form the records use: -198 becomes 65338.
constexpr unsigned short key(int k) { return static_cast<unsigned short>(k); }

// A missing request or an unread key gives -12345, so in c100Kinds() a claim without its kind
// stays visible as a wrong number.
int requestInt(const fake::Request* request, int k) {
  int32_t value = -12345;
  if (request != nullptr) request->record->GetInt(key(k), value);
  return value;
}

// A record with a result and a list of elements, each given as key/value pairs.
std::unique_ptr<QzDataX> listRecord(int result, int listKey, const std::vector<std::vector<std::pair<int, int>>>& elements) {
  auto record = std::make_unique<QzDataX>();
  record->PutInt(key(-198), result);
  std::vector<std::unique_ptr<QzDataX>> owned;
  std::vector<IDataX*> raw;
  for (const auto& fields : elements) {
    auto element = std::make_unique<QzDataX>();
    for (const auto& [k, v] : fields) element->PutInt(key(k), v);
    raw.push_back(element.get());
    owned.push_back(std::move(element));
  }
  record->PutDataXArray(key(listKey), raw.data(), static_cast<int>(raw.size()), false);
  return record;
}

class HallServicesTest : public HallFixture {
 protected:
  // Sends on the newest connection, which after an account switch is the new login's, and then
  // runs the frames that deliver and handle the message.
  void push(const char* name, const IDataX* record) {
    ASSERT_NE(server.latest(), nullptr);
    server.push(*server.latest(), name, record);
    run(0.1f);
  }
  eng::Node* node(const char* path) const { return eng::ui::findChild(hall()->getRootNode(), path); }
  bool tap(const char* path) { return drv::tapPath(hall()->getRootNode(), path); }
  // Searches the running scene and not the hall, so the same helpers work for settings opened at a
  // table.
  SettingsLayer* settings() const {
    return drv::findByClass<SettingsLayer>(eng::Director::getInstance()->getRunningScene());
  }
  // The layout is the first child of the dialog's root, and the paths used with tapSettings()
  // start there. The dialog must be open, because its pointer is followed without a check.
  eng::Node* settingsLayout() const { return settings()->getRootNode()->getChildren().front(); }
  bool tapSettings(const char* path) { return drv::tapPath(settingsLayout(), path); }
  std::string toast() const { return drv::readScreen().toast; }
  // Posts the event of a watched ad directly, without the Java part, so one kind can be settled on
  // its own. The run lets a resulting claim reach the server.
  void adWatched(int kind) {
    eng::NotificationCenter::getInstance().postNotification("EVENT_AD_CALLBACK", sceneMsgIntData(kind));
    run(0.2f);
  }
  // Collects the claims since the launch in sending order. It never starts anew, so tests that
  // need the latest claims compare the tail.
  std::vector<int> c100Kinds() const {
    std::vector<int> kinds;
    for (const fake::Request& r : server.requests()) {
      if (r.name == "c100") kinds.push_back(requestInt(&r, -599));
    }
    return kinds;
  }
};

// --- settings and the account switch -----------------------------------------

TEST_F(HallServicesTest, SettingsSwitchesTappedAtTheHallHoldAfterARestart) {
  reachHall();
  ASSERT_TRUE(tap("bottomLeftNode/setBtn"));
  run(0.5f);
  ASSERT_TRUE(dialogShown(SettingsLayer::kDialogId));
  // Button_1 turns the music off and Button_3 the vibration. The effects switch between them stays
  // untouched, so that the restart can show that it is not changed along with its neighbours.
  ASSERT_TRUE(tapSettings("Node_1/bg/Button_1"));
  ASSERT_TRUE(tapSettings("Node_1/bg/Button_3"));
  ASSERT_TRUE(tapSettings("closeBtn"));
  run(0.2f);
  EXPECT_FALSE(dialogShown(SettingsLayer::kDialogId));

  // The application goes and comes back: the store is read from its file.
  GameNetBean::getInstance()->close();
  // The queue outlives the closed connection, so it is emptied by hand; requests left from the
  // first run would otherwise go out with the second.
  GameNetBean::getInstance()->resetOfflineQueue();
  eng::Director::getInstance()->reset();
  GameApp::destroy();
  // Without the reload the values in memory would answer, and the test would not show that they
  // were written to the file.
  eng::UserDefault::getInstance()->reload();
  reachHall();
  ASSERT_NE(hall(), nullptr);
  ASSERT_TRUE(tap("bottomLeftNode/setBtn"));
  run(0.5f);
  ASSERT_NE(settings(), nullptr);
  EXPECT_FALSE(settings()->isMusicOn());
  EXPECT_TRUE(settings()->isEffectOn());
  EXPECT_FALSE(settings()->isVibrateOn());
  // The restored state has to show as well: the switch carries the off picture and its knob stands
  // at the off position.
  auto* music = eng::ui::findChildAs<eng::ui::Button>(settingsLayout(), "Node_1/bg/switchBtn_1");
  EXPECT_EQ(music->getNormalPicture(), "hallScene/setNode/offBtn.png");
  EXPECT_FLOAT_EQ(music->getPositionX(), 229);
  // Vibration stays off for the rest of the program.
  xDoVibrate(300);
  // Asks for a vibration after the restart; no call may reach the Java part while the stored
  // switch is off.
  EXPECT_EQ(javaCalls("doVibrate"), 0u);
}

TEST_F(HallServicesTest, AnAccountSwitchAtTheHallLogsInAgainWithoutTheOldAccountsQueuedRequests) {
  reachHall();
  // Taken as the number of prop requests one start-up makes, to be compared with the total after
  // the second start-up.
  const size_t propRequests = server.count("c73");
  ASSERT_GE(propRequests, 1u);
  // A request made while the connection is down waits in the offline queue.
  GameNetBean::getInstance()->close();
  SocketSend::instance().getPropList();
  ASSERT_TRUE(tap("bottomLeftNode/setBtn"));
  run(0.5f);
  ASSERT_TRUE(tapSettings("Node_1/bg/switchoverBtn"));
  // The login scene replaces the whole stack, so the old hall must not remain underneath it; the
  // stack size of 1 checks that.
  ASSERT_TRUE(runUntil([&] { return runningSceneName() == "LoginScene"; }, 1.f));
  EXPECT_EQ(eng::Director::getInstance()->getSceneStackSize(), 1u);

  // The login goes on to a new hall; only its own start-up asks for props.
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr && server.count("c108") == 2; }, 5.f));
  run(0.5f);
  // Two start-ups make exactly twice the first count. With 1 request each the total is 2, and a
  // leftover from the old account's queue would make it 3.
  EXPECT_EQ(server.count("c73"), 2 * propRequests);
  auto& centre = eng::NotificationCenter::getInstance();
  // One observer for each event means that the old hall took its registrations with it. With two,
  // both halls would handle the same answer.
  EXPECT_EQ(centre.observerCount("kEventBackToHall"), 1u);
  EXPECT_EQ(centre.observerCount("s741"), 1u);
}

// Here two scenes have to go, the table and the hall below it. The test follows the switch from
// the table's settings to the login scene and on to a new hall, counting the scene stack and the
// observers on the way.
TEST_F(HallServicesTest, AnAccountSwitchAtATableUnwindsToOneLoginSceneAndOneNewHall) {
  reachHall();
  ASSERT_TRUE(tap("bottomRightNode/quickBtn"));
  ASSERT_TRUE(runUntil([&] { return runningSceneName() == "GameThreeScene"; }, 3.f));
  auto* table = dynamic_cast<BaseGameScene*>(eng::Director::getInstance()->getRunningScene());
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(drv::tapPath(table->getRootNode(), "topRightNode/setBtn"));
  run(0.5f);
  ASSERT_NE(settings(), nullptr);
  ASSERT_TRUE(tapSettings("Node_1/bg/switchoverBtn"));
  ASSERT_TRUE(runUntil([&] { return runningSceneName() == "LoginScene"; }, 1.f));
  EXPECT_EQ(eng::Director::getInstance()->getSceneStackSize(), 1u);
  auto& centre = eng::NotificationCenter::getInstance();
  // Neither the table nor the old hall answers any more.
  EXPECT_EQ(centre.observerCount("kEventBackToHall"), 0u);
  EXPECT_EQ(centre.observerCount("s741"), 0u);
  // Posted while nobody listens: a table or hall still registered would react in the middle of the
  // login.
  centre.postNotification("kEventBackToHall");

  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 5.f));
  // The c108 request is the last of a start-up, so its second arrival means that the new hall has
  // sent everything the list below expects.
  ASSERT_TRUE(runUntil([&] { return server.count("c108") == 2; }, 2.f));
  EXPECT_EQ(eng::Director::getInstance()->getSceneStackSize(), 1u);
  EXPECT_EQ(centre.observerCount("kEventBackToHall"), 1u);
  EXPECT_EQ(centre.observerCount("s741"), 1u);
  // The table's exit request went out with the old account's screens, not
  // on the new login's connection, which carries only the hall's start.
  ASSERT_EQ(server.sessionCount(), 2u);
  // Picks the requests that belong to the session of the newest one. The exact list, c91 included,
  // shows that nothing from the table slipped in.
  std::vector<std::string> second;
  for (const fake::Request& r : server.requests()) {
    if (r.session == server.requests().back().session) second.push_back(r.name);
  }
  EXPECT_EQ(second, (std::vector<std::string>{"m74", "c73", "c91", "c70", "c70", "c108"}));
}

TEST_F(HallServicesTest, AnAccountSwitchWithoutANetworkLeavesNobodyLoggedIn) {
  reachHall();
  ASSERT_TRUE(tap("bottomLeftNode/setBtn"));
  run(0.5f);
  // Switched off after the first login and before the switch, so the new attempt finds no network.
  networkOk = false;
  ASSERT_TRUE(tapSettings("Node_1/bg/switchoverBtn"));
  // No login is tried: the hall follows at once, with nobody logged in.
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 2.f));
  run(0.5f);
  // The one login is that of reachHall(). The user id of 0 then marks that nobody is logged in,
  // and the hall shows its no-network dialog.
  EXPECT_EQ(javaCalls("login"), 1u);
  EXPECT_EQ(UserData::getInstance()->userId, 0);
  EXPECT_TRUE(dialogShown(NoNetNode::kDialogId));
  // The network comes back: the hall never connects as the old account.
  JNIHelper::onNetworkStateChanged(1);
  // Long enough for more than one round of the reconnect loop, so a hall that still tried to
  // connect would have opened a second session by now.
  run(12.f);
  EXPECT_EQ(server.sessionCount(), 1u);
  EXPECT_FALSE(GameNetBean::getInstance()->isConnected());
}

TEST_F(HallServicesTest, AnAccountSwitchForgetsWhatTheOldAccountOwnedAndAwaited) {
  reachHall();
  // What the old account's answers and taps left behind.
  UserPropData::getInstance()->props[1011] = PropItem{1011, 5};
  DialyAwardData* calendar = DialyAwardData::getInstance();
  calendar->awardItems.resize(16);
  calendar->signFlags = 11;
  calendar->signDay = 2;
  calendar->isGetToday = true;
  UserData::getInstance()->dailyTaskRewards = 2;
  UserData::getInstance()->systemTaskRewards = 1;
  // Leaves one payment request open. If it survived the switch, an order answer could be taken as
  // one the new account had asked for.
  PayOrderGuard::getInstance()->noteRequest(1);
  ProfileChanges::getInstance().push(ProfileChange{});
  ASSERT_TRUE(tap("bottomLeftNode/setBtn"));
  run(0.5f);
  networkOk = false;  // no new answers will come to replace them
  ASSERT_TRUE(tapSettings("Node_1/bg/switchoverBtn"));
  ASSERT_TRUE(runUntil([&] { return hall() != nullptr; }, 2.f));
  run(0.5f);
  EXPECT_TRUE(UserPropData::getInstance()->props.empty());
  EXPECT_TRUE(calendar->awardItems.empty());
  EXPECT_EQ(calendar->signFlags, 0);
  EXPECT_EQ(calendar->signDay, 0);
  EXPECT_FALSE(calendar->isGetToday);
  // Unknown is not the same as 0: the task button waits until both lists are known, so a 0 left
  // here would let it show a sum before the new account's answers.
  EXPECT_EQ(UserData::getInstance()->dailyTaskRewards, UserData::kTaskRewardsUnknown);
  EXPECT_EQ(UserData::getInstance()->systemTaskRewards, UserData::kTaskRewardsUnknown);
  EXPECT_EQ(PayOrderGuard::getInstance()->outstanding(), 0u);
  EXPECT_EQ(ProfileChanges::getInstance().size(), 0u);
}

// --- payments and rewarded ads -----------------------------------------------

TEST_F(HallServicesTest, APaymentOrderGoesFromC83ToTheJavaPartsPayCallOnce) {
  // The Java part's pay call is given an answer before the launch, and the calls are recorded for
  // the checks below. The signature has to match the client's call exactly.
  plat::JavaStandIn::getInstance().setHandler(kJavaPlatformPay, "payPlatform",
                                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;II)V",
                                              [](const plat::JavaArgs&) { return plat::JavaReply(); });
  // The store side answers orders; its catalogue comes with the hall's goods answer.
  fake::ShopResponder shop;
  shop.install(server, responder);
  reachHall();
  // The store's buy button asks for an order of goods 1, 5 yuan of beans.
  SocketSend::instance().getOrderInfo(1, 1, 2159, -1, 1, -2);
  ASSERT_TRUE(runUntil([&] { return javaCalls("payPlatform") == 1; }, 2.f));
  auto paid = plat::JavaStandIn::getInstance().callsTo("payPlatform");
  // The arguments carry the order id, the goods' name and the price. The 5 yuan arrive as 500, so
  // the amount is counted in hundredths.
  EXPECT_EQ(paid[0].args[0].asString(), "order-1");
  EXPECT_EQ(paid[0].args[1].asString(), "5万金豆");
  EXPECT_EQ(paid[0].args[3].asInt(), 500);

  // An answer this client did not ask for pays nothing.
  QzDataX unasked;
  // A well-formed, successful answer for goods 1. It differs from the paid one in that no request
  // is waiting for it, which is what has to stop the payment.
  unasked.PutInt(key(-198), 0);
  unasked.PutInt(key(-432), 1);
  unasked.PutInt(key(-408), 1);
  push("s83", &unasked);
  EXPECT_EQ(javaCalls("payPlatform"), 1u);

  // A refused order: the toast and no payment.
  run(2.5f);
  // Makes the server refuse the next order with result 3; the request itself is the same as the
  // first.
  shop.orderResult = 3;
  SocketSend::instance().getOrderInfo(1, 1, 2159, -1, 1, -2);
  ASSERT_TRUE(runUntil([&] { return toast() == "未知错误，请稍后重试"; }, 2.f));
  EXPECT_EQ(javaCalls("payPlatform"), 1u);
  // The refusal answered that order: an order for its goods nobody asked for since pays nothing.
  push("s83", &unasked);
  EXPECT_EQ(javaCalls("payPlatform"), 1u);
  // A refusal closes the request just as a success does. If it stayed open, the order pushed above
  // would have been paid.
  EXPECT_EQ(PayOrderGuard::getInstance()->outstanding(), 0u);
}

// Follows one ad from the tap over the prompt, the Java part's report and the c100 claim to the
// reward on screen, and then repeats the report with the pool empty.
TEST_F(HallServicesTest, ARewardedAdGoesFromTheBeanButtonToTheRewardDisplay) {
  reachHall();
  UserData::getInstance()->adAllowances = 1112;
  dialogs.record(DialogLoader::addAdNode);
  std::vector<std::pair<int, int>> shown;
  // The installed entry notes what would be displayed. install() returns the previous entry, which
  // is put back at the end so that later tests find the usual one.
  auto previous = DialogLoader::addAwardNode.install(
      [&](GameRewardItem& item, int) { shown.emplace_back(item.propId, item.count); });
  dialogs.calls.clear();
  ASSERT_TRUE(tap("topRightNode/coinBg/addBtn"));
  run(0.2f);
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"addAdNode(5, true)"}));

  // The prompt asks the Java part for the ad, which reports it watched on its own thread.
  xGetNativeAd(5);
  JNIHelper::onAdCallBack(5);
  ASSERT_TRUE(runUntil([&] { return !shown.empty(); }, 2.f));
  // Ad kind 5 is claimed as kind 1. The pool is the thousands digit, so 1112 - 1000 leaves 112,
  // and the shown reward is 2000 of prop 0, the beans.
  EXPECT_EQ(c100Kinds(), std::vector<int>{1});
  EXPECT_EQ(UserData::getInstance()->adAllowances, 112);
  EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 2000}}));

  // The coin pool is used up: a second watched ad claims nothing.
  xGetNativeAd(5);
  // With 112 the thousands digit is 0. The list of claims therefore still holds the single entry
  // from the first ad.
  JNIHelper::onAdCallBack(5);
  run(0.5f);
  EXPECT_EQ(c100Kinds(), std::vector<int>{1});
  DialogLoader::addAwardNode.install(std::move(previous));
}

TEST_F(HallServicesTest, AdSettlementTakesOnlyItsOwnPoolsDigits) {
  const struct {
    // The ad kind reported as watched. It is not always the kind claimed: 5 and 61 draw on the
    // coin pool and 61 claims 1, while 51 claims 3 and 6 claims 4.
    int kind;
    // The two allowance numbers before the ad, each a row of decimal digits that serve as separate
    // pools. Kind 61 takes 1000 from a, kind 66 takes 1010 and kind 8 takes 10000 from b.
    int a, b;
    int afterA, afterB;
    // The c100 claims this ad must send. An empty list means none, either because the pool is too
    // low or because the kind makes no claim, as with 31, which still lowers b from 11425 to
    // 11424.
    std::vector<int> claims;
  } cases[] = {
      {61, 1112, 11425, 112, 11425, {1}},   {64, 1112, 11425, 111, 11425, {64}},
      {66, 1112, 11425, 102, 11425, {66}},  {63, 1112, 11425, 1110, 11425, {63}},
      {65, 1112, 11425, 1101, 11425, {65}}, {63, 1111, 11425, 1111, 11425, {}},
      {5, 112, 11425, 112, 11425, {}},      {51, 112, 11425, 102, 11425, {3}},
      {6, 1111, 11425, 1110, 11425, {4}},   {44, 1110, 11425, 1110, 11425, {}},
      {8, 1112, 11425, 1112, 1425, {8}},    {9, 1112, 11425, 1112, 10425, {9}},
      {41, 1112, 11425, 1112, 11325, {41}}, {31, 1112, 11425, 1112, 11424, {}},
      // The game-over pool is the units digit: it lends nothing of the others.
      {31, 1112, 11420, 1112, 11420, {}},   {32, 1112, 11420, 1112, 11420, {}},
      {3, 1112, 11425, 1102, 11425, {3}},   {7, 1112, 11425, 1112, 11425, {}},
  };
  reachHall();
  setDataToLocal("winCountToday", 4);
  // Kind 63 costs two units: 1112 becomes 1110, but 1111 has just one and stays as it is. Likewise
  // 11420 has no units left, and kind 31 must not borrow from the 2 in the tens.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " a " << c.a << " b " << c.b);
    // The claims add up over the rows, so the number before the event marks where this row's own
    // claims begin.
    const size_t before = c100Kinds().size();
    UserData::getInstance()->adAllowances = c.a;
    UserData::getInstance()->adAllowances2 = c.b;
    adWatched(c.kind);
    EXPECT_EQ(UserData::getInstance()->adAllowances, c.afterA);
    EXPECT_EQ(UserData::getInstance()->adAllowances2, c.afterB);
    const std::vector<int> all = c100Kinds();
    EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(before), all.end()), c.claims);
  }
  // Some row sets the stored count of 4 back to 0. The default of -1 would show if the entry had
  // been removed instead.
  EXPECT_EQ(getDataFromLocal("winCountToday", -1), 0);
}

// Checks which events the watched ads send and in which order, and then the sign-in kinds, which
// are claimed with c109 and c110 instead of c100.
TEST_F(HallServicesTest, AdEventsAndTheSignInClaims) {
  reachHall();
  std::vector<std::string> events;
  auto& centre = eng::NotificationCenter::getInstance();
  for (const char* name : {"kEventSubTaskAd", "kEventFreshAdGoods", "kEventFreshPacket", "kEventFreshPacketCount",
                           "kEventCloseWinDouble", "kEventFreshFreeCoin", "kEventCloseAward"}) {
    // The name is captured by value because the loop variable changes with each pass; the list is
    // captured by reference so that the observers write into one common order.
    centre.addObserver(this, [&events, name](void*) { events.push_back(name); }, name);
  }
  // In 500 the thousands digit is 0, so the coin pool has nothing to give although the number
  // itself is not 0.
  UserData::getInstance()->adAllowances = 500;
  adWatched(52);  // the coin pool is empty: the first event only
  EXPECT_EQ(events, std::vector<std::string>{"kEventFreshAdGoods"});
  EXPECT_TRUE(c100Kinds().empty());

  events.clear();
  UserData::getInstance()->adAllowances = 1112;
  UserData::getInstance()->adAllowances2 = 11425;
  adWatched(3);
  EXPECT_EQ(events, std::vector<std::string>{"kEventSubTaskAd"});
  adWatched(41);
  EXPECT_EQ(events, (std::vector<std::string>{"kEventSubTaskAd", "kEventFreshPacket", "kEventFreshPacketCount"}));

  // The sign-in double claims today's place of the calendar with "c109".
  DialyAwardData::getInstance()->signDay = 4;
  adWatched(2);
  ASSERT_EQ(server.count("c109"), 1u);
  // Kind 3 took the tens digit before, 1112 to 1102, and the sign-in double now takes 100 from the
  // hundreds, which leaves 1002.
  EXPECT_EQ(UserData::getInstance()->adAllowances, 1002);
  // Kind 86 works on the day chosen here and claims with a second c109, while kind 85 sends c110
  // and closes the award display.
  g_buQianTheDay = 2;
  adWatched(86);
  ASSERT_EQ(server.count("c109"), 2u);
  adWatched(85);
  EXPECT_EQ(server.count("c110"), 1u);
  EXPECT_EQ(events.back(), "kEventCloseAward");
  centre.removeAllObservers(this);
}

// Pushes one offer for each row and compares the dialog it opens and the native ad calls it
// causes. Sign-in offers and bean packs follow with rules of their own.
TEST_F(HallServicesTest, OfferNoticesOpenTheirDialogsOrTheAdPrompt) {
  reachHall();
  for (auto* entry : {&DialogLoader::addAdNode}) dialogs.record(*entry);
  // These entries are recorded after the launch, because those the hall and the table bring are
  // real by then and would open their dialogs.
  dialogs.record(DialogLoader::addFirstPayLayer);
  dialogs.record(DialogLoader::addPeakLayer);
  dialogs.record(DialogLoader::addLoginLayer);
  dialogs.record(DialogLoader::addLessZuanshiNodeNode_2);
  dialogs.record(DialogLoader::AddTeJiaJinDou);
  const struct {
    int kind;
    int subPoint;
    int allowances;
    std::vector<std::string> calls;
    // Calls of showNativeStatic for this offer. The ad prompt of the first row makes none; the
    // other rows make one, even the unknown kind 4242 that opens no dialog.
    size_t nativeAds;
  } cases[] = {
      {1700, 709, 1112, {"addAdNode(11, true)"}, 0},
      {1700, 709, 112, {"addFirstPayLayer({}, 1700, true)"}, 1},
      {1705, 0, 1112, {"addPeakLayer({})"}, 1},
      {2116, 0, 1112, {"addLessZuanshiNodeNode_2({}, 77, 5)"}, 1},
      {111, 0, 1112, {"addLoginLayer({}, 0, 0)"}, 1},
      {4242, 0, 1112, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The first two rows differ in this number alone. With 1112 the coin pool has a thousands
    // digit and the ad prompt replaces the dialog; with 112 it is empty and the first-pay dialog
    // opens.
    UserData::getInstance()->adAllowances = c.allowances;
    dialogs.calls.clear();
    // Both records are emptied for each row, so the counts belong to one offer and do not add up.
    plat::JavaStandIn::getInstance().clearCalls();
    QzDataX offer;
    offer.PutInt(key(-198), c.kind);
    offer.PutInt(key(-659), c.subPoint);
    // The 77 and the 5 reappear as arguments in the row of kind 2116, which shows that they are
    // passed on in that order.
    offer.PutInt(key(-661), 77);
    offer.PutInt(key(-599), 5);
    push("RecommendGoodsNotify", &offer);
    EXPECT_EQ(dialogs.calls, c.calls);
    EXPECT_EQ(javaCalls("showNativeStatic"), c.nativeAds);
  }
  // Signed in today: no sign-in dialog.
  QzDataX signedIn;
  // Result 1 in s108 marks today's sign-in as done. Kind 112 is then offered and has to open
  // nothing.
  signedIn.PutInt(key(-198), 1);
  push("s108", &signedIn);
  dialogs.calls.clear();
  QzDataX offer;
  offer.PutInt(key(-198), 112);
  push("RecommendGoodsNotify", &offer);
  EXPECT_TRUE(dialogs.calls.empty());

  // Bean packs: the store's own point goes to its panel, others to the dialog.
  int panel = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++panel; }, "updateShopCoinSale");
  QzDataX shop;
  shop.PutInt(key(-198), 2158);
  push("MultiSpecialBeanNotify", &shop);
  QzDataX other;
  other.PutInt(key(-198), 2125);
  push("MultiSpecialBeanNotify", &other);
  // Two packs were pushed but one panel update counted: 2158 went to the open store's panel, and
  // 2125 became the dialog checked next.
  EXPECT_EQ(panel, 1);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"AddTeJiaJinDou({})"});
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

// Result 1 closes the buy dialog. Result 2 shows no toast and closes nothing, and an unlisted
// result such as 9 shows the general failure text and leaves the dialog open.
TEST_F(HallServicesTest, DiamondPurchaseResults) {
  reachHall();
  int closed = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++closed; }, "kEventCloseBuyNode");
  QzDataX bought;
  bought.PutInt(key(-198), 1);
  push("s107", &bought);
  EXPECT_EQ(closed, 1);
  QzDataX shortOf;
  shortOf.PutInt(key(-198), 2);
  push("s107", &shortOf);
  EXPECT_EQ(toast(), "");
  QzDataX failed;
  failed.PutInt(key(-198), 9);
  push("s107", &failed);
  EXPECT_EQ(toast(), "钻石购买异常,请稍后再试");
  EXPECT_EQ(closed, 1);
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(HallServicesTest, ThePayCountPicksTheFirstChargeButton) {
  // Set before the launch, since the start-up itself asks for the pay count.
  responder.payCount = 3;
  reachHall();
  EXPECT_FALSE(node("leftNode/saleBtn_1")->isVisible());
  EXPECT_FALSE(node("leftNode/saleBtn_1_animation")->isVisible());
  EXPECT_TRUE(node("leftNode/saleBtn_2")->isVisible());
  EXPECT_FALSE(node("leftNode/saleBtn_3")->isVisible());
  QzDataX none;
  // The record has a good result but no pay count, which is read as 0, so button 1 comes back.
  none.PutInt(key(-198), 0);
  push("s91", &none);
  EXPECT_TRUE(node("leftNode/saleBtn_1")->isVisible());
  EXPECT_FALSE(node("leftNode/saleBtn_2")->isVisible());
  // A failed answer changes nothing.
  QzDataX failed;
  failed.PutInt(key(-198), 1);
  // Carries a count of 5 beside the failed result; the stored 0 shows that the result is looked at
  // before the count.
  failed.PutInt(key(-410), 5);
  push("s91", &failed);
  EXPECT_EQ(UserData::getInstance()->payTimes, 0);
}

// --- balances, props, awards, tasks and the sign-in calendar -----------------

TEST_F(HallServicesTest, APropChangeEmptiesThePropsAndTheAnswerRebuildsThemWithTheCard) {
  // Prop 1014 is listed twice on purpose: the later value 9 wins, and the two are not added to 14.
  // Prop 5203 has no time left, and 5401 has 3600.
  responder.props = {{1014, 5}, {1014, 9}, {1016, 30}, {5203, 0}, {5401, 3600}};
  reachHall();
  setDataToLocal("selectPoke", 5203);
  setDataToLocal("selectHead", 5401);
  // The card is not in the server's list. The client adds it as prop 1000 + kind, so kind 5 with
  // 30 days becomes prop 1005 with value 30.
  UserData::getInstance()->cardKind = 5;
  UserData::getInstance()->cardDays = 30;
  int fresh = 0;
  eng::NotificationCenter::getInstance().addObserver(this, [&](void*) { ++fresh; }, "kEventFreshCoinAndTicket");
  const size_t asked = server.count("c73");
  push("ItemInfoNotify", nullptr);
  // The notice brings no list itself; it makes the client ask again, and the checks below wait for
  // the refresh event of that answer.
  EXPECT_EQ(server.count("c73"), asked + 1);
  ASSERT_TRUE(runUntil([&] { return fresh == 1; }, 1.f));
  const auto& props = UserPropData::getInstance()->props;
  EXPECT_EQ(props.at(1014).value, 9);
  EXPECT_EQ(UserData::getInstance()->tickets, 9);
  EXPECT_EQ(UserData::getInstance()->diamonds, 30);
  EXPECT_EQ(props.at(1005).value, 30);
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::TextAtlas>(hall()->getRootNode(), "topRightNode/ticketBg/ticketTextAtlas")
                ->getString(),
            "9");
  // The card skin ran out; the head frame has time left; the theme is the default.
  EXPECT_EQ(g_selectPoke[0], 5200);
  EXPECT_EQ(getDataFromLocal("selectPoke", 0), 5200);
  // The chosen card skin fell back to 5200 in memory and in the store because its time was 0. The
  // head frame with time left keeps its choice, and the theme, for which nothing was chosen, reads
  // 5000.
  EXPECT_EQ(g_selectHead[0], 5401);
  EXPECT_EQ(getDataFromLocal("selectTheme", 0), 5000);

  // Without a card value no card entry comes.
  UserData::getInstance()->cardDays = 0;
  // A second notice rebuilds the props from nothing, so the card entry of the first round cannot
  // linger once the days are 0.
  push("CardNoteInfoNotify", nullptr);
  ASSERT_TRUE(runUntil([&] { return fresh == 2; }, 1.f));
  EXPECT_EQ(UserPropData::getInstance()->props.count(1005), 0u);
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(HallServicesTest, RewardsShowBeansAndPropsAboveEightHundredNinetyNine) {
  reachHall();
  std::vector<int> shown;
  auto previous = DialogLoader::addAwardNode.install([&](GameRewardItem& item, int) { shown.push_back(item.propId); });
  // Three rewards, of which the middle one, prop 300, lies in the range that is not displayed. The
  // beans are let through although their id 0 is below that range as well.
  auto rewards = listRecord(0, -199, {{{-1896, 0}, {-519, 500}}, {{-1896, 300}, {-519, 2}}, {{-1896, 1014}, {-519, 10}}});
  push("RewardNotify", rewards.get());
  EXPECT_EQ(shown, (std::vector<int>{0, 1014}));
  DialogLoader::addAwardNode.install(std::move(previous));
}

TEST_F(HallServicesTest, TheTaskButtonWaitsForBothListsThenShowsTheirSum) {
  reachHall();
  UserData* user = UserData::getInstance();
  // Puts both counts back to "not known", as the start-up answers have already filled them.
  user->dailyTaskRewards = -1;
  user->systemTaskRewards = -1;
  eng::Node* count = node("bottomLeftNode/taskBtn/AtlasLabel_1");
  eng::Node* point = node("bottomLeftNode/taskBtn/redpoint");
  // Key -599 gives the list and -595 the state. Two of these three system tasks have state 2,
  // which is the one counted, so the reward count is 2. The button stays without a number because
  // the daily list is still missing.
  auto system = listRecord(0, -591, {{{-599, 2}, {-595, 2}}, {{-599, 2}, {-595, 2}}, {{-599, 2}, {-595, 1}}});
  push("s70", system.get());
  EXPECT_EQ(user->systemTaskRewards, 2);
  EXPECT_FALSE(count->isVisible());
  auto daily = listRecord(0, -591, {{{-599, 1}, {-595, 2}}});
  push("s70", daily.get());
  EXPECT_TRUE(count->isVisible());
  // 2 from the system list and 1 from the daily list make 3. The red point appears along with the
  // number, drawn at 0.7 of its size.
  EXPECT_EQ(static_cast<eng::ui::TextAtlas*>(count)->getString(), "3");
  EXPECT_TRUE(point->isVisible());
  EXPECT_FLOAT_EQ(point->getScale(), 0.7f);
  // An empty list or a failed answer leaves the counts.
  auto empty = listRecord(0, -591, {});
  push("s70", empty.get());
  // The result is 1, and its single task has state 1. Had it been taken, the daily count would
  // have fallen from 1 to 0.
  auto failed = listRecord(1, -591, {{{-599, 1}, {-595, 1}}});
  push("s70", failed.get());
  EXPECT_EQ(user->dailyTaskRewards, 1);
  // The task notice empties the lists and asks both again.
  const size_t asked = server.count("c70");
  push("TaskDoneNotify", nullptr);
  // One notice leads to two requests, because the daily and the system tasks are asked for
  // separately.
  EXPECT_EQ(server.count("c70"), asked + 2);
}

TEST_F(HallServicesTest, TheSignInCalendarKeepsAllThirtyTwoBitsOfItsFlags) {
  reachHall();
  auto s101 = listRecord(0, -199, {{{-1896, 0}, {-519, 500}}, {{-1896, 1014}, {-519, 2}}});
  // 70000 needs more than 16 bits; cut to 16 it would read 4464. The same goes for 1110000 further
  // down.
  s101->PutInt(key(-376), 70000);
  push("s101", s101.get());
  DialyAwardData* data = DialyAwardData::getInstance();
  EXPECT_EQ(data->signFlags, 70000);
  ASSERT_EQ(data->awardItems.size(), 2u);
  EXPECT_EQ(data->awardItems[1].propId, 1014);
  EXPECT_FALSE(data->isGetToday);
  // The s108 answer reuses keys on two levels: -519 in the list element is the award's amount, and
  // -519 in the record itself is the sign-in day, 3.
  auto s108 = listRecord(1, -199, {{{-1896, 0}, {-519, 800}}});
  s108->PutInt(key(-376), 1110000);
  s108->PutInt(key(-519), 3);
  push("s108", s108.get());
  EXPECT_EQ(data->signFlags, 1110000);
  EXPECT_EQ(data->signDay, 3);
  EXPECT_TRUE(data->isGetToday);
  // The new list replaces the two items of s101; adding to them would give three.
  EXPECT_EQ(data->awardItems.size(), 1u);
}

TEST_F(HallServicesTest, SubsidyAnswers) {
  reachHall();
  UserData::getInstance()->beans = 100;
  QzDataX granted;
  granted.PutInt(key(-198), 0);
  // The new total equals the old one, so there is no gain and the subsidy dialog is the one call
  // expected, without a bean shower beside it.
  granted.PutInt64(key(-373), 100);
  granted.PutInt(key(-384), 2);
  granted.PutInt(key(-385), 3000);
  granted.PutInt(key(-371), 1);
  dialogs.calls.clear();
  // The dialog's arguments come from keys -384, -385 and -371, the last one turned into a flag: 1
  // gives true, and its absence in the next answer gives false.
  push("s95", &granted);
  EXPECT_EQ(UserData::getInstance()->beans, 100);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addBankruptSubsidyLayer(2, 3000, true)"});
  // A grant without the new total keeps the beans and rains none.
  QzDataX noTotal;
  noTotal.PutInt(key(-198), 0);
  noTotal.PutInt(key(-384), 1);
  noTotal.PutInt(key(-385), 2000);
  dialogs.calls.clear();
  push("s95", &noTotal);
  EXPECT_EQ(UserData::getInstance()->beans, 100);
  EXPECT_EQ(dialogs.calls, std::vector<std::string>{"addBankruptSubsidyLayer(1, 2000, false)"});
  // The table's form of the total: 32 bits under its own key.
  QzDataX narrow;
  narrow.PutInt(key(-198), 0);
  // The total comes under -392 instead of -373 and must reach both the user data and the header.
  narrow.PutInt(key(-392), 4100);
  narrow.PutInt(key(-384), 1);
  narrow.PutInt(key(-385), 4000);
  push("s95", &narrow);
  EXPECT_EQ(UserData::getInstance()->beans, 4100);
  EXPECT_EQ(eng::ui::findChildAs<eng::ui::TextAtlas>(hall()->getRootNode(), "topRightNode/coinBg/coinTextAtlas")
                ->getString(),
            "4100");
  // Failed results with their texts: 1 and -2 have one each, and 7 is an example of the results
  // that share the general text.
  const struct {
    int result;
    const char* toast;
  } failures[] = {
      {1, "今日补助发放完毕啦！不妨补充点金豆转个好运！"},
      {-2, "你尚有破产补助未领取，记得领取哦！"},
      {7, "哎呀，没有成功领取破产补助哦"},
  };
  for (const auto& f : failures) {
    QzDataX answer;
    answer.PutInt(key(-198), f.result);
    push("s95", &answer);
    EXPECT_EQ(toast(), f.toast);
  }
  // None of the three failures touched the total from the last grant.
  EXPECT_EQ(UserData::getInstance()->beans, 4100);
}

TEST_F(HallServicesTest, VipConfigurationSetsTheCardFactors) {
  reachHall();
  // Key -639 picks the card: 4 sets the week rate and 5 the month rate from -406. Kind 9 has to be
  // passed over without changing either rate. The 3 under -633 becomes the card count.
  auto vip = listRecord(0, -199, {{{-639, 4}, {-406, 12000}, {-633, 3}}, {{-639, 5}, {-406, 15000}}, {{-639, 9}, {-406, 1}}});
  push("s743", vip.get());
  EXPECT_EQ(UserData::getInstance()->weekCardRate, 12000);
  EXPECT_EQ(UserData::getInstance()->monthCardRate, 15000);
  EXPECT_EQ(g_sendCardForCount, 3);
}

// --- red notes ---------------------------------------------------------------

TEST_F(HallServicesTest, RedNotesHoldTheirClickUntilTheirPeriodEnds) {
  // The server counts its notes from 1 and the client from 0, so note 2 is stored under index 1.
  // The last number is the period in seconds.
  responder.redNotes = {{2, 0, 86400}, {9, 0, 10}};
  reachHall();
  const auto now = static_cast<int>(eng::clock::wallMs() / 1000);
  // The stored end is the wall clock plus the period. The tolerance of 2 covers seconds that may
  // pass between the answer and this reading.
  EXPECT_NEAR(getDataFromLocal("rednote_expire_time_1", 0), now + 86400, 2);
  EXPECT_TRUE(node("bottomLeftNode/exchangeBtn/redpoint")->isVisible());
  EXPECT_FALSE(node("bottomLeftNode/activityBtn/redpoint")->isVisible());

  // The exchange store's tab was opened.
  UserData::getInstance()->redNotes[1].clicked = 1;
  setDataToLocal("rednote_clicked_1", 1);
  eng::NotificationCenter::getInstance().postNotification("refreshRedNotes");
  EXPECT_FALSE(node("bottomLeftNode/exchangeBtn/redpoint")->isVisible());
  auto again = listRecord(0, -199, {{{-201, 2}, {-405, 86400}}});
  // The same note comes again while its period runs. The click has to hold, or the dot would
  // return with each answer.
  push("s741", again.get());
  EXPECT_FALSE(node("bottomLeftNode/exchangeBtn/redpoint")->isVisible());
  // The period is over: the next answer shows the dot again.
  setDataToLocal("rednote_expire_time_1", now - 1);
  push("s741", again.get());
  EXPECT_TRUE(node("bottomLeftNode/exchangeBtn/redpoint")->isVisible());
  // The new period also clears the stored click; the default of -1 tells a written 0 from a
  // missing entry.
  EXPECT_EQ(getDataFromLocal("rednote_clicked_1", -1), 0);
}

TEST_F(HallServicesTest, ANoteThatHoldsForGoodAndKindsAtTheEndsOfTheRangeAreReadSafely) {
  reachHall();
  // The kinds are turned into indexes by subtracting 1, which would overflow for INT32_MIN, so the
  // range has to be checked first. Neither extreme kind may mark a note; kind 3 is valid and
  // becomes index 2.
  auto notes = listRecord(0, -199,
                          {{{-201, INT32_MIN}, {-405, 10}},
                           {{-201, INT32_MAX}, {-405, 10}},
                           {{-201, 3}, {-405, INT32_MAX}}});
  push("s741", notes.get());
  // Now plus INT32_MAX does not fit in 32 bits. The end is held at the largest value instead of
  // wrapping to a time in the past, which would make the note expire at once.
  EXPECT_EQ(getDataFromLocal("rednote_expire_time_2", 0), INT32_MAX);
  EXPECT_TRUE(node("bottomLeftNode/activityBtn/redpoint")->isVisible());
  // The period has not ended: the click holds.
  markRedNoteClicked(kRedNoteActivity);
  push("s741", notes.get());
  EXPECT_FALSE(node("bottomLeftNode/activityBtn/redpoint")->isVisible());
  // Looks through the other notes for a mark left by the two kinds outside the range.
  for (size_t i = 0; i < UserData::getInstance()->redNotes.size(); ++i) {
    if (i != kRedNoteActivity) {
      EXPECT_EQ(UserData::getInstance()->redNotes[i].shown, 0) << i;
    }
  }
}

TEST_F(HallServicesTest, ANoteOpenedAtATableHasItsDotGoneWhenTheHallComesBack) {
  responder.redNotes = {{4, 0, 86400}};
  reachHall();
  // Kept to compare later: the way back must show this same hall again, not a new one that would
  // have drawn its dots afresh anyway.
  HallScene* lobby = hall();
  ASSERT_TRUE(node("bottomLeftNode/storeBtn_animation/redpoint")->isVisible());
  ASSERT_TRUE(tap("bottomRightNode/quickBtn"));
  ASSERT_TRUE(runUntil([&] { return runningSceneName() == "GameThreeScene"; }, 3.f));
  // The store opened from the table marks its note.
  markRedNoteClicked(kRedNoteStore);
  auto* table = dynamic_cast<BaseGameScene*>(eng::Director::getInstance()->getRunningScene());
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(drv::tapPath(table->getRootNode(), "topLeftNode/backBtn"));
  ASSERT_TRUE(runUntil([&] { return hall() == lobby; }, 2.f));
  // Nothing was sent between the click and this check, so the hall has to redraw its red notes
  // when it comes back on screen.
  EXPECT_FALSE(node("bottomLeftNode/storeBtn_animation/redpoint")->isVisible());
}

TEST_F(HallServicesTest, TheVipDotFollowsTheVipFlagBeforeItsNote) {
  reachHall();
  // Kind 7 becomes index 6, the VIP note. A period of 0 still shows its dot on the first answer.
  auto vipNote = listRecord(0, -199, {{{-201, 7}, {-405, 0}}});
  push("s741", vipNote.get());
  EXPECT_TRUE(node("topLeftNode/vipBtn/redpoint")->isVisible());
  EXPECT_FALSE(node("topLeftNode/vipBtn/vipTip")->isVisible());
  // The click alone would take the dot away. With a VIP level and vipRedPoint at 0 it stays and
  // the tip joins it, so the flag outranks the note; at 1 both disappear.
  UserData::getInstance()->redNotes[6].clicked = 1;
  g_vipLevel = 2;
  UserData::getInstance()->vipRedPoint = 0;
  eng::NotificationCenter::getInstance().postNotification("refreshRedNotes");
  EXPECT_TRUE(node("topLeftNode/vipBtn/redpoint")->isVisible());
  EXPECT_TRUE(node("topLeftNode/vipBtn/vipTip")->isVisible());
  UserData::getInstance()->vipRedPoint = 1;
  eng::NotificationCenter::getInstance().postNotification("refreshRedNotes");
  EXPECT_FALSE(node("topLeftNode/vipBtn/redpoint")->isVisible());
  EXPECT_FALSE(node("topLeftNode/vipBtn/vipTip")->isVisible());
}

}  // namespace
}  // namespace hall_test
