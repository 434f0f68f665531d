/*
 * Routes touch and key input to registered listeners. Queued events wait for dispatchQueued, which
 * passes them to dispatchTouch or dispatchKey; these take a snapshot from ordered() and check
 * deliverable() just before each callback. A touch is offered to listeners when it begins, and its
 * later events go only to those that claimed it, as recorded in touches_. Callbacks may add or
 * remove listeners or dispatch again, so removal only empties a slot in listeners_ until the
 * outermost dispatch ends.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Visible nodes of the tree in draw order.
void collectDrawOrder(Node* node, std::vector<Node*>& out) {
  // A hidden node hides its whole subtree. Children must already be sorted by z order, since the
  // first loop stops at the first child that is not negative: children at -1 and 2 give the order
  // -1, parent, 2.
  if (!node->isVisible()) return;
  const auto& kids = node->getChildren();
  size_t i = 0;
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(kids[i], out);
  out.push_back(node);
  for (; i < kids.size(); ++i) collectDrawOrder(kids[i], out);
}

// Holds a listener and its node through a callback that may remove either.
class Hold {
 public:
  // The node is remembered here so that the destructor releases the same one, even if the callback
  // registers the listener again under another node.
  explicit Hold(EventListener* l) : listener_(l), node_(l->getAssociatedNode()) {
    listener_->retain();
    if (node_) node_->retain();
  }
  ~Hold() {
    if (node_) node_->release();
    listener_->release();
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  EventListener* listener_;
  Node* node_;
};

// Keeps every listener of a dispatch alive while callbacks remove listeners.
class HoldAll {
 public:
  explicit HoldAll(std::vector<EventListener*> list) : list_(std::move(list)) {
    for (EventListener* l : list_) l->retain();
  }
  ~HoldAll() {
    for (EventListener* l : list_) l->release();
  }
  HoldAll(const HoldAll&) = delete;
  HoldAll& operator=(const HoldAll&) = delete;
  const std::vector<EventListener*>& list() const { return list_; }

 private:
  std::vector<EventListener*> list_;
};

}  // namespace

// Open touches hold references to their claimers apart from the registration, so both sets have to
// be let go.
EventDispatcher::~EventDispatcher() {
  clearInput();
  removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  if (!node) {
    log("EventDispatcher: null node");
    return;
  }
  add(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  // Scene-graph listeners are stored with priority 0, and ordered() places fixed ones before or
  // after the scene by the sign of their priority.
  if (priority == 0) {
    log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
    return;
  }
  add(listener, nullptr, priority);
}

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
  if (!listener) {
    log("EventDispatcher: null listener");
    return;
  }
  // One slot per listener: a second would unbalance the retain below and the release in
  // unregister.
  if (listener->registered_) {
    log("EventDispatcher: listener already added");
    return;
  }
  listener->retain();
  listener->registered_ = true;
  listener->node_ = node;
  listener->fixedPriority_ = priority;
  listener->order_ = nextOrder_++;
  listeners_.push_back(listener);
}

// Takes the slot by reference and empties it without erasing, so loops over listeners_ stay valid.
// The release comes last because it may destroy the listener.
void EventDispatcher::unregister(EventListener*& slot) {
  EventListener* gone = slot;
  slot = nullptr;
  gone->registered_ = false;
  gone->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->registered_) return;
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  unregister(*it);
  compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
  if (!node) return;
  for (auto& l : listeners_) {
    if (l && l->node_ == node) unregister(l);
  }
  if (recursive)
    for (Node* c : node->getChildren()) removeEventListenersForTarget(c, true);
  compact();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& l : listeners_)
    if (l) unregister(l);
  compact();
}

size_t EventDispatcher::getListenerCount() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                           [](const EventListener* l) { return l != nullptr; }));
}

bool EventDispatcher::hasListener(const EventListener* listener) const {
  return listener && std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

// The empty slots stay while any dispatch is on the call stack; the outermost one removes them as
// it finishes.
void EventDispatcher::compact() {
  if (dispatching_ > 0) return;
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr), listeners_.end());
}

// Asked again before each callback, because an earlier one may have removed or disabled the
// listener or hidden its node. Listeners without a node need only be registered and enabled.
bool EventDispatcher::deliverable(const EventListener* l) const {
  if (!l->registered_ || !l->enabled_) return false;
  if (!l->node_) return true;
  return l->node_->isRunning() && l->node_->isVisibleInTree();
}

// Order of delivery: negative priorities, then scene nodes from the topmost down, then positive
// priorities. Listeners on one node keep the order they were added in. Those whose node was not
// collected, because it is hidden or outside the running scene, are left out.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type) const {
  std::vector<EventListener*> before, graph, after;
  std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
  for (EventListener* l : listeners_) {
    if (!l || l->type_ != type) continue;
    if (l->node_)
      byNode[l->node_].push_back(l);
    else
      (l->fixedPriority_ < 0 ? before : after).push_back(l);
  }
  // Lower priorities come first. Ties go by order_, as std::sort does not keep equal elements in
  // place.
  auto byPriority = [](const EventListener* a, const EventListener* b) {
    return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_ : a->order_ < b->order_;
  };
  std::sort(before.begin(), before.end(), byPriority);
  std::sort(after.begin(), after.end(), byPriority);
  if (!byNode.empty()) {
    Scene* scene = Director::getInstance()->getRunningScene();
    std::vector<Node*> drawOrder;
    if (scene) collectDrawOrder(scene, drawOrder);
    // Reverse draw order, so what is drawn last hears the event first.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
      auto found = byNode.find(*it);
      if (found != byNode.end()) graph.insert(graph.end(), found->second.begin(), found->second.end());
    }
  }
  before.insert(before.end(), graph.begin(), graph.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int touchId, const Vec2& location) {
  if (!enabled_) return;
  ++dispatching_;
  EventTouch event(code);
  if (code == EventTouch::EventCode::BEGAN) {
    // A touch still open under the same id lost its end: its claimers get a cancel.
    auto stale = touches_.find(touchId);
    if (stale != touches_.end())
      dispatchTouch(EventTouch::EventCode::CANCELLED, touchId, stale->second.touch->getLocation());
    auto* touch = new Touch();
    touch->begin(touchId, location);
    touches_[touchId].touch = touch;
    HoldAll candidates(ordered(EventListener::Type::TOUCH_ONE_BY_ONE));
    for (EventListener* l : candidates.list()) {
      if (!deliverable(l)) continue;
      auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
      if (!tl->onTouchBegan) continue;
      Hold hold(tl);
      event.setCurrentTarget(tl->getAssociatedNode());
      // Called through a copy, so the callback may replace or clear the listener's own handler
      // while it runs.
      auto began = tl->onTouchBegan;
      bool claimed = began(touch, &event);
      // Looked up again because the callback may have changed touches_ and made earlier iterators
      // invalid.
      auto found = touches_.find(touchId);
      if (found == touches_.end() || found->second.touch != touch) break;  // ended from inside
      // A listener that removed itself during its began does not become a claimer. The retain is
      // paired with the release in endTouch.
      if (claimed && tl->registered_) {
        tl->retain();
        found->second.claimers.push_back(tl);
        if (tl->isSwallowTouches()) break;
      }
      if (event.isStopped()) break;
    }
    auto found = touches_.find(touchId);
    // With no claimer the touch is dropped at once, and later moves or ends under this id are
    // ignored.
    if (found != touches_.end() && found->second.touch == touch && found->second.claimers.empty()) endTouch(touchId);
  } else {
    auto found = touches_.find(touchId);
    if (found != touches_.end()) {
      Touch* touch = found->second.touch;
      // A callback may end this touch, through clearInput for example, so it is held until the
      // loop is over.
      touch->retain();
      if (code == EventTouch::EventCode::MOVED) touch->moveTo(location);
      else if (location != touch->getLocation()) touch->moveTo(location);
      HoldAll claimers(found->second.claimers);
      EventTouch lost(EventTouch::EventCode::CANCELLED);
      for (EventListener* l : claimers.list()) {
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
        // A claimer hidden, disabled or taken off stage since its began does not
        // hear the end, but is told the touch is gone so it can let go of it.
        const bool live = deliverable(l);
        // A claimer that was removed hears nothing. One that is only hidden or disabled misses
        // moves but stays a claimer: shown again, it gets the next move; still hidden at ENDED, it
        // gets onTouchCancelled with the cancel event.
        if (!live && (code == EventTouch::EventCode::MOVED || !l->registered_)) continue;
        Event& delivered = live ? static_cast<Event&>(event) : lost;
        const auto& cb = !live || code == EventTouch::EventCode::CANCELLED ? tl->onTouchCancelled
                         : code == EventTouch::EventCode::MOVED            ? tl->onTouchMoved
                                                                           : tl->onTouchEnded;
        if (!cb) continue;
        Hold hold(tl);
        delivered.setCurrentTarget(tl->getAssociatedNode());
        auto callback = cb;
        callback(touch, &delivered);
        if (event.isStopped()) break;
      }
      if (code != EventTouch::EventCode::MOVED) {
        // Ends the touch only if the id still belongs to it, as a callback may have closed it or
        // begun a new one.
        auto again = touches_.find(touchId);
        if (again != touches_.end() && again->second.touch == touch) endTouch(touchId);
      }
      touch->release();
    }
  }
  --dispatching_;
  compact();
}

void EventDispatcher::endTouch(int touchId) {
  auto found = touches_.find(touchId);
  if (found == touches_.end()) return;
  // The entry is copied and erased before the releases, so code run by a destructor no longer
  // finds this touch open.
  ActiveTouch active = found->second;
  touches_.erase(found);
  for (EventListener* l : active.claimers) l->release();
  if (active.touch) active.touch->release();
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
  if (!enabled_) return;
  ++dispatching_;
  EventKeyboard event(key, pressed);
  // Keys have no claimers: a press and its release are each offered to the listeners present at
  // that moment.
  HoldAll candidates(ordered(EventListener::Type::KEYBOARD));
  for (EventListener* l : candidates.list()) {
    if (!deliverable(l)) continue;
    auto* kl = static_cast<EventListenerKeyboard*>(l);
    const auto& cb = pressed ? kl->onKeyPressed : kl->onKeyReleased;
    if (!cb) continue;
    Hold hold(kl);
    event.setCurrentTarget(kl->getAssociatedNode());
    auto callback = cb;
    callback(key, &event);
    if (event.isStopped()) break;
  }
  --dispatching_;
  compact();
}

// Queues even while disabled; enabled_ is checked on dispatch, and events that arrive there while
// it is off are lost.
void EventDispatcher::queueTouch(EventTouch::EventCode code, int touchId, const Vec2& location) {
  queue_.push_back(Queued{true, code, touchId, location, EventKeyboard::KeyCode::KEY_NONE, false});
}

void EventDispatcher::queueKey(EventKeyboard::KeyCode key, bool pressed) {
  queue_.push_back(Queued{false, EventTouch::EventCode::BEGAN, 0, Vec2(), key, pressed});
}

void EventDispatcher::dispatchQueued() {
  // Events queued by a handler wait for the next frame.
  std::vector<Queued> batch;
  batch.swap(queue_);
  for (const Queued& q : batch) {
    if (q.isTouch)
      dispatchTouch(q.code, q.touchId, q.location);
    else
      dispatchKey(q.key, q.pressed);
  }
}

// Drops queued events and open touches without calling any callback, so claimers get no cancel.
void EventDispatcher::clearInput() {
  queue_.clear();
  while (!touches_.empty()) endTouch(touches_.begin()->first);
}

}  // namespace eng
