#include "engine/Director.h"

#include <algorithm>

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace eng {

Director* Director::getInstance() {
  // Never freed: nodes reach it from their destructors until the process ends.
  static Director* director = new Director();
  return director;
}

// Scenes leave the stack through the autorelease pool: one may be popped,
// replaced or ended from inside its own callback and stays alive until the
// end of the frame.

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    log("Director::runWithScene: null scene");
    return;
  }
  if (!stack_.empty()) {
    log("Director::runWithScene: a scene is already running");
    return;
  }
  ended_ = false;
  pushScene(scene);
  startAnimation();
}

void Director::pushScene(Scene* scene) {
  if (!scene) {
    log("Director::pushScene: null scene");
    return;
  }
  scene->retain();
  stack_.push_back(scene);
}

void Director::popScene() {
  if (stack_.empty()) return;
  if (stack_.size() == 1) {
    end();
    return;
  }
  leaveStack(stack_.back());
  stack_.pop_back();
}

void Director::popToRootScene() {
  while (stack_.size() > 1) {
    leaveStack(stack_.back());
    stack_.pop_back();
  }
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("Director::replaceScene: null scene");
    return;
  }
  if (stack_.empty()) {
    runWithScene(scene);
    return;
  }
  scene->retain();
  leaveStack(stack_.back());
  stack_.back() = scene;
}

void Director::leaveStack(Scene* scene) {
  // The stack's reference moves to the list; the switch point settles it.
  leaving_.push_back(scene);
}

bool Director::isSceneInStack(const Scene* scene) const {
  return scene != nullptr && std::find(stack_.begin(), stack_.end(), scene) != stack_.end();
}

void Director::replaceInStack(Scene* from, Scene* to) {
  auto it = std::find(stack_.begin(), stack_.end(), from);
  if (it == stack_.end() || !to) return;
  to->retain();
  leaveStack(*it);
  *it = to;
}

void Director::applyPendingScene() {
  Scene* next = stack_.empty() ? nullptr : stack_.back();
  if (next != runningScene_) {
    Scene* old = runningScene_;
    // Held first: the old scene's exit may change the stack.
    if (next) next->retain();
    if (old) {
      if (old->isRunning()) old->onExit();
      if (!isSceneInStack(old)) old->cleanup();
    }
    runningScene_ = next;
    if (old) old->autorelease();
    settleLeavers(old);
    if (next && !next->isRunning()) {
      next->onEnter();
      next->onEnterTransitionDidFinish();
    }
    return;
  }
  settleLeavers(nullptr);
}

void Director::settleLeavers(const Scene* settled) {
  // Scenes that left the stack since the last switch point, covered ones and
  // ones pushed but never shown included: each is exited if still running and
  // cleaned up, unless it is back on the stack or on screen. `settled` (the
  // scene the switch just took off the screen) has been already.
  while (!leaving_.empty()) {
    std::vector<Scene*> batch;
    batch.swap(leaving_);  // a cleanup may switch scenes again
    for (size_t i = 0; i < batch.size(); ++i) {
      Scene* s = batch[i];
      const bool seenBefore = std::find(batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(i), s) !=
                              batch.begin() + static_cast<std::ptrdiff_t>(i);
      if (!seenBefore && s != settled && s != runningScene_ && !isSceneInStack(s)) {
        if (s->isRunning()) s->onExit();
        s->cleanup();
      }
      s->autorelease();
    }
  }
}

void Director::mainLoop() { mainLoop(interval_); }

void Director::mainLoop(float dt) {
  if (!animating_ || ended_) return;
  if (!(dt >= 0.f)) dt = 0.f;  // a clock that went back (or NaN) does not rewind time
  clock::advance(dt);  // virtual time follows the frames; real time ignores this
  eventDispatcher_->dispatchQueued();
  if (!paused_) {
    scheduler_->update(dt);
    actionManager_->update(dt);
  }
  if (!ended_) applyPendingScene();
  if (runningScene_) runningScene_->visit();
  if (notificationNode_) notificationNode_->visit();
  ++totalFrames_;
  AutoreleasePool::getInstance().clear();
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }
void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

void Director::purgeScenes() {
  settleLeavers(nullptr);
  Scene* old = runningScene_;
  runningScene_ = nullptr;
  if (old) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  while (!stack_.empty()) {
    Scene* s = stack_.back();
    stack_.pop_back();
    if (s != old) {
      if (s->isRunning()) s->onExit();
      s->cleanup();
    }
    s->autorelease();
  }
  if (old) old->autorelease();
}

void Director::end() {
  purgeScenes();
  eventDispatcher_->clearInput();
  ended_ = true;
}

void Director::setAnimationInterval(float interval) {
  if (interval > 0) interval_ = interval;
}

void Director::setOpenGLView(GLView* view) {
  if (view == glView_) return;
  if (view) view->retain();
  if (glView_) glView_->release();
  glView_ = view;
}

Size Director::getWinSize() const { return glView_ ? glView_->getDesignResolutionSize() : Size::ZERO; }
Size Director::getVisibleSize() const { return glView_ ? glView_->getVisibleSize() : Size::ZERO; }
Vec2 Director::getVisibleOrigin() const { return glView_ ? glView_->getVisibleOrigin() : Vec2::ZERO; }

void Director::setNotificationNode(Node* node) {
  if (node == notificationNode_) return;
  if (node) node->retain();
  if (notificationNode_) notificationNode_->release();
  notificationNode_ = node;
}

void Director::reset() {
  purgeScenes();
  eventDispatcher_->clearInput();
  AutoreleasePool::getInstance().clear();
  scheduler_->unscheduleAll();
  actionManager_->removeAllActions();
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->setEnabled(true);
  AutoreleasePool::getInstance().clear();
  totalFrames_ = 0;
  interval_ = DEFAULT_INTERVAL;
  paused_ = false;
  animating_ = true;
  ended_ = false;
  displayStats_ = false;
}

}  // namespace eng
