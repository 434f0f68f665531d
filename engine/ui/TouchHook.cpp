/*
 * Ties four touch callbacks to a single listener and silences them once that listener is
 * unregistered. attach wraps each callback in a registration check, and detach undoes it, after
 * which attach works again.
 */
#include "engine/ui/TouchHook.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"

namespace eng {

void TouchHook::attach(Node* node, bool swallow, Began began, Other moved, Other ended,
                       Other cancelled) {
  // A second attach is ignored, new callbacks included, until detach has run.
  if (listener_) return;
  EventListenerTouchOneByOne* l = EventListenerTouchOneByOne::create();
  l->retain();
  l->setSwallowTouches(swallow);
  // The lambdas hold the listener as a plain pointer; since it owns them, a retaining capture
  // would keep it alive forever.
  l->onTouchBegan = [l, began](Touch* t, Event* e) { return l->isRegistered() && began(t, e); };
  auto guard = [l](Other f) {
    return [l, f](Touch* t, Event* e) {
      if (l->isRegistered()) f(t, e);
    };
  };
  l->onTouchMoved = guard(std::move(moved));
  l->onTouchEnded = guard(std::move(ended));
  l->onTouchCancelled = guard(std::move(cancelled));
  listener_ = l;
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
}

void TouchHook::detach() {
  if (!listener_) return;
  EventListenerTouchOneByOne* l = listener_;
  // Cleared before the removal, so a nested detach returns early instead of releasing twice.
  listener_ = nullptr;
  Director::getInstance()->getEventDispatcher()->removeEventListener(l);
  l->release();
}

void TouchHook::setSwallowTouches(bool swallow) {
  if (listener_) listener_->setSwallowTouches(swallow);
}

}  // namespace eng
