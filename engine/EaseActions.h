/*
 * Declares actions that replay another action at a changed pace without changing its length.
 * ActionEase owns the link to the inner action and does the forwarding; a concrete class adds only
 * its create() and its ease() curve. The curves that need a power go through EaseRateAction, which
 * stores the rate before the common init runs.
 */
#pragma once
#include "engine/Action.h"

namespace eng {

// Runs an inner action with its progress passed through an easing curve.
class ActionEase : public ActionInterval {
 public:
  // Fails on a null action, which makes create() return null. The other methods use the inner
  // action unchecked, so init must succeed before they are called.
  bool init(ActionInterval* action);
  ~ActionEase() override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_; }

 protected:
  // Maps 0 to 0 and 1 to 1.
  virtual float ease(float t) const = 0;

 private:
  // Retained from init until the destructor.
  ActionInterval* inner_ = nullptr;
};

// An ease with a rate (a power).
class EaseRateAction : public ActionEase {
 public:
  bool init(ActionInterval* action, float rate);
  float getRate() const { return rate_; }

 protected:
  // EaseIn uses it as the exponent and EaseOut its inverse, so a rate of 1 leaves progress linear
  // in both.
  float rate_ = 2.f;
};

class EaseIn : public EaseRateAction {
 public:
  static EaseIn* create(ActionInterval* action, float rate);

 protected:
  float ease(float t) const override;
};

class EaseOut : public EaseRateAction {
 public:
  static EaseOut* create(ActionInterval* action, float rate);

 protected:
  float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);

 protected:
  float ease(float t) const override;
};

class EaseSineIn : public ActionEase {
 public:
  static EaseSineIn* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
 public:
  static EaseSineOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
 public:
  static EaseSineInOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

class EaseBounceOut : public ActionEase {
 public:
  static EaseBounceOut* create(ActionInterval* action);

 protected:
  float ease(float t) const override;
};

}  // namespace eng
