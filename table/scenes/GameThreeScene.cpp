#include "table/scenes/GameThreeScene.h"

#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"

ParentScene* GameThreeScene::getInstance() { return buildScene<GameThreeScene>(); }

void GameThreeScene::onEnter() {
  initcheckDDZFunc();
  initcheckDDZLZFunc();
  BaseGameScene::onEnter();
}

void GameThreeScene::onExit() {
  BaseGameScene::onExit();
  ClearCheckFunc();
}
