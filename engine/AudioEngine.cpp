/*
 * Stands in for a sound device by logging each operation and updating the state it would lead to.
 * Music is described by a file name and a playing flag, and looped effects by a set of ids.
 * Nothing here ends by itself, so music and loops stay on until a call changes them.
 */
#include "engine/AudioEngine.h"

#include <algorithm>

#include "engine/core/BoundedRecord.h"

namespace eng {

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine* audio = new AudioEngine();
  return audio;
}

void AudioEngine::record(const std::string& op, const std::string& file, bool loop, float value, unsigned id) {
  appendBounded(calls_, Call{op, file, loop, value, id});
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { record("preloadBackgroundMusic", file); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  record("playBackgroundMusic", file, loop);
  music_ = file;
  musicLoop_ = loop;
  // An empty name counts as silence, although the call is still recorded.
  musicPlaying_ = !file.empty();
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  record("stopBackgroundMusic", "", false, releaseData ? 1.f : 0.f);
  musicPlaying_ = false;
  // Forgetting the name is what sets stop apart from pause: a later resume finds no music and
  // stays silent.
  music_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  musicPlaying_ = false;
}

void AudioEngine::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  musicPlaying_ = !music_.empty();
}

void AudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic"); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
  // Clamped before recording, so a request for 1.5 is logged as 1.
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  record("setBackgroundMusicVolume", "", false, musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.f, 1.f);
  record("setEffectsVolume", "", false, effectsVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float /*pitch*/, float /*pan*/, float gain) {
  const unsigned id = nextEffect_++;
  // When the unsigned counter wraps round to 0 it moves on to 1, which keeps 0 from ever being an
  // id.
  if (nextEffect_ == 0) nextEffect_ = 1;
  // Only looped ids are tracked; a one-shot effect leaves nothing but its call record.
  if (loop) looping_.insert(id);
  record("playEffect", file, loop, gain, id);
  return id;
}

void AudioEngine::stopEffect(unsigned id) {
  // An unknown or one-shot id is recorded too, and the erase then does nothing.
  record("stopEffect", "", false, 0.f, id);
  looping_.erase(id);
}

void AudioEngine::pauseEffect(unsigned id) { record("pauseEffect", "", false, 0.f, id); }
void AudioEngine::resumeEffect(unsigned id) { record("resumeEffect", "", false, 0.f, id); }

void AudioEngine::stopAllEffects() {
  record("stopAllEffects");
  looping_.clear();
}

void AudioEngine::pauseAllEffects() { record("pauseAllEffects"); }
void AudioEngine::resumeAllEffects() { record("resumeAllEffects"); }
void AudioEngine::preloadEffect(const std::string& file) { record("preloadEffect", file); }
void AudioEngine::unloadEffect(const std::string& file) { record("unloadEffect", file); }

size_t AudioEngine::countCalls(const std::string& op) const {
  return static_cast<size_t>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

void AudioEngine::reset() {
  calls_.clear();
  music_.clear();
  musicPlaying_ = false;
  musicLoop_ = false;
  musicVolume_ = 1.f;
  effectsVolume_ = 1.f;
  nextEffect_ = 1;
  looping_.clear();
}

}  // namespace eng
