// Scores, multiples and the room title of the table (kept by TableScores),
// and the room level-up.

#include "app/state/RoomData.h"
#include "app/state/UserData.h"
#include "app/ui/DialogLoader.h"
#include "table/scenes/BaseGameScene.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/PlayerManager.h"

ScoreData BaseGameScene::currentScoreData() const { return m_scores.data(ownIsLandlord()); }

bool BaseGameScene::ownIsLandlord() const {
  return m_playerManager && m_playerManager->getLordChair() >= 0 && m_playerManager->getLordSeatType() == 0;
}

void BaseGameScene::setAllScore(int& part, int factor) { m_scores.multiply(part, factor, ownIsLandlord()); }

void BaseGameScene::resetAllScore() { m_scores.reset(); }

void BaseGameScene::setDoubleTime(int multiple) {
  m_round.setMultiple(multiple == 0 ? 1 : multiple);
  m_scores.setTotal(multiple);
}

void BaseGameScene::updateBaseScore() { m_scores.updateBaseScore(UserData::getInstance()->roomId); }

void BaseGameScene::updateRoomName(int roomId) {
  // The room the table sits in now: a level-up's pending next title is moot.
  unschedule(kKeyLevelUp);
  m_scores.showTitle(RoomData::getInstance()->getRoomLevelByRoomID(roomId));
}

void BaseGameScene::addRoomName(int delta) {
  const int level = RoomData::getInstance()->getRoomLevelByRoomID(UserData::getInstance()->roomId);
  // A room in no list has no level to move from.
  if (level < 0) return;
  m_scores.showTitle(level + delta);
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
