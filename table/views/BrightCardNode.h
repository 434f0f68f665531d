#pragma once
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class Button;
}

// The show-cards button: shows the whole hand for a higher multiple.
class BrightCardNode : public eng::Node {
 public:
  static BrightCardNode* create();
  bool init() override;

  // Fades the button out and in, forever, until the widget goes.
  void beginFlash();
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  eng::ui::Button* getButton() const { return button_; }

 private:
  eng::ui::Button* button_ = nullptr;
};
