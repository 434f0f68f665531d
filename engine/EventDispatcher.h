#pragma once
#include <map>
#include <vector>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Geometry.h"

namespace eng {

class Node;
class Touch;

// Delivers touches and keys to listeners. Scene-graph listeners go front-most
// first (the reverse of draw order in the running scene); a listener whose node
// is not running or is hidden (itself or through an ancestor) is skipped.
// Fixed-priority listeners with a negative priority come before them, the
// others after, lowest first.
class EventDispatcher {
 public:
  ~EventDispatcher();
  // Both retain the listener until it is removed.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node, bool recursive = false);
  void removeAllEventListeners();
  size_t getListenerCount() const;
  bool hasListener(const EventListener* listener) const;
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Immediate delivery. Locations are in design units.
  void dispatchTouch(EventTouch::EventCode code, int touchId, const Vec2& location);
  void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
  // Queued delivery: the director dispatches the queue at the start of a frame.
  void queueTouch(EventTouch::EventCode code, int touchId, const Vec2& location);
  void queueKey(EventKeyboard::KeyCode key, bool pressed);
  void dispatchQueued();
  size_t getQueuedCount() const { return queue_.size(); }
  // Drops the queue and every touch in progress.
  void clearInput();

 private:
  struct Queued {
    bool isTouch;
    EventTouch::EventCode code;
    int touchId;
    Vec2 location;
    EventKeyboard::KeyCode key;
    bool pressed;
  };
  struct ActiveTouch {
    Touch* touch;
    std::vector<EventListener*> claimers;  // retained
  };
  void add(EventListener* listener, Node* node, int priority);
  void unregister(EventListener*& slot);
  std::vector<EventListener*> ordered(EventListener::Type type) const;
  bool deliverable(const EventListener* listener) const;
  void endTouch(int touchId);
  void compact();

  std::vector<EventListener*> listeners_;  // retained, in registration order
  std::map<int, ActiveTouch> touches_;
  std::vector<Queued> queue_;
  unsigned long long nextOrder_ = 1;
  int dispatching_ = 0;
  bool enabled_ = true;
};

}  // namespace eng
