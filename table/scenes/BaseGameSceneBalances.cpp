// Balances, props, the card counter, the gift box, the own clock and the
// scene shake of the table.
#include <map>
#include <string>

#include "app/AdAllowance.h"
#include "app/AdKinds.h"
#include "app/AppEvents.h"
#include "app/AppGlobals.h"
#include "app/BeansFall.h"
#include "app/DialogLoader.h"
#include "app/GamePropData.h"
#include "app/LocalStore.h"
#include "app/MusicController.h"
#include "app/OfferPoints.h"
#include "app/PropIds.h"
#include "app/SceneManagerNode.h"
#include "app/TextHelpers.h"
#include "app/Toast.h"
#include "app/UserData.h"
#include "app/UserPropData.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/DataXCmdObject.h"
#include "net/SocketSend.h"
#include "net/link/SceneMessages.h"
#include "net/proto/RecordKeys.h"
#include "net/proto/RecordReader.h"
#include "net/proto/TableRecords.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/PacketShake.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"
#include "table/views/PlayerManager.h"
#include "table/views/ViewManager.h"

namespace {

constexpr const char* kUnitGlyphs = ":;";
constexpr const char* kClockCountdownEffect = "clock_countdown.mp3";
constexpr int kWinsForPacket = 5;
// "GameInfoNotify" carrying this key asks for the prop list again.
constexpr int kClockCountdownSeconds = 3;
constexpr int kShortTurnClock = 4;
constexpr int kExpiriesForTrustee = 2;
constexpr int kWeekCardKind = 4;
constexpr int kMonthCardKind = 5;
// The scene's shake.
constexpr float kTilt = 1.5f;
constexpr float kTiltShort = 0.07f;
constexpr float kTiltLong = 0.14f;
constexpr unsigned kTilts = 2;

eng::NotificationCenter& centre() { return eng::NotificationCenter::getInstance(); }

bool ownsCardCounter() { return UserPropData::getInstance()->getValue(kPropCardCounter) > 0; }

}  // namespace

void BaseGameScene::setSelfBean(int64_t beans) {
  UserData::getInstance()->beans = beans;
  if (m_beanLabel != nullptr) m_beanLabel->setString(getNoPointNumberForAtHall(shownBeans(beans), kUnitGlyphs));
  if (m_playerManager) m_playerManager->updateSelfBean(beans);
  updateTicketNum();
}

void BaseGameScene::updateTicketNum() {
  if (m_ticketLabel != nullptr) {
    m_ticketLabel->setString(getNoPointNumberForAtHall(UserData::getInstance()->tickets, kUnitGlyphs));
  }
  if (m_viewManager) m_viewManager->updatePropNum();
}

void BaseGameScene::onUpdatePropInfo(void*) { updateTicketNum(); }

void BaseGameScene::onReceiveGameInfo(void* object) {
  IDataX* record = commandRecord(object, "GameInfoNotify");
  if (record == nullptr) return;
  if (record_reader::hasValue(*record, static_cast<unsigned short>(record_keys::kPropsChanged))) {
    SocketSend::instance().getPropList();
  }
  OMsgGameInfoNotify info;
  info.beans = -1;
  info.wins = -1;
  info.losses = -1;
  info.decode(record);
  UserData* user = UserData::getInstance();
  if (info.wins != -1) user->winCount = info.wins;
  if (info.losses != -1) user->loseCount = info.losses;
  if (info.beans != -1) {
    const int64_t old = user->beans;
    user->beans = info.beans;
    if (info.beans > old) showBeansFallAnim(clampToInt(info.beans - old), 0);
  }
  setSelfBean(user->beans);
  centre().postNotification(table_events::kUpdateGameoverBean);
}

void BaseGameScene::onReceiveUserInfo(void* object) {
  IDataX* record = commandRecord(object, "s94");
  if (record == nullptr || !m_playerManager) return;
  OMsgGetUserInfoResp info;
  if (!info.decode(record)) return;
  UserInfo& self = m_playerManager->getUserInfo(0);
  if (info.userId != self.userId) return;
  UserPropData::getInstance()->props.clear();
  SocketSend::instance().getPropList();
  int16_t vip = 0;
  if (record->GetShort(record_keys::kVipLevel, vip)) {
    g_vipLevel = vip;
    self.vipLevel = vip;
  }
  m_playerManager->updateData(0);
  setSelfBean(info.beans);
  UserData* user = UserData::getInstance();
  user->winCount = info.wins;
  user->loseCount = info.losses;
}

