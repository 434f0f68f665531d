/*
 * Checks that the engine's reset returns the client's global state to what a new process starts
 * with. The state is described as a table of pieces, and each piece pairs a function that changes
 * it with a check that it is fresh. The main test dirties them all, runs the reset hooks once and
 * checks them all again. Two smaller tests cover the hook's registration, a task still waiting at
 * reset, and the link between the g_ names and the structs that hold their values.
 */
#include "app/ClientState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/state/DialyAwardData.h"
#include "app/state/GamePropData.h"
#include "app/java/JavaCalls.h"
#include "app/frame/MusicController.h"
#include "app/java/OEntries.h"
#include "app/java/PayOrderGuard.h"
#include "app/frame/ParentScene.h"
#include "app/state/RoomData.h"
#include "app/frame/SceneManagerNode.h"
#include "app/state/ShopData.h"
#include "app/state/TaskData.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "engine/Director.h"
#include "engine/core/ResetHooks.h"
#include "net/proto/ProtocolSettings.h"
#include "tests/support/EngineTest.h"

namespace {

// Both parameters share N, so arrays of different lengths fail to compile and passing just the
// start of b to std::equal cannot run past its end.
template <typename T, size_t N>
bool sameArray(const T (&a)[N], const T (&b)[N]) {
  return std::equal(std::begin(a), std::end(a), std::begin(b));
}

// Compares the live struct with a default-built one, so a changed default needs no edit here. The
// fields are listed by hand, though: a new field stays unchecked until it is added to this chain.
bool freshSession() {
  const SessionGlobals f;
  const SessionGlobals& s = g_session;
  return s.playNumber == f.playNumber && s.isAtHall == f.isAtHall && s.gameId == f.gameId &&
         s.gameVersion == f.gameVersion && s.channelId == f.channelId && s.vipLevel == f.vipLevel &&
         s.vipLevelAward == f.vipLevelAward && s.dayAward == f.dayAward && s.isVerifyLogin == f.isVerifyLogin &&
         s.isHaveNoFreshRoom == f.isHaveNoFreshRoom && s.haveGetNewPlayer == f.haveGetNewPlayer &&
         s.buQianTheDay == f.buQianTheDay && s.sendCardForCount == f.sendCardForCount;
}

// The arrays are compared over their full length, so one seat left with an old choice is enough to
// make this false.
bool freshDressUp() {
  const DressUpGlobals f;
  const DressUpGlobals& d = g_dressUp;
  return d.selectTheme == f.selectTheme && sameArray(d.selectPoke, f.selectPoke) &&
         sameArray(d.selectHead, f.selectHead) && sameArray(d.selectClock, f.selectClock) &&
         sameArray(d.selectBubble, f.selectBubble);
}

// The size is compared by width and height, and the position tables element by element. A single
// moved seat, such as posClock4P[4], is therefore noticed.
bool freshSeatLayout() {
  const SeatLayoutGlobals f;
  const SeatLayoutGlobals& l = g_seatLayout;
  return l.offsetWinSizeX == f.offsetWinSizeX && l.winSize.width == f.winSize.width &&
         l.winSize.height == f.winSize.height && sameArray(l.posHead3P, f.posHead3P) &&
         sameArray(l.posHead4P, f.posHead4P) && sameArray(l.posSmallCard3P, f.posSmallCard3P) &&
         sameArray(l.posSmallCard4P, f.posSmallCard4P) && sameArray(l.posCap3P, f.posCap3P) &&
         sameArray(l.posCap4P, f.posCap4P) && sameArray(l.posClock3P, f.posClock3P) &&
         sameArray(l.posClock4P, f.posClock4P) && sameArray(l.posOutTip3P, f.posOutTip3P) &&
         sameArray(l.posOutTip4P, f.posOutTip4P) && sameArray(l.posOutCardHeight3P, f.posOutCardHeight3P) &&
         sameArray(l.posOutCardHeight4P, f.posOutCardHeight4P);
}

// A second UserData built on the stack supplies the expected values beside the shared instance. Of
// the red notes just slot 0 is compared, the slot the "user" piece changes.
bool freshUser() {
  const UserData f;
  const UserData& u = *UserData::getInstance();
  return u.userId == f.userId && u.nickname == f.nickname && u.accountToken == f.accountToken &&
         u.beans == f.beans && u.tickets == f.tickets && u.cardDays == f.cardDays &&
         u.redNotes[0].value == f.redNotes[0].value && u.adCoinAmount == f.adCoinAmount;
}

// Exists so that the "registered scenes" piece has a factory to register; the scene needs no
// behaviour of its own.
class Scratch : public ParentScene {};
ParentScene* makeScratch() { return buildScene<Scratch>(); }

// One piece of state: how a session changes it, and whether it is as a fresh
// process has it.
struct Piece {
  // Goes into SCOPED_TRACE, so a failure inside the loops tells which piece it belongs to.
  std::string name;
  // Must change at least one value that fresh() reads, or the test fails right after calling it.
  std::function<void()> dirty;
  // Called three times for a piece: before dirty(), after it, and after the reset. It must return
  // true, false and true in that order.
  std::function<bool()> fresh;
};

// The list is rebuilt on each call, and its lambdas capture nothing, so the copies used before and
// after the reset behave alike. State added to the client is covered once it has an entry here.
std::vector<Piece> pieces() {
  return {
      {"session",
       [] {
         // Written through the g_ names, while freshSession() reads g_session. The piece can turn
         // stale only if the names really refer to that struct.
         g_playNumber = 4;
         g_isAtHall = 2;
         g_game_id = 7;
         g_game_version = 3;
         g_channel_id = "channel";
         g_vipLevel = 5;
         g_vipLevelAward = 4;
         g_dayAward = 1;
         g_is_verify_login = true;
         g_isHaveNoFreshRoom = 1;
         g_haveGetNewPlayer = 12;
         g_buQianTheDay = 9;
         g_sendCardForCount = 2;
       },
       freshSession},
      {"dress-up",
       [] {
         // Default plus one differs from the default whatever its value, so the piece keeps
         // working if a default is changed.
         g_selectTheme = kDefaultTheme + 1;
         for (int seat = 0; seat < kSeatSlots; ++seat) {
           g_selectPoke[seat] = kDefaultPoke + 1;
           g_selectHead[seat] = kDefaultHead + 1;
           g_selectClock[seat] = kDefaultClock + 1;
           g_selectBubble[seat] = kDefaultBubble + 1;
         }
       },
       freshDressUp},
      {"seat layout",
       [] {
         g_offsetWinSizeX = 120.f;
         g_winSize = eng::Size(1740.f, 750.f);
         // One element per table is enough, because the check compares whole arrays.
         g_posHead3P[1] = eng::Vec2(3.f, 4.f);
         g_posClock4P[4] = eng::Vec2(5.f, 6.f);
         g_posOutCardHeight4P[3] = 7.f;
       },
       freshSeatLayout},
      {"ad time and asked ads",
       [] {
         // A non-zero ad time also makes the && in the check stop early. After dirtying,
         // takeRequestedAd(3) is not called, so the request for ad 3 is still as xGetNativeAd left
         // it when the reset runs.
         g_adTime = 1234;
         xGetNativeAd(3);
       },
       [] { return g_adTime == 0 && !takeRequestedAd(3); }},
      {"store goods in view", [] { g_shopPropListData.push_back(ShopGoodsInfo()); },
       [] { return g_shopPropListData.empty(); }},
      {"user",
       [] {
         UserData* user = UserData::getInstance();
         user->userId = 42;
         user->nickname = "player";
         user->accountToken = "token";
         user->beans = 5000;
         user->tickets = 3;
         user->cardDays = 2;
         user->redNotes[0].value = 1;
         user->adCoinAmount = 1;
       },
       freshUser},
      {"rooms",
       [] {
         RoomData* rooms = RoomData::getInstance();
         RoomCellData room;
         room.roomId = 1;
         rooms->setP3ListData({room});
         rooms->setP4ListData({room});
         // Room 1 goes into both lists and the small-room list, and the check asks about the same
         // id. Changing the id here means changing it there too.
         rooms->addSmallRoomList(1);
         rooms->setListValue(kRoomLocationP3, 3);
       },
       [] {
         RoomData* rooms = RoomData::getInstance();
         return rooms->getP3ListData().empty() && rooms->getP4ListData().empty() && !rooms->isSmallRoom(1) &&
                rooms->getListValue(kRoomLocationP3) == 0;
       }},
      {"store goods",
       [] {
         ShopData* shop = ShopData::getInstance();
         shop->beanGoods.push_back(ShopGoodsInfo());
         shop->themeGoods.push_back(ShopGoodsInfo());
       },
       [] {
         const ShopData* shop = ShopData::getInstance();
         // Goods are added to two of the lists, but all four must be empty after the reset.
         return shop->beanGoods.empty() && shop->propGoods.empty() && shop->themeGoods.empty() &&
                shop->diamondGoods.empty();
       }},
      {"table props and seats",
       [] {
         GamePropData* data = GamePropData::getInstance();
         data->updateGameProps({{1, GameProp()}});
         UserInfo info;
         // Any non-zero id will do, since the check takes userId 0 at seat 0 to mean that nobody
         // sits there.
         info.userId = 9;
         data->updateUserInfo(0, info);
       },
       [] {
         const GamePropData* data = GamePropData::getInstance();
         return data->getGameProps().empty() && data->getUserInfo(0).userId == 0;
       }},
      {"owned props", [] { UserPropData::getInstance()->props[1016] = PropItem{1016, 5}; },
       [] { return UserPropData::getInstance()->props.empty(); }},
      {"server entries", [] { OEntries::instance()->setEntries(9000, "1.1.1.1", "", "", true, "d"); },
       [] {
         const OEntries* entries = OEntries::instance();
         // The port is compared with a default-built OEntries instead of a literal, so the check
         // follows the class if its default port changes.
         return entries->port == OEntries().port && entries->ips[0].empty() && !entries->useDomain &&
                entries->domain.empty();
       }},
      {"tasks", [] { TaskData::getInstance()->dailyTasks.push_back(TaskListItem()); },
       [] {
         const TaskData* tasks = TaskData::getInstance();
         return tasks->dailyTasks.empty() && tasks->systemTasks.empty() && tasks->otherTasks.empty();
       }},
      {"sign-in calendar",
       [] {
         DialyAwardData* award = DialyAwardData::getInstance();
         award->awardItems.push_back(DailyAwardItem());
         award->signDay = 3;
         award->isGetToday = true;
       },
       [] {
         const DialyAwardData* award = DialyAwardData::getInstance();
         return award->awardItems.empty() && award->signDay == 0 && !award->isGetToday;
       }},
      {"payment guard", [] { PayOrderGuard::getInstance()->noteRequest(5); },
       [] { return PayOrderGuard::getInstance()->outstanding() == 0; }},
      {"music mood", [] { MusicController::getInstance()->setEmotion(kEmotionExcited); },
       [] { return MusicController::getInstance()->getEmotion() == kEmotionCommon; }},
      {"protocol settings", [] { ProtocolSettings::current().clientVersion = 8; },
       [] { return ProtocolSettings::current().clientVersion == ProtocolSettings().clientVersion; }},
      {"dialog entries", [] { DialogLoader::addSettingsLayer.install([] {}); },
       [] { return !DialogLoader::addSettingsLayer.installed(); }},
      {"shown dialogs", [] { DialogManager::instance()->registerDialog(nullptr); },
       [] { return DialogManager::instance()->isDialogEmpty(); }},
      {"registered scenes", [] { SceneManagerNode::getInstance()->registerScene("Scratch", makeScratch); },
       [] { return SceneManagerNode::getInstance()->getScene("Scratch") == nullptr; }},
  };
}

// The base fixture has to hand over untouched state, because the first test expects fresh() to
// hold before it changes anything.
class ClientStateTest : public eng::test::EngineTest {};

// All pieces are dirty together when the single reset runs. The first loop also shows that
// dirtying one piece leaves the later ones alone: "dress-up" is checked as fresh when "session"
// has already been changed.
TEST_F(ClientStateTest, TheEngineResetPutsEveryPieceBackAsAFreshProcessHasIt) {
  for (const Piece& piece : pieces()) {
    SCOPED_TRACE(piece.name);
    EXPECT_TRUE(piece.fresh());
    piece.dirty();
    // Proves that the check can fail. Without it, a dirty() that misses the values being read
    // would let the last loop pass with no reset at all.
    EXPECT_FALSE(piece.fresh());
  }
  // Goes through the engine's hooks and not resetClientState(), so the hook's registration is
  // tested along with its effect.
  eng::runResetHooks();
  for (const Piece& piece : pieces()) {
    SCOPED_TRACE(piece.name);
    EXPECT_TRUE(piece.fresh());
  }
}

TEST_F(ClientStateTest, TheAppRegistersItsResetOnce) {
  const std::vector<std::string> names = eng::resetHookNames();
  // A count of 0 would mean the engine's reset skips the app, and 2 that it is registered twice.
  EXPECT_EQ(std::count(names.begin(), names.end(), "app"), 1);
}

TEST_F(ClientStateTest, AWaitingMainThreadTaskIsDroppedAndTheNamesStillReferToTheGroups) {
  int ran = 0;
  // Queued but not yet run: tasks wait for the main loop, so the reset below comes first.
  SceneManagerNode::postMainThreadTask([&ran] { ++ran; });
  resetClientState();
  ParentScene* scene = makeScratch();
  scene->autorelease();
  // A scene and one pass of the main loop give a surviving task its chance to run. Without them
  // ran would stay 0 whether or not the reset dropped it.
  eng::Director::getInstance()->runWithScene(scene);
  eng::Director::getInstance()->mainLoop();
  EXPECT_EQ(ran, 0);
  // Writing through the names and reading through the structs, after a reset, shows that the reset
  // assigns values in place. Had it moved a struct to new storage, the names would still point to
  // the old one.
  g_playNumber = 4;
  g_selectPoke[2] = 1;
  g_posHead4P[3] = eng::Vec2(1.f, 2.f);
  EXPECT_EQ(g_session.playNumber, 4);
  EXPECT_EQ(g_dressUp.selectPoke[2], 1);
  EXPECT_EQ(g_seatLayout.posHead4P[3].y, 2.f);
}

}  // namespace
