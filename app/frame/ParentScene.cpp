#include "app/frame/ParentScene.h"

void ParentScene::onMessage(int /*id*/, ScenePayload& /*payload*/) {}
