#pragma once
#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace eng {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  bool init(float duration) { return initWithDuration(duration); }
};

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 start_;
  Vec2 end_;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 start_;
  Vec2 delta_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float startX_ = 1.f, startY_ = 1.f, endX_ = 1.f, endY_ = 1.f;
};

// Multiplies the scale the target has when it starts.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;

 private:
  float byX_ = 1.f, byY_ = 1.f;
};

// Turns the shorter way to an angle; ends exactly on it.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float start_ = 0.f, end_ = 0.f, diff_ = 0.f;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaDegrees);
  bool init(float duration, float deltaDegrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float start_ = 0.f, delta_ = 0.f;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
};

struct BezierConfig {
  Vec2 controlPoint_1;
  Vec2 controlPoint_2;
  Vec2 endPosition;
};

// Cubic Bezier from the current position through two control points.
class BezierTo : public ActionInterval {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierConfig config_;
  Vec2 start_;
};

// Same, with points relative to the start.
class BezierBy : public BezierTo {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;

 private:
  BezierConfig relative_;
};

// A 3D camera orbit. Nothing is drawn here: it takes its duration and keeps its
// end angles for inspection.
class OrbitCamera : public ActionInterval {
 public:
  static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX);
  bool init(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
            float deltaAngleX);
  float getEndRadius() const { return radius_ + deltaRadius_; }
  float getEndAngleZ() const { return angleZ_ + deltaAngleZ_; }
  float getEndAngleX() const { return angleX_ + deltaAngleX_; }
  // The same turn backwards: from this one's end state back to its start, in
  // the same time.
  OrbitCamera* reverse() const;
  // Sets the target's camera orbit to the state at progress t.
  void update(float t) override;

 private:
  float radius_ = 0.f, deltaRadius_ = 0.f, angleZ_ = 0.f, deltaAngleZ_ = 0.f, angleX_ = 0.f, deltaAngleX_ = 0.f;
};

// Calls back every step with a value going from `from` to `to` over the
// duration; the last call gets `to` exactly. One action can drive many nodes.
class ActionFloat : public ActionInterval {
 public:
  using Callback = std::function<void(float value)>;
  static ActionFloat* create(float duration, float from, float to, Callback callback);
  bool init(float duration, float from, float to, Callback callback);
  void update(float t) override;

 private:
  float from_ = 0.f, to_ = 0.f;
  Callback callback_;
};

}  // namespace eng
