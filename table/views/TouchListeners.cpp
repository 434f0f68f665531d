/*
 * Registers and removes touch listeners through the director's dispatcher, which orders them by
 * their node's place in the scene graph.
 */
#include "table/views/TouchListeners.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"

eng::EventListenerTouchOneByOne* addSwallowingTouchListener(eng::Node* node,
                                                            std::function<bool(eng::Touch*, eng::Event*)> began) {
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = std::move(began);
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
  return listener;
}

void removeTouchListener(eng::EventListenerTouchOneByOne*& listener) {
  if (listener == nullptr) return;
  eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
  // The reference clears the caller's own pointer, so a second call returns early.
  listener = nullptr;
}
