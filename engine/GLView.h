#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The window. The frame size (pixels) is set by the host or a test; the design
// resolution and its policy give the window size in design units.
class GLView : public Ref {
 public:
  static GLView* create(const std::string& name);
  static GLView* createWithRect(const std::string& name, const Rect& rect);
  GLView() = default;

  const std::string& getViewName() const { return name_; }
  void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size as adjusted by the policy (the director's window size).
  const Size& getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // A frame point (pixels, y up) in design units.
  Vec2 frameToDesign(const Vec2& framePoint) const;
  bool isOpenGLReady() const { return true; }
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

 private:
  void updateDesign();

  std::string name_;
  Size frameSize_;
  Size requestedDesign_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
  float scaleX_ = 1.f;
  float scaleY_ = 1.f;
  bool ended_ = false;
};

}  // namespace eng
