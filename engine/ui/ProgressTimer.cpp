/*
 * Keeps a retained reference to one sprite, takes over its content size and stores a clamped
 * percentage; initWithSprite attaches the sprite and the destructor releases it.
 */
#include "engine/ui/ProgressTimer.h"

#include "engine/ui/Percent.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = new ProgressTimer();
  if (!timer->initWithSprite(sprite)) {
    delete timer;
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setSprite(sprite);
  return true;
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
  // Retained before the old one is released, so setting the same sprite again cannot destroy it.
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = clampPercent(percentage);
}

}  // namespace eng
