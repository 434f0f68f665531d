#include "engine/ui/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/ui/Resources.h"

namespace eng {

ParticleSystem* ParticleSystem::create(const std::string& file) {
  ParticleSystem* system = createWithInit<ParticleSystem>();
  if (!system) return nullptr;
  system->file_ = file;
  system->loaded_ = !file.empty() && resources::exists(file);
  if (!system->loaded_) {
    log("warning: particle definition \"%s\" is missing", file.c_str());
  } else {
    system->resetSystem();
  }
  return system;
}

bool ParticleSystem::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  scheduleUpdate();
  return true;
}

void ParticleSystem::resetSystem() {
  if (!loaded_) return;
  active_ = true;
  elapsed_ = 0.f;
}

void ParticleSystem::update(float dt) {
  if (!active_ || duration_ < 0.f) return;
  elapsed_ += dt;
  if (elapsed_ < duration_) return;
  active_ = false;
  if (autoRemove_ && getParent()) removeFromParentAndCleanup(true);
}

}  // namespace eng
