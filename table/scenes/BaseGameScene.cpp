#include "table/scenes/BaseGameScene.h"

#include "app/AppGlobals.h"
#include "app/SceneMessages.h"

bool BaseGameScene::init() {
  g_isAtHall = 2;
  return ParentScene::init();
}

void BaseGameScene::onMessage(int id, void* data) { releaseSceneMsgPayload(id, data); }
