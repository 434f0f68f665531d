#pragma once
#include <functional>

namespace eng {

class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// One one-by-one touch listener attached to a node with scene-graph priority.
// A detached listener that a touch in progress still holds does nothing.
class TouchHook {
 public:
  using Began = std::function<bool(Touch*, Event*)>;
  using Other = std::function<void(Touch*, Event*)>;

  TouchHook() = default;
  TouchHook(const TouchHook&) = delete;
  TouchHook& operator=(const TouchHook&) = delete;
  ~TouchHook() { detach(); }

  void attach(Node* node, bool swallow, Began began, Other moved, Other ended, Other cancelled);
  void detach();
  bool isAttached() const { return listener_ != nullptr; }
  void setSwallowTouches(bool swallow);

 private:
  EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace eng
