#include "app/ParentScene.h"

void ParentScene::onMessage(int /*id*/, ScenePayload& /*payload*/) {}
