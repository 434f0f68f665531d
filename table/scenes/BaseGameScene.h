#pragma once
#include "app/ParentScene.h"

// Base of the table scenes.
class BaseGameScene : public ParentScene {
 public:
  bool init() override;
  // Owns every record it is handed and releases it.
  void onMessage(int id, void* data) override;
};
