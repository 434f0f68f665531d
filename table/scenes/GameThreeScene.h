#pragma once
#include "table/scenes/BaseGameScene.h"

// The three-player table scene.
class GameThreeScene : public BaseGameScene {
 public:
  // A new table scene after its init; null when init fails.
  static ParentScene* getInstance();
};
