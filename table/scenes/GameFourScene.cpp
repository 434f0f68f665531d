#include "table/scenes/GameFourScene.h"

ParentScene* GameFourScene::getInstance() { return buildScene<GameFourScene>(); }
