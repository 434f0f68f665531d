#pragma once
#include "app/ParentScene.h"

// Base of the table scenes. While one is on screen the connection knows the
// player is at a table, and room messages reach the table from half a second
// after it starts until it leaves.
class BaseGameScene : public ParentScene {
 public:
  static constexpr float kRoomMsgDelaySeconds = 0.5f;

  bool init() override;
  void onEnter() override;
  void onExit() override;
};
