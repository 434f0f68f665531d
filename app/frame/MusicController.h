#pragma once
#include <string>
#include <vector>

// Mood of the background music.
enum EmotionType { kEmotionCommon = 1, kEmotionTense = 2, kEmotionExcited = 3 };

// Settings flags of the user-defaults store (default on).
constexpr const char* kSettingMusic = "isMusic";
constexpr const char* kSettingEffect = "isEffect";
// While off, xDoVibrate does not vibrate.
constexpr const char* kSettingVibrate = "isVibrate";

// Every sound of the program: music by mood, effects, voices and the voice
// naming each play. A sound whose file is missing is skipped. Main thread only.
class MusicController {
 public:
  // Returned by playEffect when nothing plays.
  static constexpr unsigned kNoSound = static_cast<unsigned>(-1);
  static constexpr int kChatPhraseCount = 8;

  static MusicController* getInstance();

  // The mood's music, when "isMusic" is on.
  void playBackgroundMusic(bool loop);
  void stopBackgroundMusic();
  // Stores the mood; with music on, switches to the mood's track.
  void setEmotion(int mood);
  int getEmotion() const { return mood_; }
  void reset() { mood_ = kEmotionCommon; }

  // "audio/effect/" + name when that file exists, else empty.
  std::string getSoundFullPath(const std::string& name) const;
  unsigned playEffect(const char* name, bool loop);
  void playButtonClickEffect();
  void playCommonEffect(const char* name);
  // The voice "voice_boy_" or "voice_girl_" + name.
  void playOpertionEffection(const char* name, bool male);
  // One of the eight chat phrases; any other index plays nothing.
  void playChatEffect(int phrase, bool male);
  // The voice naming a three-player play (CardSeq codes, the levels its wild
  // cards stand for, the table's wild level or 0).
  void playOutCardEffect(const signed char* cards, signed char count, const signed char* wildLevels,
                         signed char wildCount, signed char wildLevel, bool male, bool lead, bool own);
  // The voice naming a four-player play; spare is not used.
  void playOutCardEffect4P(const std::vector<char>& cards, bool male, bool spare, bool own);

 private:
  MusicController() = default;
  int mood_ = kEmotionCommon;
};
