#pragma once
#include "engine/Geometry.h"
#include "engine/Scene.h"

namespace eng {

// A scene that stands in for another while it fades in through a colour. It is
// the running scene while it runs (the scene it covers has already exited); when
// its time is up it takes the place of the new scene on the stack, and the new
// scene enters.
class TransitionFade : public Scene {
 public:
  static constexpr float DEFAULT_DURATION = 0.2f;
  static TransitionFade* create(float duration, Scene* scene);
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
  bool init(float duration, Scene* scene, const Color3B& color);
  ~TransitionFade() override;

  Scene* getInScene() const { return inScene_; }
  Scene* getOutScene() const { return outScene_; }
  float getDuration() const { return duration_; }
  const Color3B& getFadeColor() const { return color_; }
  // 0 when only the old scene shows, 255 halfway, 0 again at the end.
  uint8_t getCoverOpacity() const;

  void onEnter() override;
  void onExit() override;
  void visit() override;

 private:
  void finish();

  Scene* inScene_ = nullptr;   // retained
  Scene* outScene_ = nullptr;  // retained
  float duration_ = DEFAULT_DURATION;
  float elapsed_ = 0.f;
  Color3B color_ = Color3B::BLACK;
};

}  // namespace eng
