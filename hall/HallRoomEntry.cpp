/*
 * Takes the player from a chosen location to a table and back. A quick start is sent to the
 * server, its "s72" answer names a room, and enterRoom asks for that room behind the loading
 * layer. "EnterRoomResp" then decides whether the player goes on waiting, rejoins a game or gets a
 * reason for the refusal; the table itself is pushed when a scene message arrives. location_ ties
 * the steps together: the room-list choice and the rule event set it, and later quick starts and
 * room suggestions read it.
 */
#include "hall/HallRoomEntry.h"

#include "app/state/AppGlobals.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/DialogManager.h"
#include "app/state/EncodeRoomInfo.h"
#include "app/java/JavaCalls.h"
#include "app/state/RoomData.h"
#include "app/frame/SceneManagerNode.h"
#include "app/ui/Toast.h"
#include "app/state/UserData.h"
#include "engine/Director.h"
#include "engine/TransitionFade.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "screens/HallEvents.h"
#include "screens/HallOffers.h"
#include "hall/HallAnswers.h"
#include "hall/HallConnection.h"
#include "hall/HallScreen.h"
#include "hall/HallServices.h"
#include "net/GameNetBean.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/IDataX.h"
#include "net/proto/RecordKeys.h"

namespace {

constexpr float kTableFadeSeconds = 0.2f;
constexpr float kKickedToastSeconds = 3.f;
// Below this many beans a failed quick start shows nothing.
constexpr int64_t kQuickStartToastBeans = 999;
constexpr const char* kQuickStartFailedToast = "快速进入房间失败,请重试";
constexpr const char* kKickedToast = "账号在其他地点登录，将断开连接";
constexpr const char* kEnterFailedToast = "进入房间失败";
constexpr const char* kMatchingToast = "正在配桌，请稍后";
constexpr const char* kInGameToast = "你的账号正在游戏，请手动选择进入房间游戏";
// "s72" result: a room was found.
constexpr int32_t kQuickStartFound = 0;
// Pay modes that show the plain advertisement on the way back from a table.
constexpr int kBackToHallAdPayModes[] = {4, 5, 10};

// Results of "EnterRoomResp".
enum EnterRoomResult {
  kEnterRoomWaitTable = 0,
  kEnterRoomReconnect = 1,
  kEnterRoomFailed = -1,
  kEnterRoomBeanOutOfRange = -2,
  kEnterRoomMatching = -3,
  kEnterRoomInGame = -4,
};

void post(const char* name, void* object = nullptr) {
  eng::NotificationCenter::getInstance().postNotification(name, object);
}

// g_playNumber is set before the scene is asked for. The table is pushed, not swapped in, so the
// hall stays beneath it and is there to return to.
void pushTable(int players, const char* sceneName) {
  g_playNumber = players;
  eng::Scene* table = SceneManagerNode::getInstance()->getScene(sceneName);
  if (table == nullptr) {
    eng::log("HallScene: no %s to push", sceneName);
    return;
  }
  eng::Director::getInstance()->pushScene(eng::TransitionFade::create(kTableFadeSeconds, table));
}

}  // namespace

// --- asking for a room -------------------------------------------------------------

void HallRoomEntry::chooseRoomList(short location) {
  location_ = location;
  DialogLoader::addRoomNodeLayer(location_);
}

// The object is a number carried in the pointer argument. -2 stands for location_, and another
// value is the location itself, so -1 asks for any location.
void HallRoomEntry::doQuickStartGame(void* object) {
  const long value = sceneMsgDataInt(object);
  const short location = value == kQuickStartHallLocation ? location_ : static_cast<short>(value);
  doQuickStartGame(location, kAnyRoom);
}

// A room picked by id also goes through the quick-start request, so enterRoom follows only when
// "s72" reports a room found.
void HallRoomEntry::doEnterRoom(void* object) {
  doQuickStartGame(location_, static_cast<int>(sceneMsgDataInt(object)));
}

void HallRoomEntry::onReceiveGameRule(void* object) { location_ = static_cast<short>(sceneMsgDataInt(object)); }

void HallRoomEntry::doQuickStartGame(short location, int roomId) {
  if (!GameNetBean::getInstance()->isConnected()) {
    connection_.showBadNetWorkTip();
    return;
  }
  SocketSend::instance().doQuickStart(g_game_id, location, roomId);
}

void HallRoomEntry::onRecieveQuickStartGameResult(void* object) {
  IDataX* record = hallAnswerRecord(object, "s72");
  if (record == nullptr) return;
  // An answer without a result is a failure.
  int32_t result = kEnterRoomFailed;
  record->GetInt(record_keys::kResult, result);
  int32_t roomId = 0;
  record->GetInt(record_keys::kRoomId, roomId);
  UserData* user = UserData::getInstance();
  // Stored before the result is tested, so a failed answer replaces the old room id too, with 0 if
  // the record names no room.
  user->roomId = roomId;
  if (result == kQuickStartFound) {
    checkEnterRoom(roomId);
    eng::log("分配房间成功:%d", roomId);
    return;
  }
  // The comparison is strict: with exactly 999 beans nothing is shown, with 1000 the toast
  // appears.
  if (user->beans > kQuickStartToastBeans) showToast(kQuickStartFailedToast, kHallToastSeconds);
}

// --- entering the room ---------------------------------------------------------------

