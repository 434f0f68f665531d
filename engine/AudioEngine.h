#pragma once
#include <set>
#include <string>
#include <vector>

namespace eng {

// Background music and sound effects. There is no sound device: the calls are
// recorded, and the state a player would hear is kept (what music plays, which
// looped effects are on, the volumes).
class AudioEngine {
 public:
  struct Call {
    std::string op;    // the method name, e.g. "playEffect"
    std::string file;  // empty when the call has none
    bool loop = false;
    float value = 0.f;  // a volume, when the call sets one
    unsigned id = 0;    // the effect id, when the call has one
  };

  static AudioEngine* getInstance();

  void preloadBackgroundMusic(const std::string& file);
  void playBackgroundMusic(const std::string& file, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return musicPlaying_; }
  const std::string& getCurrentMusic() const { return music_; }
  bool isMusicLooping() const { return musicLoop_; }

  // Volumes are clamped to [0, 1].
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  // Returns a new id (never 0). A looped effect stays on until stopped.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                      float gain = 1.f);
  void stopEffect(unsigned id);
  void pauseEffect(unsigned id);
  void resumeEffect(unsigned id);
  void stopAllEffects();
  void pauseAllEffects();
  void resumeAllEffects();
  void preloadEffect(const std::string& file);
  void unloadEffect(const std::string& file);
  bool isEffectLooping(unsigned id) const { return looping_.count(id) > 0; }

  // The calls so far (the newest kMaxRecord).
  const std::vector<Call>& getCalls() const { return calls_; }
  // Calls with that method name, of those kept.
  size_t countCalls(const std::string& op) const;
  void clearCalls() { calls_.clear(); }
  // Silence, default volumes (1.0), no calls, ids from 1.
  void reset();

 private:
  AudioEngine() = default;
  void record(const std::string& op, const std::string& file = "", bool loop = false, float value = 0.f,
              unsigned id = 0);

  std::vector<Call> calls_;
  std::string music_;
  bool musicPlaying_ = false;
  bool musicLoop_ = false;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
  unsigned nextEffect_ = 1;
  std::set<unsigned> looping_;
};

}  // namespace eng
