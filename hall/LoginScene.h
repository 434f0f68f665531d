#pragma once
#include "app/ParentScene.h"

// The first scene of the program.
class LoginScene : public ParentScene {
 public:
  // A new login scene after its init; null when init fails.
  static ParentScene* getInstance();
  bool init() override;
};
