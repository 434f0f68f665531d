#include "hall/LoginScene.h"

#include "app/AppGlobals.h"

ParentScene* LoginScene::getInstance() { return buildScene<LoginScene>(); }

bool LoginScene::init() {
  g_isAtHall = 0;
  return ParentScene::init();
}
