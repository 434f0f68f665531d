#pragma once
#include <string>

#include "engine/ui/Sprite.h"

namespace eng {

// Holds sprites that share its picture. A child of another picture (or not a
// sprite) is refused with a logged error.
class SpriteBatchNode : public Node {
 public:
  SpriteBatchNode() = default;
  static constexpr size_t kDefaultCapacity = 29;

  // A missing picture logs a warning and gives a batch without picture.
  static SpriteBatchNode* create(const std::string& file, size_t capacity = kDefaultCapacity);
  ~SpriteBatchNode() override;

  Texture* getTexture() const { return texture_; }
  const std::string& getPicture() const;
  size_t getCapacity() const { return capacity_; }

  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;

 private:
  bool accepts(Node* child) const;
  Texture* texture_ = nullptr;  // retained
  size_t capacity_ = kDefaultCapacity;
};

}  // namespace eng
