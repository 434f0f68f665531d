#pragma once
#include "table/scenes/BaseGameScene.h"

// The three-player table scene (classic and laizi). The three-player rules
// classify plays only while it is on screen: it builds their check tables as
// it enters and empties them as it leaves.
class GameThreeScene : public BaseGameScene {
 public:
  // A new table scene after its init; null when init fails.
  static ParentScene* getInstance();

  GameThreeScene();
  bool init() override;
  void onEnter() override;
  void onExit() override;
};
