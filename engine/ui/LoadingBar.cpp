/*
 * Holds a bar's picture and percentage and works out which part of its box is filled; a bar
 * created with a picture that fails to load is still returned, without that picture.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/ui/Percent.h"
#include "engine/ui/Texture.h"

namespace eng {
namespace ui {

LoadingBar* LoadingBar::create() { return createWithInit<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
  LoadingBar* bar = create();
  if (!bar) return nullptr;
  bar->loadTexture(file);
  bar->setPercent(percent);
  return bar;
}

bool LoadingBar::init() { return Widget::init(); }

bool LoadingBar::loadTexture(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  if (!texture) return false;
  picture_ = file;
  adaptSize(texture->getContentSize());
  return true;
}

void LoadingBar::setPercent(float percent) {
  percent_ = clampPercent(percent);
}

Rect LoadingBar::getFilledRect() const {
  const Size& box = getContentSize();
  // A box 200 wide at 25 percent fills 50, starting at x = 0 for LEFT and at x = 150 otherwise.
  const float width = box.width * percent_ / 100.f;
  const float x = direction_ == Direction::LEFT ? 0.f : box.width - width;
  return Rect(x, 0.f, width, box.height);
}

}  // namespace ui
}  // namespace eng
