/*
 * Implements the scene tree: ownership and order of children, transforms, inherited opacity and
 * colour, enter and exit, drawing, and the link to timers and actions. A parent holds one
 * reference to each child, while parent_ is a plain back pointer. Changes to the tree pass through
 * insertChild and detachChild, which keep children_ sorted and the life-cycle calls in order. The
 * running_ flag ties the parts together: it decides whether an added child is entered at once and
 * is passed on, negated, with new timers and actions, which onEnter resumes and onExit pauses.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Shared by all nodes and raised before use, so the first number given out is 1 and 0 means never
// inserted.
unsigned long long g_arrival = 0;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actions() { return Director::getInstance()->getActionManager(); }

// Scales 0-255 values as fractions, rounding down: 128 with 128 gives 64, and 255 leaves the other
// value unchanged. The product is computed as int, so it does not overflow.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

}  // namespace

Node::Node() = default;

Node* Node::create() { return createWithInit<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
  for (Node* child : children_) {
    // A child retained elsewhere outlives this node, so its back pointer is cleared before the
    // reference is dropped.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  if (userObject_) userObject_->release();
  Director* director = Director::getInstance();
  // Timers, actions and listeners are registered under this address and must be gone before the
  // memory is.
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getActionManager()->removeAllActionsFromTarget(this);
  director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// ---- children ----

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    log("Node::addChild: null child");
    return;
  }
  if (child->parent_) {
    log("Node::addChild: child already has a parent");
    return;
  }
  // Starts at this node itself, so it refuses both a node added to itself and an ancestor added
  // below its descendant. Such a loop would make the walks up parent_ endless.
  for (const Node* n = this; n; n = n->parent_)
    if (n == child) {
      log("Node::addChild: a node cannot be added under itself");
      return;
    }
  // The reference that belongs to children_; detachChild or the destructor gives it back.
  child->retain();
  child->parent_ = this;
  insertChild(child, localZOrder);
  if (cascadeOpacity_) child->updateDisplayedOpacity(displayedOpacity_);
  if (cascadeColor_) child->updateDisplayedColor(displayedColor_);
  // Comes last, so that the child's onEnter already finds its parent, its place in the order and
  // its inherited colour and opacity.
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // Set before the child is added, so its onEnter can already read the tag.
  if (child) child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
  child->localZOrder_ = z;
  child->orderOfArrival_ = ++g_arrival;
  // upper_bound finds the place after all children of equal z, so later arrivals draw on top.
  // Adding z 0 to -1, 0, 0, 2 puts it at index 3. This relies on children_ being sorted, so z must
  // not be changed in place while the node has a parent.
  auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                              [](int value, const Node* n) { return value < n->localZOrder_; });
  children_.insert(pos, child);
}

Node* Node::getChildByTag(int tag) const {
  for (Node* c : children_)
    if (c->tag_ == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::detachChild(size_t index, bool cleanup) {
  Node* child = children_[index];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  // The child has left the list but still has its parent_ during onExit and cleanup, so those
  // callbacks can reach the parent, and an attempt to add the child elsewhere is refused until
  // parent_ is cleared.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // Alive until the end of the frame: it may be removing itself from its own callback.
  child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // A node that is not a direct child never gets here, so removing it is a harmless no-op.
  detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

// The lookups may find a child kept deeper: it leaves the parent that holds it.
void Node::removeChildByTag(int tag, bool cleanup) {
  Node* child = getChildByTag(tag);
  if (child) child->removeFromParentAndCleanup(cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
  Node* child = getChildByName(name);
  if (child) child->removeFromParentAndCleanup(cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// Takes the last child each time, which shifts no others, and checks the list afresh, so children
// added by an exit callback are removed too.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  // Only the pointer moves within the list; the parent's reference is kept, so no retain or
  // release is needed. The child counts as newly arrived and goes after others of the same z.
  children_.erase(it);
  insertChild(child, localZOrder);
}

void Node::setLocalZOrder(int z) {
  if (parent_)
    parent_->reorderChild(this, z);
  else
    localZOrder_ = z;
}

// ---- geometry ----

void Node::setPosition(const Vec2& position) { position_ = position; }

void Node::setNormalizedPosition(const Vec2& p) {
  // Worked out once from the parent's present size, or the window's without a parent: (0.5, 0.25)
  // in 800 x 600 gives (400, 150). A later resize or change of parent does not move the node.
  Size s = parent_ ? parent_->contentSize_ : Director::getInstance()->getWinSize();
  setPosition(Vec2(p.x * s.width, p.y * s.height));
}

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setScale(float scale) {
  // Goes through the virtual per-axis setters, so a subclass that overrides those sees this call
  // as well.
  setScaleX(scale);
  setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY) {
  setScaleX(scaleX);
  setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

AffineTransform Node::getNodeToParentTransform() const {
  const float rad = rotation_ * kPi / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  AffineTransform t;
  // Clockwise rotation with y up, after scaling.
  t.a = cs * scaleX_;
  // The minus sign makes the turn clockwise: at 90 degrees the x axis (1, 0) maps to (0, -1),
  // which is down.
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  const Vec2 ap = getAnchorPointInPoints();
  // The anchor point maps onto the position (or onto position + anchor when ignored).
  Vec2 target = ignoreAnchorForPosition_ ? position_ + ap : position_;
  // Chooses the translation that puts the scaled and rotated anchor on target. For a 100 x 50 node
  // with a middle anchor at (200, 100), unscaled and unrotated, the origin lands at (150, 75), or
  // at (200, 100) when the anchor is ignored.
  t.tx = target.x - (t.a * ap.x + t.c * ap.y);
  t.ty = target.y - (t.b * ap.x + t.d * ap.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor is put on the left of what has been gathered so far, from the parent up to the
  // root. The matrix is rebuilt on every call, so its cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  // Moves the origin from the bottom-left corner to the anchor point; convertToWorldSpaceAR adds
  // the same offset before converting.
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

bool Node::hitTest(const Vec2& worldPoint) const {
  // Tests in the node's own space, so rotation and scale of the whole chain count. Visibility is
  // not considered.
  return Rect(Vec2::ZERO, contentSize_).containsPoint(convertToNodeSpace(worldPoint));
}

// ---- opacity and colour ----

void Node::setOpacity(uint8_t opacity) {
  realOpacity_ = opacity;
  // A parent that does not cascade counts as 255, which leaves this node's own opacity unchanged.
  uint8_t parentOpacity = (parent_ && parent_->cascadeOpacity_) ? parent_->displayedOpacity_ : 255;
  updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  displayedOpacity_ = multiply(realOpacity_, parentOpacity);
  // Recursion stops at a node that does not cascade, so its descendants are not touched.
  if (cascadeOpacity_) cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
  for (Node* c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadeOpacity_ = enabled;
  if (enabled) {
    cascadeOpacityToChildren();
  } else {
    // Passing 255 takes this node's share out again, and the children fall back to their own
    // opacity.
    for (Node* c : children_) c->updateDisplayedOpacity(255);
  }
}

void Node::setColor(const Color3B& color) {
  realColor_ = color;
  Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
  updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parent) {
  // Each channel is multiplied on its own, so a white parent changes nothing and a black one makes
  // the child black.
  displayedColor_ = Color3B(multiply(realColor_.r, parent.r), multiply(realColor_.g, parent.g),
                            multiply(realColor_.b, parent.b));
  if (cascadeColor_) cascadeColorToChildren();
}

void Node::cascadeColorToChildren() {
  for (Node* c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
  cascadeColor_ = enabled;
  if (enabled) {
    cascadeColorToChildren();
  } else {
    for (Node* c : children_) c->updateDisplayedColor(Color3B::WHITE);
  }
}

void Node::setUserObject(Ref* object) {
  // The new object is retained before the old one is released; otherwise setting the same object
  // again could destroy it when this was its last reference.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

// ---- life cycle ----

namespace {

// Calls visit on each of the node's children as they are now, each kept
// alive through the pass: a callback may add or remove siblings. The copies
// of every level nested share one list that keeps its room.
template <typename Visit>
void forEachChildKept(const std::vector<Node*>& children, Visit visit) {
  if (children.empty()) return;
  static thread_local std::vector<Node*> kept;
  // Positions are used instead of iterators because a nested call appends to the same list and may
  // move its storage.
  const size_t from = kept.size();
  kept.insert(kept.end(), children.begin(), children.end());
  const size_t to = kept.size();
  // All are retained before the first visit, since visiting one child may remove another that
  // comes later.
  for (size_t i = from; i < to; ++i) kept[i]->retain();
  for (size_t i = from; i < to; ++i) visit(kept[i]);
  for (size_t i = from; i < to; ++i) kept[i]->release();
  // Drops only this level's entries, so the outer level finds its own range unchanged.
  kept.resize(from);
}

}  // namespace

void Node::onEnter() {
  running_ = true;
  resume();
  forEachChildKept(children_, [this](Node* c) {
    // Checked again for each child, because an earlier callback may have taken this node off
    // stage, moved the child away, or added it in a way that already entered it.
    if (running_ && c->parent_ == this && !c->running_) c->onEnter();
  });
}

void Node::onExit() {
  pause();
  // Cleared before the children exit, so a child added by one of their callbacks is not entered.
  running_ = false;
  forEachChildKept(children_, [this](Node* c) {
    if (c->parent_ == this && c->running_) c->onExit();
  });
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  // Does not look at running_, so a subtree that never entered is cleaned as well.
  forEachChildKept(children_, [](Node* c) { c->cleanup(); });
}

void Node::pause() {
  scheduler()->pauseTarget(this);
  actions()->pauseTarget(this);
}

void Node::resume() {
  scheduler()->resumeTarget(this);
  actions()->resumeTarget(this);
}

void Node::visit() {
  if (!visible_) return;
  // Holds this node through the pass, since drawing code may drop the last other reference to it.
  retain();
  size_t i = 0;
  // children_ is sorted by z, so the negative ones come first and i stops where the second loop
  // goes on. The size is read again at each turn because a visit may change the list.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    Node* c = children_[i];
    c->retain();
    c->visit();
    c->release();
  }
  draw();
  for (; i < children_.size(); ++i) {
    Node* c = children_[i];
    c->retain();
    c->visit();
    c->release();
  }
  release();
}

// ---- timers ----

void Node::schedule(TimerCallback callback, const std::string& key) { schedule(std::move(callback), 0.f, key); }

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
  // !running_ tells the scheduler that the node has not entered yet; resume() in onEnter covers
  // timers set before that.
  scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  // A repeat count of 0 means one call, since a timer fires repeat + 1 times.
  schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::scheduleUpdate() {
  // The lambda holds a plain this without a reference, so the destructor has to unschedule it.
  scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // As with timers, an action given to a node that is not running waits for onEnter to resume it.
  actions()->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actions()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions()->removeAction(action); }
void Node::stopActionByTag(int tag) { actions()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions()->getNumberOfRunningActionsInTarget(this); }

}  // namespace eng
