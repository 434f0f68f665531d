#pragma once
#include "engine/Create.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

// An action changes its target over time. Built with create(...), run with
// Node::runAction; the action manager steps it once per frame.
class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  virtual void startWithTarget(Node* target);
  // Called once when the action ends or is stopped; it forgets its target.
  virtual void stop();
  virtual bool isDone() const { return true; }
  // Advances by dt seconds.
  virtual void step(float dt) = 0;
  // Applies progress t in [0, 1].
  virtual void update(float /*t*/) {}

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;

 private:
  int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }

 protected:
  float duration_ = 0.f;
};

// Runs for a duration: progress is elapsed / duration, exactly 1 at the end.
class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  bool isDone() const override;
  void step(float dt) override;
  float getElapsed() const { return static_cast<float>(elapsed_); }

 protected:
  double elapsed_ = 0;
};

// Acts once, on its first step (the frame after it is run).
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  void step(float dt) override;

 private:
  bool done_ = false;
};

}  // namespace eng
