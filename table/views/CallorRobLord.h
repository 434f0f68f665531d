#pragma once
#include "app/state/AdKinds.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace eng::ui {
class Button;
class TextAtlas;
}  // namespace eng::ui

// The call-landlord or rob-landlord buttons, with the see-the-bottom-cards
// button beside them.
class CallorRobLord : public eng::Node {
 public:
  // Null when the layout cannot be loaded.
  static CallorRobLord* create(bool call);
  bool init(bool call);

  void updatePropNum();
  void updateIsSeeCard() { seen_ = 1; }

  void onTouchOkBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchCancleBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchSeeCardBtn(eng::Ref* sender, eng::ui::TouchEventType type);

  bool isCallMode() const { return mode_ == 1; }
  eng::ui::TextAtlas* getCountLabel() const { return countLabel_; }

 private:
  signed char mode_ = 1;
  signed char seen_ = 0;
  eng::Node* root_ = nullptr;
  eng::ui::TextAtlas* countLabel_ = nullptr;
};
