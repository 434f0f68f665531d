#include "table/scenes/GameThreeScene.h"

#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"

ParentScene* GameThreeScene::getInstance() { return buildScene<GameThreeScene>(); }

GameThreeScene::GameThreeScene() {
  m_playerCount = 3;
  m_reconnectTimes = 0;
  m_totalMultiple = 1;
}

bool GameThreeScene::init() {
  if (!BaseGameScene::init()) return false;
  scheduleOnce([this](float dt) { startReceiveRoomMsg(dt); }, kRoomMsgDelaySeconds, kKeyRoomMsg);
  return true;
}

void GameThreeScene::onEnter() {
  initcheckDDZFunc();
  initcheckDDZLZFunc();
  BaseGameScene::onEnter();
}

void GameThreeScene::onExit() {
  BaseGameScene::onExit();
  ClearCheckFunc();
}
