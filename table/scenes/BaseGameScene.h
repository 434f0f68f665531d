#pragma once
#include "app/ParentScene.h"

// Base of the table scenes.
class BaseGameScene : public ParentScene {
 public:
  bool init() override;
};
