/*
 * Fits a design resolution to a frame measured in pixels. Both size setters end in updateDesign,
 * which recomputes the design size and the scales from the stored inputs, so they can be called in
 * either order. The visible area and frameToDesign are derived from those results on demand.
 */
#include "engine/GLView.h"

#include <algorithm>

namespace eng {

GLView* GLView::create(const std::string& name) {
  auto* view = new GLView();
  view->name_ = name;
  view->autorelease();
  return view;
}

GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
  GLView* view = create(name);
  view->setFrameSize(rect.size.width, rect.size.height);
  return view;
}

void GLView::setFrameSize(float width, float height) {
  frameSize_ = Size(width, height);
  updateDesign();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  requestedDesign_ = Size(width, height);
  policy_ = policy;
  updateDesign();
}

// Starts from the requested size, not the last adjusted one, so repeated calls do not accumulate
// changes.
void GLView::updateDesign() {
  designSize_ = requestedDesign_;
  scaleX_ = scaleY_ = 1.f;
  // Without usable sizes the scales stay 1, which avoids dividing by zero here and in
  // frameToDesign. UNKNOWN uses the frame size as the design size.
  if (policy_ == ResolutionPolicy::UNKNOWN || requestedDesign_.width <= 0 || requestedDesign_.height <= 0 ||
      frameSize_.width <= 0 || frameSize_.height <= 0) {
    if (policy_ == ResolutionPolicy::UNKNOWN) designSize_ = frameSize_;
    return;
  }
  scaleX_ = frameSize_.width / requestedDesign_.width;
  scaleY_ = frameSize_.height / requestedDesign_.height;
  switch (policy_) {
    // The larger scale fills the frame and crops the design. A 960x640 design in a 1920x1080 frame
    // has scales 2 and 1.6875, so 2 is used.
    case ResolutionPolicy::NO_BORDER:
      scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
      break;
    // The smaller scale, 1.6875 in the same example, keeps the whole design inside the frame.
    case ResolutionPolicy::SHOW_ALL:
      scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
      break;
    // The height stays as requested and the width follows the frame's shape: 1920 * 640 / 1080 is
    // about 1138.
    case ResolutionPolicy::FIXED_HEIGHT:
      scaleX_ = scaleY_;
      designSize_.width = frameSize_.width * requestedDesign_.height / frameSize_.height;
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      scaleY_ = scaleX_;
      designSize_.height = frameSize_.height * requestedDesign_.width / frameSize_.width;
      break;
    // EXACT_FIT keeps two separate scales, so the picture is stretched when the proportions
    // differ.
    default:
      break;
  }
}

Size GLView::getVisibleSize() const {
  if (policy_ == ResolutionPolicy::NO_BORDER)
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
  return designSize_;
}

// Half of what NO_BORDER crops on each axis. In the example 960x540 of 960x640 is visible, so the
// origin is (0, 50).
Vec2 GLView::getVisibleOrigin() const {
  if (policy_ == ResolutionPolicy::NO_BORDER) {
    Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
  }
  return Vec2::ZERO;
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
  Vec2 origin = getVisibleOrigin();
  return Vec2(p.x / scaleX_ + origin.x, p.y / scaleY_ + origin.y);
}

}  // namespace eng
