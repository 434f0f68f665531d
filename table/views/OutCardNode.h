#pragma once
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class Button;
}

// The pass, hint and play buttons of the player's turn.
class OutCardNode : public eng::Node {
 public:
  // Null when the layout cannot be loaded.
  static OutCardNode* create(bool leading);
  bool init(bool leading);

  void setOutCardEnabled(bool enabled);
  void setNoOutEnabled(bool enabled);
  void setPromptEnable(bool enabled);

  // Data of the hint message: leading flag + earlier presses x 256, a signed
  // 16-bit value.
  static long hintWord(bool leading, signed char presses);

  void onTouchNoBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchTipBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchOkBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchResetBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  eng::ui::Button* getPassButton() const { return passBtn_; }
  eng::ui::Button* getPlayButton() const { return playBtn_; }
  eng::ui::Button* getHintButton() const { return hintBtn_; }
  signed char getHintPresses() const { return hintPresses_; }

 private:
  signed char leading_ = 0;
  signed char hintPresses_ = 0;
  eng::Node* root_ = nullptr;
  eng::ui::Button* passBtn_ = nullptr;
  eng::ui::Button* playBtn_ = nullptr;
  eng::ui::Button* hintBtn_ = nullptr;
};
