#include "table/scenes/GameFourScene.h"

ParentScene* GameFourScene::getInstance() { return buildScene<GameFourScene>(); }

GameFourScene::GameFourScene() {
  m_playerCount = 4;
  m_reconnectTimes = 0;
  m_totalMultiple = 1;
}

void GameFourScene::onEnter() {
  BaseGameScene::onEnter();
  scheduleOnce([this](float dt) { startReceiveRoomMsg(dt); }, kRoomMsgDelaySeconds, kKeyRoomMsg);
}