void BaseGameScene::onReceivePropChangeInfo(void* object) {
  auto* answer = static_cast<DataXCmdObject*>(object);
  if (answer == nullptr || answer->m_dataXCmd.get_cmd_name() != "ItemInfoNotify") return;
  UserPropData::getInstance()->props.clear();
  SocketSend::instance().getPropList();
}

void BaseGameScene::onReceiveGameProp(void* object) {
  IDataX* record = commandRecord(object, "s71");
  if (record == nullptr) return;
  OMsgGetGamePropResp props;
  props.decode(record);
  if (!props.ok) return;
  GamePropData::getInstance()->updateGameProps(props.props);
  updateTicketNum();
}

void BaseGameScene::onReceivePropData(void* object) {
  IDataX* record = commandRecord(object, "s73");
  if (record == nullptr) return;
  int32_t result = -1;
  if (!record->GetInt(record_keys::kResult, result) || result != 0) return;
  UserData* user = UserData::getInstance();
  std::map<int, PropItem> props;
  record_reader::forEachElement(*record, record_keys::kPropList, [&](const IDataX& element) {
    PropItem item;
    element.GetInt(record_keys::kPropId, item.propId);
    element.GetInt(record_keys::kCount, item.value);
    props[item.propId] = item;
    if (item.propId == kPropTicket) user->tickets = item.value;
  });
  if (user->cardDays > 0) {
    const int card = user->cardKind == kWeekCardKind    ? kPropWeekCard
                     : user->cardKind == kMonthCardKind ? kPropMonthCard
                                                        : 0;
    props[card] = PropItem{card, user->cardDays};
  }
  UserPropData::getInstance()->props = std::move(props);
  centre().postNotification(table_events::kUpdatePropNum);
}

void BaseGameScene::checkShowCardCalc() {
  if (!m_viewManager) return;
  m_viewManager->showCardHelpNode(ownsCardCounter() || UserData::getInstance()->cardCounterGames > 0);
}

void BaseGameScene::onCardCounterButton() {
  UserData* user = UserData::getInstance();
  if (ownsCardCounter() || user->cardCounterGames >= 1) {
    if (m_viewManager) m_viewManager->showCardHelpNode(!m_viewManager->isCardHelpShowing());
    return;
  }
  if (adPoolViews(0, user->adAllowances2, AdPool::kCardCounter) == 0) {
    SocketSend::instance().getGoodsRecommend(kPointCardCounter, 0);
  } else {
    DialogLoader::addAdNode(kAdCardCounterAtTable, true);
  }
}

void BaseGameScene::updateWinCount(void*) {
  auto* box = eng::ui::findChildAs<eng::ui::Widget>(m_rootNode, "topRightNode/adBoxBtn");
  if (box == nullptr) return;
  const int wins = getDataFromLocal(kLocalWinCountToday, 0);
  if (adPoolViews(0, UserData::getInstance()->adAllowances2, AdPool::kPacket) > 0) {
    box->setVisible(true);
    if (auto* count = eng::ui::findChildAs<eng::ui::TextAtlas>(box, "AtlasLabel_1")) count->setString(std::to_string(wins));
  } else {
    box->setVisible(false);
  }
  if (wins >= kWinsForPacket) shakePacketButton(box);
}

void BaseGameScene::onClockTicks(int data) {
  const auto seconds = static_cast<signed char>((data >> 16) & 0xff);
  const auto seat = static_cast<signed char>((data >> 8) & 0xff);
  const auto type = static_cast<signed char>(data & 0xff);
  if (seconds == 0 && seat == 0) {
    if (type != kShortTurnClock) ++m_clockTimeouts;
    if (m_clockTimeouts == kExpiriesForTrustee) {
      m_clockTimeouts = 0;
      SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgTrusteeOn);
    } else {
      SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgAutoPlayOnce);
    }
  }
  if (seconds == kClockCountdownSeconds) MusicController::getInstance()->playCommonEffect(kClockCountdownEffect);
}

void BaseGameScene::shakeScene() {
  if (getNumberOfRunningActions() > 0) return;
  auto* tilt = eng::Sequence::create(eng::RotateTo::create(kTiltShort, -kTilt), eng::RotateTo::create(kTiltLong, kTilt),
                                     eng::RotateTo::create(kTiltShort, 0.f));
  runAction(eng::Repeat::create(tilt, kTilts));
}

void BaseGameScene::onShakeScene(void*) { shakeScene(); }

void BaseGameScene::onReceiveHideGameover(void*) {
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  if (running != nullptr && running->getChildByTag(kTagGameoverNode) != nullptr) {
    running->removeChildByTag(kTagGameoverNode);
  }
}

void BaseGameScene::onReceiveShowToast(void*) { showToast(kNoAdToast, kTableToastSeconds); }
