// Scores, multiples and the room title of the table.
#include <limits>
#include <string>

#include "app/AppGlobals.h"
#include "app/DialogLoader.h"
#include "app/RoomData.h"
#include "app/TextHelpers.h"
#include "app/UserData.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "table/scenes/BaseGameScene.h"
#include "table/scenes/TableEvents.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/PlayerManager.h"

namespace {

constexpr const char* kMultipleUnit = ":;";
constexpr float kShakeSeconds = 0.15f;
constexpr float kShakeStep = 5.f;
constexpr unsigned kShakes = 2;
constexpr float kPulseSeconds = 0.2f;
constexpr float kPulseScale = 1.5f;
constexpr int kLandlordFactor = 2;

// A room level's title picture: the list's letter and the level within it.
struct TitleList {
  int first;
  const char* prefix;
};
constexpr TitleList kTitleLists[] = {
    {0, "gameScene/title/b"},
    {100, "gameScene/title/a"},
    {200, "gameScene/title/c"},
    {300, "gameScene/title/d"},
};
constexpr int kLevelsPerList = 100;

}  // namespace

ScoreData BaseGameScene::currentScoreData() const {
  ScoreData data;
  data.brightMultiple = m_brightMultiple;
  data.callRobMultiple = m_callRobMultiple;
  data.bottomMultiple = m_bottomMultiple;
  data.bombMultiple = m_bombMultiple;
  data.springMultiple = m_springMultiple;
  const bool landlord = m_playerManager && m_playerManager->getLordChair() >= 0 &&
                        m_playerManager->getLordSeatType() == 0;
  data.lordFactor = landlord ? kLandlordFactor : 1;
  return data;
}

void BaseGameScene::setAllScore(int& part, int factor) {
  const int64_t product = ScoreData::times(part, factor == 0 ? 1 : factor);
  part = product > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
         : product < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                      : static_cast<int>(product);
  ScoreData data = currentScoreData();
  eng::NotificationCenter::getInstance().postNotification(table_events::kFreshScore, &data);
}

void BaseGameScene::resetAllScore() {
  m_brightMultiple = m_callRobMultiple = m_bottomMultiple = m_bombMultiple = m_springMultiple = 1;
  for (int seat = 1; seat < kSeatSlots; ++seat) {
    g_selectPoke[seat] = kDefaultPoke;
    g_selectHead[seat] = kDefaultHead;
    g_selectClock[seat] = kDefaultClock;
    g_selectBubble[seat] = kDefaultBubble;
  }
}

void BaseGameScene::setDoubleTime(int multiple) {
  if (multiple == 0) multiple = 1;
  m_round.setMultiple(multiple);
  eng::ui::TextAtlas* label = m_multipleLabel;
  if (multiple == m_totalMultiple || multiple == 1) {
    m_totalMultiple = multiple;
    if (label != nullptr) label->setString(getNoPointNumberForWan(multiple, kMultipleUnit));
    return;
  }
  m_totalMultiple = multiple;
  if (label == nullptr) return;
  auto* shake = eng::Sequence::create(eng::MoveBy::create(kShakeSeconds, eng::Vec2(-kShakeStep, 0.f)),
                                      eng::MoveBy::create(kShakeSeconds, eng::Vec2(kShakeStep, 0.f)));
  label->runAction(eng::Sequence::create(
      eng::Repeat::create(shake, kShakes),
      eng::CallFunc::create([this, label] { label->setString(getNoPointNumberForWan(m_totalMultiple, kMultipleUnit)); }),
      eng::ScaleTo::create(kPulseSeconds, kPulseScale), eng::DelayTime::create(kPulseSeconds),
      eng::ScaleTo::create(kPulseSeconds, 1.f)));
}

void BaseGameScene::updateBaseScore() {
  m_baseScore = RoomData::getInstance()->getRoomInfoByRoomId(UserData::getInstance()->roomId).baseScore;
  if (m_baseScoreLabel != nullptr) m_baseScoreLabel->setString(std::to_string(m_baseScore));
}

void BaseGameScene::showTitleForLevel(int level) {
  if (m_titleImage == nullptr || level < 0) return;
  for (const TitleList& list : kTitleLists) {
    if (level >= list.first && level < list.first + kLevelsPerList) {
      m_titleImage->loadTexture(list.prefix + std::to_string(level - list.first) + ".png");
      return;
    }
  }
}

void BaseGameScene::updateRoomName(int roomId) {
  // The room the table sits in now: a level-up's pending next title is moot.
  unschedule(kKeyLevelUp);
  showTitleForLevel(RoomData::getInstance()->getRoomLevelByRoomID(roomId));
}

void BaseGameScene::addRoomName(int delta) {
  const int level = RoomData::getInstance()->getRoomLevelByRoomID(UserData::getInstance()->roomId);
  // A room in no list has no level to move from.
  if (level < 0) return;
  showTitleForLevel(level + delta);
}

void BaseGameScene::onRoomLevelUp(void* room) {
  if (m_playerCount == 4) return;
  cleanTable();
  if (room == nullptr) return;
  m_bLevelUp = true;
  if (m_animatePlayer != nullptr) m_animatePlayer->playLevelUp();
  scheduleOnce([this](float) { addRoomName(1); }, kLevelUpSeconds, kKeyLevelUp);
}

void BaseGameScene::onReceiveShowScore(void*) {
  ScoreData data = currentScoreData();
  DialogLoader::addScoreNode(true, data);
}
