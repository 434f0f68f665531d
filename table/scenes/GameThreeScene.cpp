#include "table/scenes/GameThreeScene.h"

ParentScene* GameThreeScene::getInstance() { return buildScene<GameThreeScene>(); }
