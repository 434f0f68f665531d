#pragma once
#include "engine/ProgressActions.h"
#include "engine/ui/Sprite.h"

namespace eng {

// Shows a percentage (0 to 100) of its sprite, as a pie (radial) or a bar.
// Progress actions drive it.
class ProgressTimer : public Node, public Progressable {
 public:
  ProgressTimer() = default;
  enum class Type { RADIAL, BAR };

  static ProgressTimer* create(Sprite* sprite);
  bool initWithSprite(Sprite* sprite);
  ~ProgressTimer() override;

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  // Clamped to 0..100; a value that is not a number counts as 0.
  void setPercentage(float percentage) override;
  float getPercentage() const override { return percentage_; }
  // Bar: where it grows from (0..1 each axis) and along which axes.
  void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

 private:
  Sprite* sprite_ = nullptr;  // retained, not a child
  Type type_ = Type::RADIAL;
  float percentage_ = 0.f;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1.f, 1.f};
  bool reverse_ = false;
};

}  // namespace eng
