/*
 * Sets up a panel widget anchored at its bottom left and keeps the name of its background picture.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Texture.h"

namespace eng {
namespace ui {

Layout* Layout::create() { return createWithInit<Layout>(); }

bool Layout::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
  ignoreContentAdaptWithSize(false);
  return true;
}

void Layout::setBackGroundImage(const std::string& file) {
  // A picture that cannot be loaded clears the previous background instead of keeping it.
  if (file.empty() || !TextureCache::getInstance().addImage(file)) {
    bgImage_.clear();
    return;
  }
  bgImage_ = file;
}

}  // namespace ui
}  // namespace eng
