#pragma once
#include "engine/Action.h"

namespace eng {

// What a progress action drives: a node class (a progress timer) implements it.
class Progressable {
 public:
  virtual ~Progressable() = default;
  // 0 to 100.
  virtual void setPercentage(float percentage) = 0;
  virtual float getPercentage() const = 0;
};

// Runs the percentage of a Progressable target from one value to another.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  bool init(float duration, float fromPercentage, float toPercentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float from_ = 0.f;
  float to_ = 0.f;
  Progressable* progress_ = nullptr;
};

// From the target's current percentage.
class ProgressTo : public ProgressFromTo {
 public:
  static ProgressTo* create(float duration, float percentage);
  void startWithTarget(Node* target) override;
};

}  // namespace eng
