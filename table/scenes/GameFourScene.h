#pragma once
#include "table/scenes/BaseGameScene.h"

// The four-player table scene.
class GameFourScene : public BaseGameScene {
 public:
  // A new table scene after its init; null when init fails.
  static ParentScene* getInstance();

  GameFourScene();
  void onEnter() override;
};
