/*
 * Scrolls a child panel, inner_, by changing its position inside the view. init creates that
 * panel; apart from setContentSize, the methods that use it do so unchecked, so init must succeed
 * first. Jumps set a position at once, timed scrolls run a scheduled step, and drags add finger
 * movement. Touches arrive at the view itself or from widgets through interceptChildTouch, and
 * both feed the same tracking state, which holds one finger id at a time.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Touch.h"

namespace eng {
namespace ui {

namespace {
const char* const kAutoScrollKey = "ui.ScrollView.autoScroll";

// Fast start, slow end: t of 0.5 gives 1 - 0.5 * 0.5 = 0.75.
float easeOut(float t) { return 1.f - (1.f - t) * (1.f - t); }
}  // namespace

ScrollView* ScrollView::create() { return createWithInit<ScrollView>(); }

bool ScrollView::init() {
  if (!Layout::init()) return false;
  inner_ = Layout::create();
  if (!inner_) return false;
  // Calls Node's version because this class's addChild forwards to inner_ and would add the panel
  // to itself.
  Node::addChild(inner_, 0);
  setTouchEnabled(true);
  return true;
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }
const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::setInnerContainerSize(const Size& size) {
  const Size& view = getContentSize();
  Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
  // Keep the top edge where it was (the content hangs from the top).
  float oldTop = inner_->getPositionY() + inner_->getContentSize().height;
  // With a view 100 high and a panel 300 high at y -200, the top is at 100; growing the panel to
  // 500 puts y at -400 and the top stays at 100.
  inner_->setContentSize(fitted);
  inner_->setPosition(clamp(Vec2(inner_->getPositionX(), oldTop - fitted.height)));
}

void ScrollView::setContentSize(const Size& size) {
  Layout::setContentSize(size);
  if (!inner_) return;
  // Refits the panel to the new view; the next step then places it at the top left, so a resize
  // drops the scroll position.
  setInnerContainerSize(inner_->getContentSize());
  inner_->setPosition(clamp(Vec2(0.f, size.height - inner_->getContentSize().height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) { inner_->setPosition(position); }

Vec2 ScrollView::clamp(const Vec2& p) const {
  const Size& view = getContentSize();
  const Size& in = inner_->getContentSize();
  // A view 100 wide over a panel 300 wide allows x from -200 to 0; equal sizes leave only 0.
  float minX = std::min(0.f, view.width - in.width);
  float minY = std::min(0.f, view.height - in.height);
  return Vec2(std::min(0.f, std::max(minX, p.x)), std::min(0.f, std::max(minY, p.y)));
}

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int z) { inner_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { inner_->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) {
  inner_->addChild(child, z, name);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
  inner_->removeAllChildrenWithCleanup(cleanup);
}

Node* ScrollView::getChildByName(const std::string& name) const {
  Node* found = inner_->getChildByName(name);
  return found ? found : Node::getChildByName(name);
}

Node* ScrollView::getChildByTag(int tag) const {
  Node* found = inner_->getChildByTag(tag);
  return found ? found : Node::getChildByTag(tag);
}

Vec2 ScrollView::percentTarget(float px, float py) const {
  const Size& view = getContentSize();
  const Size& in = inner_->getContentSize();
  float minX = std::min(0.f, view.width - in.width);
  float minY = std::min(0.f, view.height - in.height);
  px = std::max(0.f, std::min(100.f, px));
  py = std::max(0.f, std::min(100.f, py));
  // The axes run opposite ways: x goes from 0 to minX, y from minY (top) to 0 (bottom). With minY
  // at -200, 25 percent gives -200 + 50 = -150.
  return Vec2(minX * px / 100.f, minY + (-minY) * py / 100.f);
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0.f); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100.f); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0.f); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100.f); }

void ScrollView::jumpToPercentVertical(float percent) {
  stopAutoScroll();
  Vec2 p = percentTarget(0.f, percent);
  inner_->setPosition(Vec2(inner_->getPositionX(), p.y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
  stopAutoScroll();
  Vec2 p = percentTarget(percent, 0.f);
  inner_->setPosition(Vec2(p.x, inner_->getPositionY()));
}

void ScrollView::scrollToTop(float t, bool a) { scrollToPercentVertical(0.f, t, a); }
void ScrollView::scrollToBottom(float t, bool a) { scrollToPercentVertical(100.f, t, a); }
void ScrollView::scrollToLeft(float t, bool a) { scrollToPercentHorizontal(0.f, t, a); }
void ScrollView::scrollToRight(float t, bool a) { scrollToPercentHorizontal(100.f, t, a); }

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
  scrollTo(Vec2(inner_->getPositionX(), percentTarget(0.f, percent).y), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
  scrollTo(Vec2(percentTarget(percent, 0.f).x, inner_->getPositionY()), time, attenuated);
}

void ScrollView::scrollTo(const Vec2& target, float time, bool attenuated) {
  // Ends a running scroll first, so one step callback at a time is scheduled under the key.
  stopAutoScroll();
  if (time <= 0.f) {
    inner_->setPosition(target);
    return;
  }
  autoScrolling_ = true;
  scrollFrom_ = inner_->getPosition();
  scrollTo_ = target;
  scrollTime_ = time;
  scrollElapsed_ = 0.f;
  attenuated_ = attenuated;
  schedule(
      [this](float dt) {
        scrollElapsed_ += dt;
        // Capped so that a long frame cannot carry the panel past the target: 0.6 s into a 0.5 s
        // scroll counts as 1.
        float t = std::min(1.f, scrollElapsed_ / scrollTime_);
        float k = attenuated_ ? easeOut(t) : t;
        inner_->setPosition(scrollFrom_ + (scrollTo_ - scrollFrom_) * k);
        if (t >= 1.f) stopAutoScroll();
      },
      kAutoScrollKey);
}

void ScrollView::stopAutoScroll() {
  if (!autoScrolling_) return;
  autoScrolling_ = false;
  unschedule(kAutoScrollKey);
}

void ScrollView::startTracking(Touch* touch) {
  trackedTouch_ = touch->getId();
  dragging_ = false;
  touchStart_ = touch->getLocation();
}

void ScrollView::followTouch(Touch* touch) {
  // Distance counts in any direction, so a sideways finger marks a vertical view as dragging
  // although the panel does not follow it. Movement before the threshold is crossed is not made
  // up.
  if (!dragging_ && touch->getLocation().distance(touchStart_) > kDragThreshold &&
      direction_ != Direction::NONE) {
    dragging_ = true;
    stopAutoScroll();
  }
  if (!dragging_) return;
  Vec2 d = touch->getDelta();
  if (direction_ == Direction::VERTICAL) d.x = 0.f;
  if (direction_ == Direction::HORIZONTAL) d.y = 0.f;
  inner_->setPosition(clamp(inner_->getPosition() + d));
}

void ScrollView::stopTracking() {
  trackedTouch_ = kNoTouch;
  dragging_ = false;
}

void ScrollView::interceptChildTouch(TouchEventType phase, Touch* touch) {
  switch (phase) {
    case TouchEventType::BEGAN:
      // A second finger is ignored while one is tracked; the same finger may start again.
      if ((trackedTouch_ == kNoTouch || trackedTouch_ == touch->getId()) && isTouchEnabled() &&
          isEnabled()) {
        startTracking(touch);
      }
      break;
    case TouchEventType::MOVED:
      if (trackedTouch_ == touch->getId()) followTouch(touch);
      break;
    default:
      if (trackedTouch_ == touch->getId()) stopTracking();
      break;
  }
}

void ScrollView::childTouchGone(int touchId) {
  if (trackedTouch_ == touchId) stopTracking();
}

void ScrollView::onExit() {
  // The end of a touch still down may not arrive after the view has left, and a stale id would
  // block new touches handed over by widgets.
  stopTracking();
  Layout::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  // A widget inside already hands this touch over.
  if (trackedTouch_ == touch->getId()) return false;
  if (!Layout::onTouchBegan(touch, event)) return false;
  startTracking(touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  // Runs first so that isDraggingContent is up to date while the base handles the move.
  followTouch(touch);
  Layout::onTouchMoved(touch, event);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  // The base goes first here, while the drag flag still describes this touch.
  Layout::onTouchEnded(touch, event);
  stopTracking();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  Layout::onTouchCancelled(touch, event);
  stopTracking();
}

}  // namespace ui
}  // namespace eng
