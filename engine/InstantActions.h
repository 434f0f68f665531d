/*
 * Declares one-shot actions that do their work on a target node in update(float) rather than over
 * a stretch of time. Each is built through its static create, and those that take arguments keep
 * them in private fields from init until update needs them, so init has to come first.
 */
#pragma once
#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class Show : public ActionInstant {
 public:
  static Show* create();
  bool init() { return true; }
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  bool init() { return true; }
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  bool init() { return true; }
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position);
  void update(float t) override;

 private:
  Vec2 position_;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> callback);
  bool init(std::function<void()> callback);
  void update(float t) override;

 private:
  // Held by value, so the captures live as long as the action does; a raw pointer captured here
  // must stay valid until the call.
  std::function<void()> callback_;
};

// Calls with the target node.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> callback);
  bool init(std::function<void(Node*)> callback);
  void update(float t) override;

 private:
  std::function<void(Node*)> callback_;
};

// Removes the target from its parent (with clean-up unless told otherwise).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  bool init(bool cleanup);
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

}  // namespace eng
