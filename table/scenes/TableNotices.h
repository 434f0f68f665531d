#pragma once
#include "app/ui/DialogRoot.h"

// The small notices shown around a game. Each binds "closeBtn" to close and
// reports the player's choice through notifications; their action buttons
// act on touch end, after the click sound.

// Five wins today earn a packet, claimed by watching an advertisement.
class PacketNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 58;
  static constexpr int kWinsNeeded = 5;

  static PacketNode* create();
  void initViews();
  // Titles, the advertisement button and the wins still needed.
  void updateUI(void* object);
  // The advertisement button; the dialog stays open.
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onEnter() override;
  void onExit() override;

 private:
  eng::Node* layout_ = nullptr;
};

// The subsidy just granted, with a way to a cheaper room or to the shop.
class BankruptHelpNode : public DialogRoot {
 public:
  static constexpr int kDialogId = 6;

  static BankruptHelpNode* create();
  void initViews();
  // Shows the times and beans; OK goes to roomId when it is above 0.
  void setBankruptData(int times, int beans, int roomId);
  void onTouchVipBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  void onTouchOkBtn(eng::Ref* sender, eng::ui::TouchEventType type);
  int getRoomId() const { return roomId_; }

 private:
  eng::Node* layout_ = nullptr;
  int roomId_ = 0;
};

// The beans exceed the room's window.
class BeanTooMuchLayer : public DialogRoot {
 public:
  static constexpr int kDialogId = 8;

  static BeanTooMuchLayer* create();
  void setData(int roomId, bool changeRoom);
  void initViews();
  void onTouchOkBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  int roomId_ = 0;
  bool changeRoom_ = false;
};

// After a won game the beans fit a higher room.
class BeanTooMuchLayer_1 : public DialogRoot {
 public:
  static constexpr int kDialogId = 9;

  static BeanTooMuchLayer_1* create();
  void setRoomId(int roomId) { roomId_ = roomId; }
  int getRoomId() const { return roomId_; }
  void initViews();
  void onTouchBtn(eng::Ref* sender, eng::ui::TouchEventType type);

 private:
  int roomId_ = 0;
};
