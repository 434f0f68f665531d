#pragma once
#include <string>

#include "engine/Node.h"

namespace eng {

// A particle emitter read from a particle definition file (a property list).
// It emits (is active) for the file's "duration" in seconds, forever when that
// is negative or absent; a missing file logs a warning and gives an inactive
// system.
class ParticleSystem : public Node {
 public:
  ParticleSystem() = default;
  static constexpr float kDurationForever = -1.f;

  static ParticleSystem* create(const std::string& file);
  bool init() override;

  const std::string& getFile() const { return file_; }
  bool isLoaded() const { return loaded_; }
  bool isActive() const { return active_; }
  void stopSystem() { active_ = false; }
  void resetSystem();
  void setDuration(float seconds) { duration_ = seconds; }
  float getDuration() const { return duration_; }
  // Removes itself from its parent when its duration has run out.
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void update(float dt) override;

 private:
  std::string file_;
  bool loaded_ = false;
  bool active_ = false;
  float duration_ = kDurationForever;
  float elapsed_ = 0.f;
  bool autoRemove_ = false;
};

}  // namespace eng
