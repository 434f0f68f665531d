#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/ui/Texture.h"

namespace eng {

// A picture, whole or one rectangular cell of it. A sprite whose picture is
// missing stays on screen empty (size 0 x 0, no picture).
class Sprite : public Node {
 public:
  Sprite() = default;
  static Sprite* create();
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& cell);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, const Rect& cell);
  ~Sprite() override;

  bool init() override;
  // (Re)initialise from a picture or a cell of it; false (and empty) when missing.
  bool initWithFile(const std::string& file);
  bool initWithFile(const std::string& file, const Rect& cell);
  bool initWithTexture(Texture* texture);
  bool initWithTexture(Texture* texture, const Rect& cell);

  // Shows another picture whole; a missing one leaves the sprite as it was.
  bool setTexture(const std::string& file);
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_; }
  // The shown part of the picture; the content size follows it.
  void setTextureRect(const Rect& cell);
  const Rect& getTextureRect() const { return cell_; }
  // Name of the picture shown; empty when none.
  const std::string& getPicture() const;
  bool isEmpty() const { return texture_ == nullptr; }
  // How many times the shown picture or cell was set (init, setTexture,
  // setTextureRect), whether or not it differed: a redraw count for tests.
  unsigned getTextureChangeCount() const { return textureChanges_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

 protected:
  // Hook for subclasses that follow the picture (9-slice keeps its own size).
  virtual void pictureChanged() {}

 private:
  void assign(Texture* texture, const Rect& cell);
  Texture* texture_ = nullptr;
  Rect cell_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  unsigned textureChanges_ = 0;
};

}  // namespace eng
