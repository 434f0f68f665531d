/*
 * Turns raw touches on a node into touch reports and clicks while sharing each touch with a scroll
 * view above. A claimed touch sets tracking_, and its moves go to the nearest scroll view before
 * the widget acts on them. Once an ancestor drags its content, the widget cancels its own press
 * and forwarding_ keeps the view informed until the finger lifts. The listener is attached on
 * entering the scene or enabling touch, and detached on the opposite steps.
 */
#include "engine/ui/Widget.h"

#include "engine/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/ScrollView.h"

namespace eng {
namespace ui {

Widget* Widget::create() { return createWithInit<Widget>(); }

bool Widget::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

Widget::~Widget() {
  unregisterListener();
}

void Widget::onEnter() {
  Node::onEnter();
  if (touchEnabled_) registerListener();
}

void Widget::onExit() {
  // With the listener gone no end or cancel event arrives, so letGoOfTouch has to close the touch
  // by hand. The touch callback is not told.
  unregisterListener();
  letGoOfTouch();
  Node::onExit();
}

void Widget::letGoOfTouch() {
  // The touch in progress will not end here: the scroll view lets go of it too.
  if (tracking_ || forwarding_) {
    if (ScrollView* view = nearestScrollView()) view->childTouchGone(touchId_);
  }
  tracking_ = forwarding_ = false;
  if (highlighted_) setHighlighted(false);
}

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  // Outside a running scene only the flag changes; onEnter registers the listener later.
  if (!isRunning()) return;
  if (enabled) {
    registerListener();
  } else {
    unregisterListener();
    letGoOfTouch();
  }
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  hook_.setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Written directly so that onPressStateChanged runs once for both changes. A touch already in
  // progress then finishes as CANCELED, since onTouchEnded checks enabled_.
  if (!enabled) highlighted_ = false;
  onPressStateChanged();
}

void Widget::setBright(bool bright) {
  bright_ = bright;
  onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  onPressStateChanged();
}

void Widget::adaptSize(const Size& pictureSize) {
  if (adaptToPicture_) setContentSize(pictureSize);
}

// Being in the box is not enough: a part scrolled or clipped away by any ancestor must not react.
bool Widget::isTouchInside(const Vec2& worldPoint) const {
  if (!hitTest(worldPoint)) return false;
  for (const Node* n = getParent(); n; n = n->getParent()) {
    if (auto area = dynamic_cast<const ScrollArea*>(n)) {
      if (!area->isWorldPointInView(worldPoint)) return false;
    } else if (auto panel = dynamic_cast<const Layout*>(n)) {
      if (panel->isClippingEnabled() && !panel->hitTest(worldPoint)) return false;
    }
  }
  return true;
}

bool Widget::interceptedByAncestor() const {
  for (const Node* n = getParent(); n; n = n->getParent()) {
    auto area = dynamic_cast<const ScrollArea*>(n);
    if (area && area->isDraggingContent()) return true;
  }
  return false;
}

ScrollView* Widget::nearestScrollView() const {
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (auto view = dynamic_cast<ScrollView*>(n)) return view;
  }
  return nullptr;
}

// type goes to this widget's callback and phase to the view. A finger lifted outside the box is
// CANCELED here but still ENDED for the view. The view is looked up first because the callback may
// take the widget out of its parent.
void Widget::reportAndHandOver(TouchEventType type, TouchEventType phase, Touch* touch) {
  // The callback may remove this widget or the view; both stay alive until we are done.
  ScrollView* view = nearestScrollView();
  if (view) view->retain();
  retain();
  report(type);
  if (view) {
    view->interceptChildTouch(phase, touch);
    view->release();
  }
  release();
}

// The press was already reported as CANCELED when the drag took over, so true tells the caller to
// report nothing more. The view hears ENDED even if the touch was cancelled.
bool Widget::finishForwarding(Touch* touch) {
  if (!forwarding_) return false;
  forwarding_ = false;
  if (ScrollView* view = nearestScrollView()) view->interceptChildTouch(TouchEventType::ENDED, touch);
  return true;
}

void Widget::report(TouchEventType type) {
  // The callback may remove this widget; keep it alive until we are done.
  retain();
  if (touchCallback_) {
    // Runs a copy, so a callback that replaces the listener does not destroy the function being
    // executed.
    TouchCallback callback = touchCallback_;
    callback(this, type);
  }
  if (type == TouchEventType::ENDED && clickCallback_) {
    ClickCallback callback = clickCallback_;
    callback(this);
  }
  release();
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  forwarding_ = false;
  // One touch at a time: a second finger is refused while the first is tracked.
  if (tracking_ || !touchEnabled_ || !enabled_ || !isVisibleInTree()) return false;
  touchBegan_ = touch->getLocation();
  if (!isTouchInside(touchBegan_)) return false;
  tracking_ = true;
  touchId_ = touch->getId();
  setHighlighted(true);
  if (ScrollView* view = nearestScrollView()) view->interceptChildTouch(TouchEventType::BEGAN, touch);
  // Comes last because the callback may drop the final reference to this widget.
  report(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  ScrollView* view = tracking_ || forwarding_ ? nearestScrollView() : nullptr;
  // The view goes first, so the interceptedByAncestor check below already sees a drag started by
  // this very move.
  if (view) view->interceptChildTouch(TouchEventType::MOVED, touch);
  if (!tracking_) return;
  touchMoved_ = touch->getLocation();
  if (interceptedByAncestor()) {
    // The drag is the scroll view's now; it still hears the rest of the touch.
    tracking_ = false;
    // A plain ScrollArea can also intercept; with no ScrollView above there is nobody to forward
    // to.
    forwarding_ = view != nullptr;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
    return;
  }
  // Sliding out of the box drops the highlight but keeps the touch, so sliding back in restores
  // it.
  setHighlighted(isTouchInside(touchMoved_));
  report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  if (finishForwarding(touch)) return;
  if (!tracking_) return;
  tracking_ = false;
  touchEnded_ = touch->getLocation();
  bool inside = enabled_ && isTouchInside(touchEnded_) && !interceptedByAncestor();
  setHighlighted(false);
  reportAndHandOver(inside ? TouchEventType::ENDED : TouchEventType::CANCELED,
                    TouchEventType::ENDED, touch);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  if (finishForwarding(touch)) return;
  if (!tracking_) return;
  tracking_ = false;
  touchEnded_ = touch->getLocation();
  setHighlighted(false);
  reportAndHandOver(TouchEventType::CANCELED, TouchEventType::CANCELED, touch);
}

void Widget::registerListener() {
  // swallow_ is passed here because setSwallowTouches has no effect on a detached hook.
  hook_.attach(
      this, swallow_, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
      [this](Touch* t, Event* e) { onTouchMoved(t, e); },
      [this](Touch* t, Event* e) { onTouchEnded(t, e); },
      [this](Touch* t, Event* e) { onTouchCancelled(t, e); });
}

void Widget::unregisterListener() { hook_.detach(); }

}  // namespace ui
}  // namespace eng
