/*
 * Remembers an explicitly set size and puts it back after the picture changes. setContentSize
 * stores the size and pictureChanged applies it; until one is set, pictureChanged does nothing.
 */
#include "engine/ui/Scale9Sprite.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create() { return createWithInit<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
  Scale9Sprite* sprite = create();
  if (sprite) sprite->initWithFile(file);
  return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& cell,
                                   const Rect& capInsets) {
  Scale9Sprite* sprite = create();
  if (!sprite) return nullptr;
  sprite->initWithFile(file, cell);
  sprite->setCapInsets(capInsets);
  return sprite;
}

void Scale9Sprite::setContentSize(const Size& size) {
  sized_ = true;
  preferred_ = size;
  Node::setContentSize(size);
}

void Scale9Sprite::pictureChanged() {
  // Goes to Node directly, past the override that records a preferred size.
  if (sized_) Node::setContentSize(preferred_);
}

}  // namespace eng
