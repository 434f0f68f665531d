/*
 * Shows a texture, or one rectangular cell of it, as a node whose content size equals that cell.
 * The factories make an initialised sprite first and then run an init method, which hands the
 * texture to assign, as setTexture does. There the reference, cell, size and change count are
 * updated together before pictureChanged tells a subclass.
 */
#include "engine/ui/Sprite.h"

namespace eng {

namespace {
const std::string kNoPicture;

Rect wholeOf(Texture* texture) {
  return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}
}  // namespace

Sprite* Sprite::create() { return createWithInit<Sprite>(); }

// A missing picture still yields a sprite, only an empty one; null comes back just when create()
// fails.
Sprite* Sprite::create(const std::string& file) {
  Sprite* sprite = create();
  if (sprite) sprite->initWithFile(file);
  return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& cell) {
  Sprite* sprite = create();
  if (sprite) sprite->initWithFile(file, cell);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  return createWithTexture(texture, wholeOf(texture));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& cell) {
  Sprite* sprite = create();
  if (sprite) sprite->initWithTexture(texture, cell);
  return sprite;
}

Sprite::~Sprite() {
  if (texture_) texture_->release();
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  assign(texture, wholeOf(texture));
  return texture != nullptr;
}

bool Sprite::initWithFile(const std::string& file, const Rect& cell) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  assign(texture, texture ? cell : Rect::ZERO);
  return texture != nullptr;
}

bool Sprite::initWithTexture(Texture* texture) { return initWithTexture(texture, wholeOf(texture)); }

bool Sprite::initWithTexture(Texture* texture, const Rect& cell) {
  assign(texture, texture ? cell : Rect::ZERO);
  return texture != nullptr;
}

bool Sprite::setTexture(const std::string& file) {
  Texture* texture = TextureCache::getInstance().addImage(file);
  // Returning before assign keeps the old picture and count, whereas initWithFile assigns null and
  // empties the sprite.
  if (!texture) return false;
  assign(texture, wholeOf(texture));
  return true;
}

void Sprite::setTexture(Texture* texture) { assign(texture, wholeOf(texture)); }

void Sprite::setTextureRect(const Rect& cell) {
  if (!texture_) return;
  cell_ = cell;
  ++textureChanges_;
  Node::setContentSize(cell.size);
  pictureChanged();
}

const std::string& Sprite::getPicture() const { return texture_ ? texture_->getPath() : kNoPicture; }

void Sprite::assign(Texture* texture, const Rect& cell) {
  // Retaining first matters when the new texture is the one already held: releasing it first could
  // drop its last reference and leave a dangling pointer.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
  cell_ = cell;
  ++textureChanges_;
  Node::setContentSize(cell.size);
  pictureChanged();
}

}  // namespace eng
