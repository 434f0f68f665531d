/*
 * Runs a turn countdown from a one-second timer that init starts. Each tick shows the current
 * number, counts down, and posts a message built from the values before the count changed. The
 * tick that finds zero removes the node, so a clock made with 15 seconds ticks 16 times.
 */
#include "table/views/ClockNode.h"

#include <cstdint>

#include "app/frame/SceneManagerNode.h"
#include "app/state/AppGlobals.h"
#include "app/state/PropHelpers.h"
#include "app/state/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "net/link/SceneMessages.h"
#include "table/views/ViewEvents.h"

namespace {
constexpr const char* kTickKey = "clockTick";
constexpr float kTickSeconds = 1.f;
constexpr const char* kClockPicture = "gameScene/clock.png";
constexpr const char* kDigits = "gameScene/number_6.png";
constexpr float kDigitWidth = 25.f;
constexpr float kDigitHeight = 45.f;
constexpr float kLabelScale = 0.75f;
constexpr int kLabelZ = 11;
constexpr signed char kShakeFrom = 2;  // seconds left after the tick that posts 3
constexpr float kShakeOffset = 10.f;
constexpr float kShakeRest = 0.5f;
}  // namespace

ClockNode* ClockNode::create(SeatType seat, signed char seconds, signed char clockType) {
  auto* clock = new ClockNode(seat, seconds, clockType);
  if (!clock->init()) {
    delete clock;
    return nullptr;
  }
  clock->autorelease();
  return clock;
}

ClockNode::ClockNode(SeatType seat, signed char seconds, signed char clockType)
    : seat_(seat), seconds_(seconds), clockType_(clockType) {}

bool ClockNode::init() {
  if (!Node::init()) return false;
  schedule([this](float dt) { updateTime(dt); }, kTickSeconds, kTickKey);
  picture_ = eng::ui::ImageView::create(kClockPicture);
  addChild(picture_);
  applySkin();
  label_ = eng::ui::TextAtlas::create(to_string_platform(static_cast<int>(seconds_)), kDigits, kDigitWidth,
                                      kDigitHeight, "0");
  label_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  label_->setScale(kLabelScale);
  addChild(label_, kLabelZ);
  return true;
}

void ClockNode::onEnter() {
  Node::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void* sender) { updateSkin(sender); }, kEventFreshSkin);
}

void ClockNode::onExit() {
  // The observer captures this, so it has to go before the node leaves the scene; onEnter
  // registers it again.
  eng::NotificationCenter::getInstance().removeObserver(this, kEventFreshSkin);
  Node::onExit();
}

long ClockNode::tickData(signed char clockType, SeatType seat, signed char seconds) {
  // Type 3, seat 1 and 15 seconds pack to 3 + 256 + 983040 = 983299.
  const int32_t packed = static_cast<int32_t>(clockType) + static_cast<int32_t>(static_cast<signed char>(seat)) * 256 +
                         static_cast<int32_t>(seconds) * 65536;
  return static_cast<long>(packed);
}

void ClockNode::updateTime(float /*elapsed*/) {
  const signed char shown = seconds_;
  label_->setString(to_string_platform(static_cast<int>(shown)));
  // Packed before clearClock, which may free this node; the post below then uses nothing but the
  // local value.
  const long data = tickData(clockType_, seat_, shown);
  if (shown <= 0) {
    clearClock();
  } else {
    --seconds_;
    // Equality makes this start once, on the step from 3 to 2. A clock created with 2 seconds or
    // fewer does not shake.
    if (seconds_ == kShakeFrom) startShake();
  }
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgClockTick, data);
}

void ClockNode::clearClock() {
  unschedule(kTickKey);
  stopAllActions();
  removeFromParentAndCleanup(true);
}

void ClockNode::updateSkin(void* /*sender*/) { applySkin(); }

void ClockNode::applySkin() {
  // The seat indexes g_selectClock, so one outside the table keeps the default picture.
  if (seat_ < 0 || seat_ >= kSeatSlots) return;
  const int skin = g_selectClock[seat_];
  if (skin != kDefaultClock) setPropIcon(picture_, skin, 1, 2);
}

void ClockNode::startShake() {
  const eng::Vec2 p = getPosition();
  const eng::Vec2 left(p.x - kShakeOffset, p.y);
  const eng::Vec2 right(p.x + kShakeOffset, p.y);
  // One round takes 0.5 seconds of movement and 0.5 of rest, so it repeats once a second. The
  // targets are absolute and each round ends at the position read above.
  runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveTo::create(0.05f, left), eng::MoveTo::create(0.1f, right), eng::MoveTo::create(0.1f, left),
      eng::MoveTo::create(0.1f, right), eng::MoveTo::create(0.1f, left), eng::MoveTo::create(0.05f, p),
      eng::DelayTime::create(kShakeRest), nullptr)));
}

void ClockNode::keepSlideTarget(const eng::Vec2& target) {
  slideTarget_ = target;
  hasSlideTarget_ = true;
}
