#pragma once
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/ui/TouchHook.h"

namespace eng {
class Touch;
class Event;

namespace ui {

class ScrollView;

enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELED = 3 };

// Base of the UI widgets. With touch enabled it takes touches that begin in
// its box (through the world transform, inside every scrolling or clipping
// ancestor's visible area) while it is enabled and shown, and reports them to
// its touch-event callback: began, moved, then ended when the finger lifts in
// the box, cancelled when it lifts outside, when the touch is cancelled, or
// when a scrolling ancestor turned the touch into a drag.
class Widget : public Node {
 public:
  Widget() = default;
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Ref* sender)>;

  static Widget* create();
  bool init() override;
  ~Widget() override;

  void onEnter() override;
  void onExit() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setBright(bool bright);
  bool isBright() const { return bright_; }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  // Called after an ended touch.
  void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

  // The click area is the box (0, 0, content size) in the widget's space.
  virtual bool isTouchInside(const Vec2& worldPoint) const;

  // When set (the default) loading a picture sets the content size to its size.
  void ignoreContentAdaptWithSize(bool ignore) { adaptToPicture_ = ignore; }
  bool isIgnoreContentAdaptWithSize() const { return adaptToPicture_; }

  Vec2 getTouchBeganPosition() const { return touchBegan_; }
  Vec2 getTouchMovePosition() const { return touchMoved_; }
  Vec2 getTouchEndPosition() const { return touchEnded_; }

 protected:
  // Subclasses redraw their state (button pictures).
  virtual void onPressStateChanged() {}
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // Sets the content size to a picture's when adapting.
  void adaptSize(const Size& pictureSize);

 private:
  void report(TouchEventType type);
  // The nearest scroll view above, told about the touches this widget takes.
  ScrollView* nearestScrollView() const;
  void reportAndHandOver(TouchEventType type, TouchEventType phase, Touch* touch);
  // Ends a touch handed over to a scroll view; false when none was.
  bool finishForwarding(Touch* touch);
  void registerListener();
  void unregisterListener();
  // Forgets a touch that will not reach us any more.
  void letGoOfTouch();
  bool interceptedByAncestor() const;

  TouchHook hook_;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool enabled_ = true;
  bool bright_ = true;
  bool highlighted_ = false;
  bool tracking_ = false;    // a touch we claimed is in progress
  bool forwarding_ = false;  // ... and a scroll view above took it over as a drag
  int touchId_ = -1;         // of that touch
  bool adaptToPicture_ = true;
  Vec2 touchBegan_;
  Vec2 touchMoved_;
  Vec2 touchEnded_;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
};

}  // namespace ui
}  // namespace eng
