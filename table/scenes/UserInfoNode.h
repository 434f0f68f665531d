#pragma once
#include "app/ui/DialogRoot.h"

// Another player's profile (the player's own too), opened from a head, with
// the thirteen interactive props that can be thrown at that player. A prop
// is not sent from here: "event_send_animation" carries the seat and the
// prop to the table.
class UserInfoNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 57;
  static constexpr int kPropCells = 13;

  static UserInfoNode* create();
  // False (nothing shown) for a seat outside the table's four.
  bool initViews(int seat);
  void onTouchBtn(eng::Ref* cell, eng::ui::TouchEventType type);
  void closeDialog(eng::Ref* sender, eng::ui::TouchEventType type) override;

  int getSeat() const { return seat_; }
  // The object of "event_send_animation" for a prop cell thrown at a seat.
  static int packEmotion(int seat, int cell);

 private:
  eng::Node* layout_ = nullptr;
  int seat_ = 0;
};
