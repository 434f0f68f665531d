/*
 * Groups sprites of one texture, which create loads and retains once and the destructor releases.
 * The addChild overloads go through accepts before reaching Node, so a refused child is logged and
 * not attached.
 */
#include "engine/ui/SpriteBatchNode.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
const std::string kNoPicture;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
  SpriteBatchNode* batch = new SpriteBatchNode();
  if (!batch->init()) {
    delete batch;
    return nullptr;
  }
  batch->autorelease();
  batch->capacity_ = capacity;
  batch->texture_ = TextureCache::getInstance().addImage(file);
  if (batch->texture_) batch->texture_->retain();
  return batch;
}

SpriteBatchNode::~SpriteBatchNode() {
  if (texture_) texture_->release();
}

const std::string& SpriteBatchNode::getPicture() const {
  return texture_ ? texture_->getPath() : kNoPicture;
}

// Textures are compared by pointer, not by path. In a batch without a texture both sides can be
// null, so an empty sprite is accepted there while one with a picture is refused.
bool SpriteBatchNode::accepts(Node* child) const {
  auto sprite = dynamic_cast<Sprite*>(child);
  if (!sprite) {
    log("SpriteBatchNode: only sprites can be added");
    return false;
  }
  if (sprite->getTexture() != texture_) {
    log("SpriteBatchNode: sprite of \"%s\" refused by the batch of \"%s\"",
        sprite->getPicture().c_str(), getPicture().c_str());
    return false;
  }
  return true;
}

void SpriteBatchNode::addChild(Node* child) {
  if (accepts(child)) Node::addChild(child);
}

void SpriteBatchNode::addChild(Node* child, int z) {
  if (accepts(child)) Node::addChild(child, z);
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
  if (accepts(child)) Node::addChild(child, z, tag);
}

void SpriteBatchNode::addChild(Node* child, int z, const std::string& name) {
  if (accepts(child)) Node::addChild(child, z, name);
}

}  // namespace eng
