#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Create.h"
#include "engine/Geometry.h"
#include "engine/Scheduler.h"
#include "engine/core/Ref.h"

namespace eng {

class Action;
class Scene;
class Touch;

// Base of the scene graph. Children are kept in draw order: by local z, equal z
// in arrival order. A node removed from its parent stays alive until the end of
// the frame (the parent's reference goes to the autorelease pool), so a node
// may remove itself from inside its own callback.
class Node : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  Node();
  static Node* create();
  virtual bool init();
  ~Node() override;

  // Children.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // First child with the tag or name; virtual, so a container that keeps its
  // children deeper (a scroll view's inner container) is searched through any
  // Node pointer.
  virtual Node* getChildByTag(int tag) const;
  template <typename T>
  T getChildByTag(int tag) const {
    return dynamic_cast<T>(getChildByTag(tag));
  }
  virtual Node* getChildByName(const std::string& name) const;
  template <typename T>
  T getChildByName(const std::string& name) const {
    return dynamic_cast<T>(getChildByName(name));
  }
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // Walks up to the root; null when the root is not a scene.
  Scene* getScene() const;

  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // Geometry. The position is where the anchor point sits in the parent.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setNormalizedPosition(const Vec2& p);  // fraction of the parent's size
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  // When set the position places the bottom-left corner (scenes and layers).
  void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // Visible itself and through every ancestor.
  bool isVisibleInTree() const;

  // Opacity and colour; with cascading on, children show the product.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return realOpacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // How an orbit camera last left the node (degrees; all 0 until one runs).
  struct CameraOrbit {
    float radius = 0.f;
    float angleZ = 0.f;
    float angleX = 0.f;
  };
  void setCameraOrbit(const CameraOrbit& orbit) { cameraOrbit_ = orbit; }
  const CameraOrbit& getCameraOrbit() const { return cameraOrbit_; }

  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  // Retained while set.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }

  // Box of the content in the parent's space.
  Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
  // True when the world point falls inside the node's content box.
  bool hitTest(const Vec2& worldPoint) const;

  // Life cycle. Enter and exit cascade to the children; exit pauses the
  // node's timers and actions, enter resumes them.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish() {}
  virtual void onExitTransitionDidStart() {}
  virtual void onExit();
  // Stops actions and timers of the subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Drawing: visit draws the children with z < 0, then draw(), then the rest.
  virtual void visit();
  virtual void draw() {}

  // Timers (keys are per node).
  using TimerCallback = std::function<void(float)>;
  void schedule(TimerCallback callback, const std::string& key);  // every frame
  void schedule(TimerCallback callback, float interval, const std::string& key);
  // Fires repeat + 1 times (repeat forever with REPEAT_FOREVER) after delay.
  void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float /*dt*/) {}

  // Actions.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Pauses or resumes this node's timers and actions (not the children's).
  virtual void pause();
  virtual void resume();

 private:
  void insertChild(Node* child, int z);
  void detachChild(size_t index, bool cleanup);
  void cascadeOpacityToChildren();
  void cascadeColorToChildren();

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int localZOrder_ = 0;
  unsigned long long orderOfArrival_ = 0;
  int tag_ = INVALID_TAG;
  std::string name_;
  Vec2 position_;
  Vec2 anchorPoint_;
  bool ignoreAnchorForPosition_ = false;
  Size contentSize_;
  float scaleX_ = 1.f;
  float scaleY_ = 1.f;
  float rotation_ = 0.f;
  bool visible_ = true;
  uint8_t realOpacity_ = 255;
  uint8_t displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B realColor_;
  Color3B displayedColor_;
  bool cascadeColor_ = false;
  void* userData_ = nullptr;
  CameraOrbit cameraOrbit_;
  Ref* userObject_ = nullptr;
  bool running_ = false;
  bool updateScheduled_ = false;
};

}  // namespace eng
