#pragma once
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

// Drives frames and keeps the scene stack. One frame, in order: queued input
// events are dispatched; timers run, then every running action steps; a pending
// scene switch is applied; the running scene is visited (drawn); the
// notification node is visited; the autorelease pool is drained.
//
// Scene switches (run, push, pop, replace) change the stack at once and take
// effect at the next switch point: a switch asked by input or a timer applies
// in the same frame, one asked while drawing or between frames in the next.
// There every scene that left the stack (covered ones too, as popToRootScene
// or a replace unwinds them) is exited if running and cleaned up.
class Director {
 public:
  static constexpr float DEFAULT_INTERVAL = 1.f / 60.f;

  static Director* getInstance();

  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  // Pops the top scene; popping the last one ends the director.
  void popScene();
  void popToRootScene();
  void replaceScene(Scene* scene);
  // The scene on screen (a transition while one runs); null before the first frame.
  Scene* getRunningScene() const { return runningScene_; }
  size_t getSceneStackSize() const { return stack_.size(); }
  // The bottom scene of the stack; null when it is empty.
  Scene* getRootScene() const { return stack_.empty() ? nullptr : stack_.front(); }
  // True while the scene is on the stack (running or covered).
  bool isSceneInStack(const Scene* scene) const;

  // One frame with the given dt (default: the animation interval). On virtual
  // time (eng::clock) the frame first moves the clocks by dt.
  void mainLoop();
  void mainLoop(float dt);
  void step(float dt) { mainLoop(dt); }

  // While paused frames still draw and dispatch input, but timers and actions wait.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // While stopped mainLoop does nothing at all.
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // Exits and cleans up every scene; later frames do nothing.
  void end();
  bool isEnded() const { return ended_; }

  unsigned getTotalFrames() const { return totalFrames_; }
  void setTotalFrames(unsigned frames) { totalFrames_ = frames; }
  void setAnimationInterval(float interval);
  float getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

  // Retained while set.
  void setOpenGLView(GLView* view);
  GLView* getOpenGLView() const { return glView_; }
  // Design-resolution sizes from the GL view; zero without one.
  Size getWinSize() const;
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  // Visited every frame after the running scene (never entered). Retained.
  void setNotificationNode(Node* node);
  Node* getNotificationNode() const { return notificationNode_; }

  // Test isolation: exits and cleans up every scene, drops timers, actions,
  // listeners and queued input, drains the pool, and returns to the start
  // state. The notification node and the GL view are kept.
  void reset();

  // Used by transitions: the scene on the stack that `from` stands for becomes `to`.
  void replaceInStack(Scene* from, Scene* to);

 private:
  Director();
  void applyPendingScene();
  void leaveStack(Scene* scene);
  void settleLeavers(const Scene* settled);
  void purgeScenes();

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::vector<Scene*> stack_;  // retained
  std::vector<Scene*> leaving_;  // retained: off the stack, not yet cleaned up
  Scene* runningScene_ = nullptr;  // retained
  Node* notificationNode_ = nullptr;
  GLView* glView_ = nullptr;
  unsigned totalFrames_ = 0;
  float interval_ = DEFAULT_INTERVAL;
  bool paused_ = false;
  bool animating_ = true;
  bool ended_ = false;
  bool displayStats_ = false;
};

}  // namespace eng
