#pragma once
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "net/proto/UserInfo.h"

namespace eng::ui {
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// The kind of a turn clock, carried in its tick message.
namespace ClockType {
enum : signed char { CallLord = 1, RobLord = 2, OutCard = 3, NoBig = 4 };
}

// The countdown beside the seat whose turn it is. Once a second it posts
// kSceneMsgClockTick with tickData(type, seat, seconds before the tick); the
// tick that finds no second left removes the clock. It shakes from the tick
// that posts 3 on.
class ClockNode : public eng::Node {
 public:
  static ClockNode* create(SeatType seat, signed char seconds, signed char clockType);
  ClockNode(SeatType seat, signed char seconds, signed char clockType);

  bool init() override;
  void onEnter() override;
  void onExit() override;

  void updateTime(float elapsed);
  void clearClock();
  void updateSkin(void* sender);

  // Type in bits 0-7, seat in 8-15, seconds in 16-23, each a signed byte.
  static long tickData(signed char clockType, SeatType seat, signed char seconds);

  signed char getSeconds() const { return seconds_; }
  signed char getClockType() const { return clockType_; }
  SeatType getSeat() const { return seat_; }
  eng::ui::ImageView* getPicture() const { return picture_; }
  eng::ui::TextAtlas* getLabel() const { return label_; }

  // Where the clock is sliding to, kept for the clock that replaces it.
  void keepSlideTarget(const eng::Vec2& target);
  bool hasSlideTarget() const { return hasSlideTarget_; }
  const eng::Vec2& getSlideTarget() const { return slideTarget_; }

 private:
  void applySkin();
  void startShake();

  SeatType seat_;
  signed char seconds_;
  signed char clockType_;
  eng::ui::ImageView* picture_ = nullptr;
  eng::ui::TextAtlas* label_ = nullptr;
  bool hasSlideTarget_ = false;
  eng::Vec2 slideTarget_;
};
