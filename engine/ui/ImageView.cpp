/*
 * Swaps a widget's picture: only after the texture cache has returned a texture does it change the
 * name, the shown part and the size, all three together.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/Texture.h"

namespace eng {
namespace ui {

ImageView* ImageView::create() { return createWithInit<ImageView>(); }

ImageView* ImageView::create(const std::string& file) {
  ImageView* view = create();
  if (view) view->loadTexture(file);
  return view;
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::loadTexture(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  if (!texture) return false;
  picture_ = file;
  // Drops any part set for the previous picture.
  rect_ = Rect(Vec2::ZERO, texture->getContentSize());
  adaptSize(texture->getContentSize());
  return true;
}

}  // namespace ui
}  // namespace eng