void HallRoomEntry::checkEnterRoom(int roomId) {
  // The link is tested before the loading layer opens; otherwise a dead link would leave the
  // player behind a layer waiting for an answer.
  if (!GameNetBean::getInstance()->isConnected()) {
    connection_.showBadNetWorkTip();
    return;
  }
  // The room the server named, whether or not any list shows it.
  enterRoom(roomId);
}

void HallRoomEntry::enterRoom(int roomId) {
  DialogLoader::addLoadingLayer();
  // Kept for the answer: the reconnect result in onReceiveEnterRoomResult sends this room id back
  // to the server.
  UserData::getInstance()->roomId = roomId;
  SocketSend::instance().exeEnterRoom(g_game_id, roomId);
}

void HallRoomEntry::onReceiveEnterRoomResult(void* object) {
  IDataX* record = hallAnswerRecord(object, "EnterRoomResp");
  if (record == nullptr) return;
  int32_t result = 0;
  if (!record->GetInt(record_keys::kResult, result)) {
    eng::log("HallScene: EnterRoomResp without a result ignored");
    return;
  }
  UserData* user = UserData::getInstance();
  switch (result) {
    // This result and the reconnect one leave the loading layer open, since the player is still on
    // the way to a table. The other results close it before they show anything.
    case kEnterRoomWaitTable: GameNetBean::getInstance()->clearRoomMsg(); return;
    case kEnterRoomReconnect: SocketSend::instance().exeReconnectGame(g_game_id, user->roomId); return;
    case kEnterRoomBeanOutOfRange: {
      post(kEventCloseLoadingLayer);
      int64_t beans = 0;
      int64_t suggest = 0;
      // Without a new total the old one stays.
      if (record->GetInt64(record_keys::kBeans, beans)) user->beans = beans;
      record->GetInt64(record_keys::kSuggestRoom, suggest);
      // The header and the event's listeners are refreshed after user->beans has changed, so that
      // they read the new total.
      screen_.redrawHeader();
      post(kEventFreshCoinAndTicket);
      // The server's value serves only as a switch; the room offered comes from the local lookup.
      // That lookup takes an int, so 3,000,000,000 beans are passed as 2,147,483,647.
      if (suggest > 0) {
        const int beansForRoom = user->beans > INT32_MAX ? INT32_MAX : static_cast<int>(user->beans);
        const int room = RoomData::getInstance()->getSuggestRoomByBeanAndLocation(beansForRoom, location_);
        DialogLoader::addBeanTooMuchLayer(room, false);
      }
      return;
    }
    case kEnterRoomMatching:
      post(kEventCloseLoadingLayer);
      showToast(kMatchingToast, kHallToastSeconds);
      return;
    case kEnterRoomInGame:
      post(kEventCloseLoadingLayer);
      showToast(kInGameToast, kHallToastSeconds);
      return;
    default:
      post(kEventCloseLoadingLayer);
      showToast(kEnterFailedToast, kHallToastSeconds);
      return;
  }
}

// --- the table and back --------------------------------------------------------------

void HallRoomEntry::onMessage(int id) {
  switch (id) {
    case kSceneMsgEnterThreeTable:
      // The hall's heartbeat stops before a table covers it. HallScene::onEnter starts it again
      // when the hall comes back.
      connection_.stopHeartBeat();
      pushTable(3, "GameThreeScene");
      break;
    case kSceneMsgEnterFourTable:
      connection_.stopHeartBeat();
      pushTable(4, "GameFourScene");
      break;
    case kSceneMsgKicked: showToast(kKickedToast, kKickedToastSeconds); break;
    default: break;
  }
}

void HallRoomEntry::onBackToHall(void*) {
  UserData* user = UserData::getInstance();
  for (int mode : kBackToHallAdPayModes) {
    if (user->payMode == mode && user->adAllowances > 0) {
      xGetNativeAd(kAdBackToHall);
      break;
    }
  }
  // An open dialog holds back the updates below, but not the ad, which has been requested by now
  // if the pay mode and allowances call for it.
  if (!DialogManager::instance()->isDialogEmpty()) return;
  services_.updateFirstChargeBtn();
  services_.updateTaskRedPoint(user->dailyTaskRewards + user->systemTaskRewards);
  screen_.redrawHeader();
}

// --- room lists ------------------------------------------------------------------------

void HallRoomEntry::onReceiveRoomData(void* object) {
  IDataX* record = hallAnswerRecord(object, "s748");
  if (record == nullptr) return;
  int32_t location = kAnyLocation;
  record->GetInt(record_keys::kLocation, location);
  int32_t value = 0;
  record->GetInt(record_keys::kListValue, value);
  EncodeRoomInfo decoded;
  RoomData* rooms = RoomData::getInstance();
  // Unknown locations are turned away before decoding, so no stored list is touched for them. It
  // also means that the default branch of the second switch can only be kRoomLocationP4.
  switch (location) {
    case kRoomLocationP3:
    case kRoomLocationNoFresh:
    case kRoomLocationSpecial:
    case kRoomLocationP4: break;
    default: return;
  }
  // A list that was read in part is logged and still stored with the rooms it has.
  if (!decoded.decode(record)) eng::log("HallScene: room list %d read in part", location);
  switch (location) {
    case kRoomLocationP3: rooms->setP3ListData(decoded.rooms); break;
    case kRoomLocationNoFresh: rooms->setP3ListData_NoFresh(decoded.rooms); break;
    case kRoomLocationSpecial: rooms->setSpecialRoomListData(decoded.rooms); break;
    default: rooms->setP4ListData(decoded.rooms); break;
  }
  rooms->setListValue(static_cast<short>(location), value);
}
