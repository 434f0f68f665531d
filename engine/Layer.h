#pragma once
#include "engine/Node.h"

namespace eng {

// Window-sized container, placed by its bottom-left corner.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
  // Flags for the layer's own touch listener, which subclasses create.
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowsTouches(bool swallow) { swallowsTouches_ = swallow; }
  bool isSwallowsTouches() const { return swallowsTouches_; }

 private:
  bool touchEnabled_ = false;
  bool swallowsTouches_ = false;
};

// A layer filled with one colour; its alpha is the opacity.
class LayerColor : public Layer {
 public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  bool initWithColor(const Color4B& color);
  bool initWithColor(const Color4B& color, float width, float height);
  void changeWidth(float w) { setContentSize(Size(w, getContentSize().height)); }
  void changeHeight(float h) { setContentSize(Size(getContentSize().width, h)); }
  void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
};

}  // namespace eng
