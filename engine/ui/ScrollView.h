#pragma once
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollArea.h"

namespace eng {
namespace ui {

// A panel whose children live in an inner container that a finger drags (or
// the code scrolls) inside the view's box. The inner container is at least as
// large as the view and stays inside it: its position runs from
// (view - inner) to 0 on each axis; it starts at the top left.
class ScrollView : public Layout, public ScrollArea {
 public:
  ScrollView() = default;
  enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

  static ScrollView* create();
  bool init() override;
  void onExit() override;

  void setDirection(Direction direction) { direction_ = direction; }
  Direction getDirection() const { return direction_; }
  Layout* getInnerContainer() const { return inner_; }
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const;
  void setInnerContainerPosition(const Vec2& position);
  const Vec2& getInnerContainerPosition() const;
  void setContentSize(const Size& size) override;

  // Children go into the inner container.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  // The inner container's children first, then the view's own, through a
  // Node pointer too.
  Node* getChildByName(const std::string& name) const override;
  Node* getChildByTag(int tag) const override;
  template <typename T>
  T getChildByName(const std::string& name) const {
    return dynamic_cast<T>(getChildByName(name));
  }
  template <typename T>
  T getChildByTag(int tag) const {
    return dynamic_cast<T>(getChildByTag(tag));
  }

  void jumpToTop();
  void jumpToBottom();
  void jumpToLeft();
  void jumpToRight();
  // 0 is the top (left), 100 the bottom (right).
  void jumpToPercentVertical(float percent);
  void jumpToPercentHorizontal(float percent);
  // Scrolls over time seconds (at once when time <= 0).
  void scrollToTop(float time, bool attenuated);
  void scrollToBottom(float time, bool attenuated);
  void scrollToLeft(float time, bool attenuated);
  void scrollToRight(float time, bool attenuated);
  void scrollToPercentVertical(float percent, float time, bool attenuated);
  void scrollToPercentHorizontal(float percent, float time, bool attenuated);
  bool isAutoScrolling() const { return autoScrolling_; }
  void stopAutoScroll();

  // Widgets inside hand their touches over, so a drag that starts on one of
  // them scrolls the view (the widget then hears a cancel).
  void interceptChildTouch(TouchEventType phase, Touch* touch);
  // A widget that handed a touch over left the stage before the touch ended.
  void childTouchGone(int touchId);

  bool isDraggingContent() const override { return dragging_; }
  bool isWorldPointInView(const Vec2& worldPoint) const override { return hitTest(worldPoint); }

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  Vec2 clamp(const Vec2& position) const;

 private:
  static constexpr int kNoTouch = -1;
  void startTracking(Touch* touch);
  void followTouch(Touch* touch);
  void stopTracking();
  Vec2 percentTarget(float percentX, float percentY) const;
  void scrollTo(const Vec2& target, float time, bool attenuated);

  Layout* inner_ = nullptr;
  Direction direction_ = Direction::VERTICAL;
  bool dragging_ = false;
  int trackedTouch_ = kNoTouch;
  Vec2 touchStart_;
  bool autoScrolling_ = false;
  Vec2 scrollFrom_;
  Vec2 scrollTo_;
  float scrollTime_ = 0.f;
  float scrollElapsed_ = 0.f;
  bool attenuated_ = false;
};

}  // namespace ui
}  // namespace eng
