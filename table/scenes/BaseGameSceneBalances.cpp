// Balances, props and the card counter (kept by TableBalances), the gift
// box, the own clock and the scene shake of the table.
#include <string>

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/state/AdAllowance.h"
#include "app/state/AdKinds.h"
#include "app/state/AppGlobals.h"
#include "app/state/LocalStore.h"
#include "app/state/UserData.h"
#include "app/ui/AppEvents.h"
#include "app/ui/Toast.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/DataXCmdObject.h"
#include "net/link/SceneMessages.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/PacketShake.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableValues.h"

namespace {

constexpr const char* kClockCountdownEffect = "clock_countdown.mp3";
constexpr int kWinsForPacket = 5;
constexpr int kClockCountdownSeconds = 3;
// The clock type that onClockTicks leaves out of the timeout count; its expiry still plays once
// for the player.
constexpr int kShortTurnClock = 4;
constexpr int kExpiriesForTrustee = 2;
// The scene's shake.
constexpr float kTilt = 1.5f;
constexpr float kTiltShort = 0.07f;
constexpr float kTiltLong = 0.14f;
constexpr unsigned kTilts = 2;

}  // namespace

void BaseGameScene::setSelfBean(int64_t beans) { m_balances.setSelfBean(beans); }

void BaseGameScene::updateTicketNum() { m_balances.updateTicketNum(); }

void BaseGameScene::onUpdatePropInfo(void*) { updateTicketNum(); }

// These handlers share one pattern: commandRecord yields a record when the notification carries
// the named command, and without one the handler does nothing.
void BaseGameScene::onReceiveGameInfo(void* object) {
  if (IDataX* record = commandRecord(object, "GameInfoNotify")) m_balances.onGameInfo(*record);
}

void BaseGameScene::onReceiveUserInfo(void* object) {
  if (IDataX* record = commandRecord(object, "s94")) m_balances.onUserInfo(*record);
}

// The command name alone decides here, since onPropsChanged takes no data from the notification.
void BaseGameScene::onReceivePropChangeInfo(void* object) {
  auto* answer = static_cast<DataXCmdObject*>(object);
  if (answer != nullptr && answer->m_dataXCmd.get_cmd_name() == "ItemInfoNotify") m_balances.onPropsChanged();
}

void BaseGameScene::onReceiveGameProp(void* object) {
  if (IDataX* record = commandRecord(object, "s71")) m_balances.onGameProps(*record);
}

void BaseGameScene::onReceivePropData(void* object) {
  if (IDataX* record = commandRecord(object, "s73")) m_balances.onPropList(*record);
}

void BaseGameScene::checkShowCardCalc() { m_balances.checkShowCardCalc(); }

void BaseGameScene::onCardCounterButton() { m_balances.onCardCounterButton(); }

// The argument is unused: the count comes from local storage and the ad allowance from the user
// data, so both must be up to date before this runs.
void BaseGameScene::updateWinCount(void*) {
  auto* box = eng::ui::findChildAs<eng::ui::Widget>(m_rootNode, "topRightNode/adBoxBtn");
  if (box == nullptr) return;
  const int wins = getDataFromLocal(kLocalWinCountToday, 0);
  // The box shows only while the packet pool has views left, and the win label is refreshed only
  // then.
  if (adPoolViews(0, UserData::getInstance()->adAllowances2, AdPool::kPacket) > 0) {
    box->setVisible(true);
    if (auto* count = eng::ui::findChildAs<eng::ui::TextAtlas>(box, "AtlasLabel_1")) count->setString(std::to_string(wins));
  } else {
    box->setVisible(false);
  }
  if (wins >= kWinsForPacket) shakePacketButton(box);
}

// data packs three signed bytes: seconds in bits 16 to 23, seat in bits 8 to 15, clock type in
// bits 0 to 7. For example 0x030001 is 3 seconds left at seat 0 with type 1, which plays the
// countdown sound; a byte of 0xff reads as -1.
void BaseGameScene::onClockTicks(int data) {
  const auto seconds = static_cast<signed char>((data >> 16) & 0xff);
  const auto seat = static_cast<signed char>((data >> 8) & 0xff);
  const auto type = static_cast<signed char>(data & 0xff);
  // Only the own seat, 0, running out counts. The first counted expiry raises m_clockTimeouts to 1
  // and posts a single automatic play; the second makes it 2, clears it and posts trustee mode
  // instead.
  if (seconds == 0 && seat == 0) {
    if (type != kShortTurnClock) ++m_clockTimeouts;
    if (m_clockTimeouts == kExpiriesForTrustee) {
      m_clockTimeouts = 0;
      SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgTrusteeOn);
    } else {
      SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgAutoPlayOnce);
    }
  }
  // The seat isn't checked, so the sound plays for every player's clock.
  if (seconds == kClockCountdownSeconds) MusicController::getInstance()->playCommonEffect(kClockCountdownEffect);
}

void BaseGameScene::shakeScene() {
  // Any action running on the scene blocks a new shake, so two rotations never fight over the same
  // angle.
  if (getNumberOfRunningActions() > 0) return;
  // One swing takes 0.07 + 0.14 + 0.07 = 0.28 seconds and ends at angle 0; two swings last 0.56
  // seconds. The middle step covers twice the angle in twice the time, which keeps the speed even.
  auto* tilt = eng::Sequence::create(eng::RotateTo::create(kTiltShort, -kTilt), eng::RotateTo::create(kTiltLong, kTilt),
                                     eng::RotateTo::create(kTiltShort, 0.f));
  runAction(eng::Repeat::create(tilt, kTilts));
}

void BaseGameScene::onShakeScene(void*) { shakeScene(); }

void BaseGameScene::onReceiveHideGameover(void*) {
  // The game-over node is looked up on the running scene, which need not be this table.
  eng::Scene* running = eng::Director::getInstance()->getRunningScene();
  if (running != nullptr && running->getChildByTag(kTagGameoverNode) != nullptr) {
    running->removeChildByTag(kTagGameoverNode);
  }
}

void BaseGameScene::onReceiveShowToast(void*) { showToast(kNoAdToast, kTableToastSeconds); }
