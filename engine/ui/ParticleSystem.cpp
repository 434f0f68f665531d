/*
 * Takes the emission duration from a definition file once, then counts frame time against it.
 * create loads the text, sets the duration and starts the count through resetSystem, which does
 * nothing unless the load succeeded. From then on update adds time while the active flag is set,
 * and clears it when the duration is reached.
 */
#include "engine/ui/ParticleSystem.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/Resources.h"

namespace eng {
namespace {

constexpr const char* kDurationKey = "<key>duration</key>";

// The emitter's duration in a particle definition: the number in the element
// after its "duration" key. False when there is none or it is not a number.
bool readDuration(const std::string& text, float& out) {
  size_t key = text.find(kDurationKey);
  if (key == std::string::npos) return false;
  // Takes the text between the first tag after the key and the next tag, whatever the element is
  // called. When no tag follows, the inner find gives npos and so does the outer one.
  size_t open = text.find('>', text.find('<', key + std::strlen(kDurationKey)));
  if (open == std::string::npos) return false;
  size_t close = text.find('<', open);
  if (close == std::string::npos) return false;
  const std::string number = text.substr(open + 1, close - open - 1);
  char* end = nullptr;
  float value = std::strtof(number.c_str(), &end);
  // The whole text must be a number: "2.5s" leaves an unread s and fails, and "inf" parses but is
  // not finite.
  if (end == number.c_str() || *end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
  ParticleSystem* system = createWithInit<ParticleSystem>();
  if (!system) return nullptr;
  system->file_ = file;
  std::string text;
  system->loaded_ = !file.empty() && resources::readText(file, text);
  if (!system->loaded_) {
    log("warning: particle definition \"%s\" is missing", file.c_str());
    return system;
  }
  float duration = kDurationForever;
  if (text.find(kDurationKey) != std::string::npos && !readDuration(text, duration)) {
    log("warning: particle definition \"%s\": duration is not a number", file.c_str());
  }
  // Any negative duration means forever.
  system->duration_ = duration < 0.f ? kDurationForever : duration;
  system->resetSystem();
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
  // Kept last because leaving the parent can destroy this node.
  if (autoRemove_ && getParent()) removeFromParentAndCleanup(true);
}

}  // namespace eng
