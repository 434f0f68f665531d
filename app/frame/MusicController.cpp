/*
 * Chooses and plays the game's music and sound effects, subject to the player's two sound
 * settings. Music follows the current mood. A played hand is classified, mapped to a clip name,
 * prefixed with the speaker's voice and resolved to a file. At each stage a null name or a missing
 * file means silence, not an error, so the lookup functions can return null for plays that have no
 * clip.
 */
#include "app/frame/MusicController.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "rules/DdzCard.h"
#include "rules/LizeCore.h"
#include "rules/four/Client.h"

namespace {

constexpr const char* kEffectFolder = "audio/effect/";
constexpr const char* kMaleVoice = "voice_boy_";
constexpr const char* kFemaleVoice = "voice_girl_";
constexpr const char* kButtonClick = "btn_click.mp3";
constexpr float kPitch = 1.0f;
constexpr float kPan = 0.0f;
constexpr float kGain = 1.0f;
constexpr int kPlaneCards = 5;

// Indexed by mood; entry 0 is null and is kept away from the engine by the range check in
// playBackgroundMusic.
const char* const kMoodMusic[] = {nullptr, "audio/music/bg_common.mp3", "audio/music/bg_tense.mp3",
                                  "audio/music/bg_excited.mp3"};

// Indexed by CardNumber 1..15.
const char* const kSingleVoices[] = {nullptr,        "singleA.mp3",   "single2.mp3",  "single3.mp3",
                                     "single4.mp3",  "single5.mp3",   "single6.mp3",  "single7.mp3",
                                     "single8.mp3",  "single9.mp3",   "single10.mp3", "singleJ.mp3",
                                     "singleQ.mp3",  "singleK.mp3",   "joker_small.mp3", "joker_big.mp3"};
// Indexed by CardNumber 1..15; the three-player table names pairs up to 13.
const char* const kPairVoices[] = {nullptr,      "pairA.mp3",  "pair2.mp3", "pair3.mp3",       "pair4.mp3",
                                   "pair5.mp3",  "pair6.mp3",  "pair7.mp3", "pair8.mp3",       "pair9.mp3",
                                   "pair10.mp3", "pairJ.mp3",  "pairQ.mp3", "pairK.mp3",       "joker_small.mp3",
                                   "joker_big.mp3"};
// The cap makes a pair numbered 14 or 15 silent at the three-player table, while the four-player
// lookup reads on to the joker clips.
constexpr int kPairVoices3P = 13;
constexpr int kVoicesByNumber = 15;

const char* const kChatVoices[] = {"be_quick.mp3",    "praise.mp3",  "no_noise.mp3",  "sayhello.mp3",
                                   "cooperation.mp3", "goodbye.mp3", "no_network.mp3", "pig_partner.mp3"};

// A setting that was never stored counts as on.
bool setting(const char* key) { return eng::UserDefault::getInstance()->getBoolForKey(key, true); }

// The bounds check also skips the null entry 0, so number 0, used for an empty play, gives no
// voice.
const char* byNumber(const char* const* table, int number, int last) {
  return number >= 1 && number <= last ? table[number] : nullptr;
}

const char* bombVoice(bool own) { return own ? "i_bomb.mp3" : "bomb_you.mp3"; }

// The face number a card names: for a wild card, that of the level it stands for.
int namedNumber(const Card& card) {
  // A wild card standing for another card is announced as that card; with no replacement level it
  // keeps its own number.
  if (card.isRascal && card.replaceLevel != 0) return levelToNumber(card.replaceLevel);
  return card.number;
}

const char* threePlayerVoice(const DdzCard& play, bool own) {
  // The front card names the whole play, which is enough for solos and pairs, the two types that
  // use the number.
  const int number = play.cards.empty() ? 0 : namedNumber(play.cards.front());
  // True from six cards on. A trio with a pair has five cards and is a single group, while two
  // trios with two solos have eight and get the plane clip.
  const bool plane = play.cards.size() > static_cast<size_t>(kPlaneCards);
  switch (play.type) {
    case DdzCardType::Solo: return byNumber(kSingleVoices, number, kVoicesByNumber);
    case DdzCardType::Pair: return byNumber(kPairVoices, number, kPairVoices3P);
    case DdzCardType::SoloChain: return "straight.mp3";
    case DdzCardType::PairChain: return "pairs.mp3";
    case DdzCardType::Trio: return "three_with_none.mp3";
    case DdzCardType::TrioWithSolo: return plane ? "plane.mp3" : "three_with_one.mp3";
    case DdzCardType::TrioWithPair: return plane ? "plane.mp3" : "three_with_two.mp3";
    case DdzCardType::TrioChain:
    case DdzCardType::TrioWithSoloChain:
    case DdzCardType::TrioWithPairChain: return "plane.mp3";
    case DdzCardType::FourWith2Solo:
    case DdzCardType::FourWith2Pair: return "four_with_two.mp3";
    case DdzCardType::BombMix:
    case DdzCardType::Bomb:
    case DdzCardType::Nuke: return bombVoice(own);
    default: return nullptr;
  }
}

// Takes the type code from analyseType. Codes 1 and 2 need the face number, the other handled
// codes map to a fixed clip, and an unlisted code stays silent.
const char* fourPlayerVoice(int type, int firstNumber, bool own) {
  switch (type) {
    case 1: return byNumber(kSingleVoices, firstNumber, kVoicesByNumber);
    case 2: return byNumber(kPairVoices, firstNumber, kVoicesByNumber);
    case 3: return "three_with_none.mp3";
    case 4: return "three_with_two.mp3";
    case 5: return "straight.mp3";
    case 6: return "pairs.mp3";
    case 7:
    case 8: return "plane.mp3";
    case 9:
    case 10: return bombVoice(own);
    default: return nullptr;
  }
}

}  // namespace

