#pragma once
#include <cstdint>

#include "engine/Node.h"
#include "net/proto/UserInfo.h"

namespace eng {
class Action;
class Sprite;
namespace ui {
class ImageView;
}
}  // namespace eng

// Bits of a head's status.
namespace HeaderStatus {
enum : int { Farmer = 1, Lord = 2, Boy = 4, HeadPicture = 8, Trustee = 32 };
}

// Tag of a head's character node (the animated landlord or farmer).
constexpr int kCharacterNodeTag = 100241;

// One player's head: the avatar or auto-play picture, or once the roles are
// known the animated character, with the equipped head frame. A touch turns
// it between the character and the picture side.
class HeadNode : public eng::Node {
 public:
  static HeadNode* create(SeatType seat);
  HeadNode(SeatType seat, signed char playerCount);
  ~HeadNode() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;

  // 0 clears every bit, anything else ORs the bits in; then redraws.
  void setStatus(int bits);
  // Redraws; when the bit is set clears it and redraws again.
  void resetStatus(int bit);
  bool isStatus(int bits) const { return (status_ & bits) != 0; }
  int getStatus() const { return status_; }

  // Turns the head over (or back to the character side); false while it turns
  // or when there is nothing to turn back.
  bool turn(bool backToNormal);
  bool isTurning() const { return turning_; }
  void playMoeAnimate();
  void playBlackAnimate(bool atOnce);
  void updateHead();
  void updateSkin(void* sender);

  void cbTriggerMoeAnimate(float elapsed);
  void resetTriggerMoeTime();

  void setHeadIndex(int index) { headIndex_ = index; }
  int getHeadIndex() const { return headIndex_; }
  SeatType getSeat() const { return seat_; }
  signed char getPlayerCount() const { return playerCount_; }
  int8_t getIdleCountdown() const { return idleCountdown_; }
  eng::Sprite* getPicture() const { return picture_; }
  eng::ui::ImageView* getBackground() const { return background_; }
  // The character node, made empty on first need.
  eng::Node* characterNode();
  // The character chosen by the role and sex bits.
  const char* characterName() const;

 private:
  void applyFrame();
  bool canAnimate() const;
  void playCharacter(const char* animation, int times);
  void toggleHeadPicture();

  int status_ = 0;
  bool turning_ = false;
  SeatType seat_;
  signed char playerCount_;
  int headIndex_ = -1;
  int8_t idleCountdown_ = 0;
  eng::Sprite* picture_ = nullptr;
  eng::ui::ImageView* background_ = nullptr;
  static constexpr int kIdleAnimations = 2;
  eng::Action* idlePlays_[kIdleAnimations] = {};  // retained
};
