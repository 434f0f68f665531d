#include "table/scenes/BaseGameScene.h"

#include "app/AppGlobals.h"
#include "net/GameNetBean.h"

namespace {

const char kRoomMsgOnKey[] = "table.roomMsgOn";

}  // namespace

bool BaseGameScene::init() {
  g_isAtHall = 2;
  return ParentScene::init();
}

void BaseGameScene::onEnter() {
  ParentScene::onEnter();
  GameNetBean::getInstance()->setInTable(true);
  scheduleOnce([](float) { GameNetBean::getInstance()->setRoomMsg(true); }, kRoomMsgDelaySeconds, kRoomMsgOnKey);
}

void BaseGameScene::onExit() {
  unschedule(kRoomMsgOnKey);
  GameNetBean* connection = GameNetBean::getInstance();
  connection->setInTable(false);
  connection->setRoomMsg(false);
  ParentScene::onExit();
}
