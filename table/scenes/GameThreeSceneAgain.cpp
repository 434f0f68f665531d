// Play again and room change at the three-player table, and the answers that
// keep the player at the table (quick start, see-bottom-cards).
#include <limits>

#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/state/UserPropData.h"
#include "app/ui/DialogLoader.h"
#include "app/ui/Toast.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/TableRecords.h"
#include "table/scenes/GameThreeScene.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

constexpr int kQuickStartGame = 1;
constexpr int kAnyRoom = -1;
constexpr int kNoUpperLimit = std::numeric_limits<int32_t>::max();
constexpr const char* kNotEnoughBeansToast = "您的金豆不足以继续游戏，请充值或进入其他更低级的房间";
constexpr const char* kCloseLoading = "EVENT_CLOSE_LOADING_LAYER";

}  // namespace

// Tries the pending level flags first, in the order level up, room above, room below, and handles
// at most one per call. With none set, the player's beans against the current room's limits decide
// between a higher room, the same room and a quick start.
void GameThreeScene::onPlayAgain(void* object) {
  m_playerManager->hideLordFlag();
  // Only the presence of the object counts: any non-null pointer asks for the cards to be shown on
  // the deal.
  m_showCardsOnDeal = object != nullptr;
  cleanTable();
  const UserData* user = UserData::getInstance();
  const RoomData* rooms = RoomData::getInstance();
  const RoomCellData room = rooms->getRoomInfoByRoomId(user->roomId);
  const int list = rooms->getRoomRuleByRoomId(user->roomId);
  SocketSend& send = SocketSend::instance();
  // Each flag is cleared before it is acted on, so it steers one replay and the next goes back to
  // comparing beans.
  if (m_bLevelUp) {
    m_bLevelUp = false;
    send.doQuickStart(kQuickStartGame, list, kAnyRoom);
    DialogLoader::addLoadingLayer();
    return;
  }
  if (m_bContinueAbove) {
    m_bContinueAbove = false;
    changeLevel(true);
    return;
  }
  if (m_bContinueLower) {
    m_bContinueLower = false;
    changeLevel(false);
    return;
  }
  const int64_t beans = user->beans;
  // The upper limit is inclusive: with maxBeans 50000, a player with 50000 beans replays here and
  // one with 50001 is sent on. A limit equal to the int32 maximum means none.
  if (beans > room.maxBeans && room.maxBeans != kNoUpperLimit) {
    const int suggested = rooms->getSuggestRoomByBeanAndLocation(beansForRooms(beans), static_cast<short>(list));
    if (leaveWhenNoRoomAbove(suggested)) return;
    m_viewManager->showBeanTooMuchLayer(suggested, true);
  } else if (beans >= room.minBeans) {
    send.exePlayAgain(g_game_id, user->roomId);
    DialogLoader::addLoadingLayer();
  } else {
    send.doQuickStart(kQuickStartGame, list, kAnyRoom);
    DialogLoader::addLoadingLayer();
  }
}

void GameThreeScene::changeLevel(bool up) {
  if (m_animatePlayer != nullptr) {
    if (up) {
      m_animatePlayer->playLevelUp();
    } else {
      m_animatePlayer->playLevelDown();
    }
  }
  addRoomName(up ? 1 : -1);
  // The list is read now and captured by value, so the delayed request uses the room the player
  // was in when the change began.
  const int list = RoomData::getInstance()->getRoomRuleByRoomId(UserData::getInstance()->roomId);
  runAction(eng::Sequence::create(eng::DelayTime::create(kLevelChangeSeconds), eng::CallFunc::create([list] {
                                    SocketSend::instance().doQuickStart(kQuickStartGame, list, kAnyRoom);
                                    DialogLoader::addLoadingLayer();
                                  })));
}

void GameThreeScene::onQuickStartResp(void* object) {
  IDataX* record = commandRecord(object, "s72");
  if (record == nullptr) return;
  // Starts as a refusal; the room is stored and joined only on an exact 0.
  int32_t result = -1;
  record->GetInt(record_keys::kResult, result);
  int32_t room = 0;
  record->GetInt(record_keys::kRoomId, room);
  if (result == 0) {
    // The room is the player's only once the server gave it.
    UserData::getInstance()->roomId = room;
    SocketSend::instance().exePlayAgain(g_game_id, room);
    return;
  }
  showToast(kNotEnoughBeansToast, kTableToastSeconds);
  eng::NotificationCenter::getInstance().postNotification(kCloseLoading);
}

void GameThreeScene::onLookBeneathResp(void* object) {
  IDataX* record = commandRecord(object, "LookBeneathResp");
  if (record == nullptr) return;
  OMsgLookBeneathResp answer;
  answer.decode(record);
  if (answer.result != 0) return;
  // A negative count leaves the stored prop as it was; the shown numbers are refreshed either way.
  if (answer.count >= 0) {
    UserPropData::getInstance()->props[answer.propId] = PropItem{answer.propId, answer.count};
  }
  m_viewManager->updatePropNum();
}
