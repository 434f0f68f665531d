#include "table/scenes/BaseGameScene.h"

#include "app/AppGlobals.h"

bool BaseGameScene::init() {
  g_isAtHall = 2;
  return ParentScene::init();
}
