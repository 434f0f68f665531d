#pragma once
#include "app/ParentScene.h"

// The hall: pushes the table scene the server seats the player at.
class HallScene : public ParentScene {
 public:
  // A new hall scene after its init; null when init fails.
  static ParentScene* getInstance();
  bool init() override;
  // 1110/1111: the three- or four-player table with a fade; 10010: a toast.
  void onMessage(int id, ScenePayload& payload) override;
};