MusicController* MusicController::getInstance() {
  static MusicController controller;
  return &controller;
}

void MusicController::playBackgroundMusic(bool loop) {
  if (!setting(kSettingMusic)) return;
  // Guards the array index, since setEmotion stores whatever mood it is given.
  if (mood_ < kEmotionCommon || mood_ > kEmotionExcited) return;
  eng::AudioEngine::getInstance()->playBackgroundMusic(kMoodMusic[mood_], loop);
}

void MusicController::stopBackgroundMusic() {
  // Does nothing while the music setting is off, so code that switches the setting off has to stop
  // the track first.
  if (!setting(kSettingMusic)) return;
  eng::AudioEngine::getInstance()->stopBackgroundMusic(false);
}

void MusicController::setEmotion(int mood) {
  // Repeating the current mood must not restart the track from its beginning.
  if (mood == mood_) return;
  // Stored even with music off, so a later playBackgroundMusic picks the track for the latest
  // mood.
  mood_ = mood;
  if (!setting(kSettingMusic)) return;
  if (eng::AudioEngine::getInstance()->isBackgroundMusicPlaying()) stopBackgroundMusic();
  playBackgroundMusic(true);
}

std::string MusicController::getSoundFullPath(const std::string& name) const {
  std::string path = kEffectFolder + name;
  // An empty string marks a missing file, which playEffect turns into kNoSound.
  return eng::FileUtils::getInstance()->isFileExist(path) ? path : std::string();
}

unsigned MusicController::playEffect(const char* name, bool loop) {
  // The null test comes before the name is converted to std::string, which must not be built from
  // null.
  if (name == nullptr || !setting(kSettingEffect)) return kNoSound;
  std::string path = getSoundFullPath(name);
  if (path.empty()) return kNoSound;
  return eng::AudioEngine::getInstance()->playEffect(path, loop, kPitch, kPan, kGain);
}

void MusicController::playButtonClickEffect() { playEffect(kButtonClick, false); }

void MusicController::playCommonEffect(const char* name) { playEffect(name, false); }

void MusicController::playOpertionEffection(const char* name, bool male) {
  // Covers plays without a clip, and appending null to a string would be undefined.
  if (name == nullptr) return;
  // For a male speaker "single3.mp3" becomes "voice_boy_single3.mp3"; the folder is added later by
  // getSoundFullPath.
  playCommonEffect((std::string(male ? kMaleVoice : kFemaleVoice) + name).c_str());
}

void MusicController::playChatEffect(int phrase, bool male) {
  // Keeps the index inside kChatVoices, so kChatPhraseCount must not exceed the table's length.
  if (phrase < 0 || phrase >= kChatPhraseCount) return;
  playOpertionEffection(kChatVoices[phrase], male);
}

void MusicController::playOutCardEffect(const signed char* cards, signed char count, const signed char* wildLevels,
                                        signed char wildCount, signed char wildLevel, bool male, bool lead, bool own) {
  if (cards == nullptr || count <= 0) return;
  DdzCard play;
  // Supplies both the type code tested below and the play whose cards and type select the clip.
  const int type = LizeCore::classifyPlay({cards, count}, {wildLevels, wildCount}, wildLevel, play);
  // These types are announced by name even when answering another play.
  const bool named = type == DdzCardType::Solo || type == DdzCardType::Pair || type == DdzCardType::BombMix ||
                     type == DdzCardType::Bomb || type == DdzCardType::Nuke;
  // A straight that leads says "straight.mp3"; the same straight played as an answer gets one of
  // the two general lines, chosen by whether the play is the player's own.
  if (!lead && !named) {
    playOpertionEffection(own ? "deal_against.mp3" : "deal_dead.mp3", male);
    return;
  }
  playOpertionEffection(threePlayerVoice(play, own), male);
}

void MusicController::playOutCardEffect4P(const std::vector<char>& cards, bool male, bool /*spare*/, bool own) {
  // Converts each char to the card type the rules code expects.
  std::vector<CardSeq> seqs(cards.begin(), cards.end());
  const int type = tarvu_ddz::client::analyseType(seqs);
  // An empty play yields 0, which byNumber rejects, so front is never called on an empty vector.
  const int firstNumber = seqs.empty() ? 0 : seqToNumber(seqs.front());
  playOpertionEffection(fourPlayerVoice(type, firstNumber, own), male);
}
