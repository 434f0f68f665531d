#pragma once
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace eng {
class Layer;
}

// The wild-rank reveal of the laizi table: a reel of the 13 faces spins in a
// one-card window and stops on the wild rank; once it has faded it posts
// kSceneMsgLaiziLevelShown with the level and removes itself.
class OLizeSelectorNode : public eng::Node {
 public:
  static constexpr int kFaces = 13;
  static constexpr float kSpinSeconds = 2.5f;
  static constexpr float kHoldSeconds = 3.5f;
  static constexpr float kFadeSeconds = 0.2f;

  // Centred at centre (screen points) and scaled by scale.
  static OLizeSelectorNode* create(const eng::Vec2& centre, float scale);
  bool init(const eng::Vec2& centre, float scale);

  void setLizeLevel(signed char level);
  void cbLizeSelectedOver(eng::Node* node, void* data);

  signed char getLizeLevel() const { return level_; }
  eng::Layer* getReel() const { return reel_; }
  const eng::Size& getCardSize() const { return cardSize_; }
  // The step between two faces of the reel.
  float faceStep() const;

 private:
  signed char level_ = 0;
  eng::Layer* reel_ = nullptr;
  eng::Size cardSize_;
};
