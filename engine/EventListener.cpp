/*
 * Builds touch and keyboard listeners already autoreleased, so one outlives the pool only if a
 * dispatcher or caller retains it.
 */
#include "engine/EventListener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  auto* l = new EventListenerTouchOneByOne();
  l->autorelease();
  return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
  auto* l = new EventListenerKeyboard();
  l->autorelease();
  return l;
}

}  // namespace eng
