#pragma once
#include "engine/Node.h"
#include "engine/ui/Widget.h"

// The play-again buttons on the table after a game: play again with the hand
// shown, or just play again. Both stay and can be pressed again.
class GameoverBtnNode : public eng::Node {
 public:
  // Null when the layout cannot be loaded.
  static GameoverBtnNode* create();
  bool init() override;

  void onTouchMingPaiBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchJixuBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  eng::Node* root_ = nullptr;
};
