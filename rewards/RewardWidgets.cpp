/*
 * Implements the decoration and number parsing shared by the reward screens: two helpers attach
 * endless animations to a node, and the third picks one number out of a comma-separated text.
 */
#include "rewards/RewardWidgets.h"

#include <cstdlib>
#include <vector>

#include "app/ui/DialogLoader.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/UserData.h"
#include "app/state/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "net/SocketSend.h"

namespace {
constexpr float kWobbleDegrees = 10.f;
constexpr float kWobbleStep = 0.05f;
constexpr float kWobbleRest = 0.5f;
}  // namespace

void placeButtonGlow(eng::Node* button) {
  setSkeletonImage(button, eng::Vec2(120, 50), "common/btnGuang/", "btnGuang", -1, "newAnimation", 0.9f, 1.f);
}

void runBoxWobble(eng::Node* box) {
  if (box == nullptr) return;
  // The turns of 10, -20 and 10 degrees add up to zero, so the box ends each round where it began
  // and does not drift. The middle turn is twice as long because it covers twice the angle; a
  // round with its rest lasts 0.7 seconds.
  box->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::RotateBy::create(kWobbleStep, kWobbleDegrees), eng::RotateBy::create(2 * kWobbleStep, -2 * kWobbleDegrees),
      eng::RotateBy::create(kWobbleStep, kWobbleDegrees), eng::DelayTime::create(kWobbleRest), nullptr)));
}

bool awardNumber(const std::string& text, size_t n, int& out) {
  std::vector<std::string> parts;
  split_string(text, ",", parts);
  out = 0;
  if (n >= parts.size()) return false;
  out = std::atoi(parts[n].c_str());
  return true;
}
