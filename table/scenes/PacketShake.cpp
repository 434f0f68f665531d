/*
 * Shakes a button sideways around the place where it stands when the shake starts.
 */
#include "table/scenes/PacketShake.h"

#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/Node.h"

namespace {

constexpr float kStep = 10.f;
// Half of kLong because these moves cover half the distance, which keeps the speed even.
constexpr float kShort = 0.05f;
constexpr float kLong = 0.1f;
constexpr float kRest = 0.5f;

}  // namespace

void shakePacketButton(eng::Node* button) {
  if (button == nullptr || button->getNumberOfRunningActions() > 0) return;
  // Every move targets an absolute position, so repeated cycles cannot make the button drift.
  const eng::Vec2 at = button->getPosition();
  const eng::Vec2 left(at.x - kStep, at.y);
  const eng::Vec2 right(at.x + kStep, at.y);
  button->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveTo::create(kShort, left), eng::MoveTo::create(kLong, right), eng::MoveTo::create(kLong, left),
      eng::MoveTo::create(kLong, right), eng::MoveTo::create(kLong, left), eng::MoveTo::create(kShort, at),
      eng::DelayTime::create(kRest))));
}
