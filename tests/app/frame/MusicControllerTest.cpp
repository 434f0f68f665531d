/*
 * Checks which sound file the music controller picks for button clicks, chat phrases, moods and
 * plays of cards, and that the stored switches for effects and music silence it. Sound files are
 * registered as virtual files and the audio engine records its calls, so nothing has to be heard.
 * A test makes a call and then compares played(), which returns the effects since it was last
 * asked, with the expected file.
 */
#include "app/frame/MusicController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"
#include "tests/support/EngineTest.h"

namespace {

// Every sound file of the app, as virtual files.
const char* const kEffects[] = {
    "btn_click.mp3", "clock_countdown.mp3", "getAward.mp3",
};
// Each name is registered for both the boy and the girl voice. The controller plays nothing for a
// file it cannot find, so a new voice must be listed here before a test can expect it.
const char* const kVoices[] = {
    "singleA.mp3", "single5.mp3", "singleK.mp3", "joker_big.mp3", "pair5.mp3", "pairK.mp3",
    "straight.mp3", "pairs.mp3", "three_with_one.mp3", "three_with_two.mp3", "three_with_none.mp3",
    "plane.mp3", "four_with_two.mp3", "i_bomb.mp3", "bomb_you.mp3", "deal_against.mp3", "deal_dead.mp3",
    "praise.mp3", "be_quick.mp3", "pig_partner.mp3", "call_lord.mp3",
};

class MusicControllerTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    for (const char* e : kEffects) files->addVirtualFile(std::string("audio/effect/") + e, "x");
    for (const char* v : kVoices) {
      files->addVirtualFile(std::string("audio/effect/voice_boy_") + v, "x");
      files->addVirtualFile(std::string("audio/effect/voice_girl_") + v, "x");
    }
    // Both sets of check functions are set up before any cards are played, and TearDown clears
    // them again.
    initcheckDDZFunc();
    initcheckDDZLZFunc();
    // The controller is shared, so the mood of an earlier test is undone. This comes before
    // audio->reset() because changing the mood can itself start a track.
    music->setEmotion(kEmotionCommon);
    audio->reset();
  }
  void TearDown() override {
    ClearCheckFunc();
    EngineTest::TearDown();
  }
  // Files of the effects played since the last call.
  std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& call : audio->getCalls())
      if (call.op == "playEffect") out.push_back(call.file);
    // Clearing the record makes the next expectation cover just the calls made after this one.
    audio->clearCalls();
    return out;
  }
  // A list of one, so comparing it with played() also fails if a second effect was played.
  static std::vector<std::string> voice(const std::string& name, bool male = true) {
    return {std::string("audio/effect/") + (male ? "voice_boy_" : "voice_girl_") + name};
  }
  void play3(std::vector<signed char> cards, bool lead, bool own = false, std::vector<signed char> wild = {},
             signed char wildLevel = 0) {
    // Without wild cards the controller gets a null pointer and a count of 0. The fixed true
    // selects the male voice, which voice() also assumes by default.
    music->playOutCardEffect(cards.data(), static_cast<signed char>(cards.size()), wild.empty() ? nullptr : wild.data(),
                             static_cast<signed char>(wild.size()), wildLevel, true, lead, own);
  }

  MusicController* music = MusicController::getInstance();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
};

TEST_F(MusicControllerTest, EffectsFollowTheStoredSwitch) {
  EXPECT_NE(music->playEffect("btn_click.mp3", false), MusicController::kNoSound);
  EXPECT_EQ(played(), std::vector<std::string>{"audio/effect/btn_click.mp3"});
  EXPECT_EQ(music->playEffect("missing.mp3", false), MusicController::kNoSound);
  EXPECT_TRUE(played().empty());

  // The switch is changed in storage alone and the controller is not told, so it has to read the
  // stored value when asked to play.
  eng::UserDefault::getInstance()->setBoolForKey("isEffect", false);
  EXPECT_EQ(music->playEffect("btn_click.mp3", true), MusicController::kNoSound);
  music->playButtonClickEffect();
  music->playCommonEffect("clock_countdown.mp3");
  music->playOpertionEffection("call_lord.mp3", true);
  music->playChatEffect(1, false);
  play3({5}, true);
  EXPECT_TRUE(played().empty());
  music->playBackgroundMusic(true);  // music does not depend on effects
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(MusicControllerTest, MoodIsStoredWhileMusicIsOffAndPlayedWhenOn) {
  eng::UserDefault::getInstance()->setBoolForKey("isMusic", false);
  // Nothing starts now, but the mood is kept: when music is switched on below, the excited track
  // plays.
  music->setEmotion(kEmotionExcited);
  music->playBackgroundMusic(true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  eng::UserDefault::getInstance()->setBoolForKey("isMusic", true);
  music->playBackgroundMusic(true);
  EXPECT_EQ(audio->getCurrentMusic(), "audio/music/bg_excited.mp3");
  EXPECT_TRUE(audio->isMusicLooping());
  // With music on, a new mood switches the track; the same mood leaves it.
  music->setEmotion(kEmotionTense);
  EXPECT_EQ(audio->getCurrentMusic(), "audio/music/bg_tense.mp3");
  audio->clearCalls();
  music->setEmotion(kEmotionTense);
  // Setting the same mood again must not touch the audio engine, or the track would start over.
  EXPECT_TRUE(audio->getCalls().empty());
  music->setEmotion(9);  // no such mood: silence
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(MusicControllerTest, ChatPhrasesOutsideTheEightPlayNothing) {
  music->playChatEffect(1, true);
  EXPECT_EQ(played(), voice("praise.mp3"));
  music->playChatEffect(7, false);
  EXPECT_EQ(played(), voice("pig_partner.mp3", false));
  // Valid phrases run from 0 to 7. The values here are the first two past the end, negative ones
  // and a very large one, none of which may be used as an index.
  for (int phrase : {8, 9, -1, -8, 16777215}) {
    music->playChatEffect(phrase, true);
    EXPECT_TRUE(played().empty()) << phrase;
  }
}

TEST_F(MusicControllerTest, ThreePlayerPlayVoices) {
  // CardSeq: suit block * 13 + face number.
  const std::vector<signed char> straight{3, 17, 31, 45, 7};  // 3 4 5 6 7
  // The same straight gets three voices: following someone else's play, following as one's own,
  // and leading, where the play is named.
  play3(straight, false, false);
  EXPECT_EQ(played(), voice("deal_dead.mp3"));
  play3(straight, false, true);
  EXPECT_EQ(played(), voice("deal_against.mp3"));
  play3(straight, true);
  EXPECT_EQ(played(), voice("straight.mp3"));
  // 18 is 13 + 5, the five of the next suit. Unlike the straight, a pair is named by its rank even
  // when it follows.
  play3({5, 18}, false);  // a pair of fives, following
  EXPECT_EQ(played(), voice("pair5.mp3"));
  play3({9, 22, 35, 4}, true);  // trio of nines with a four
  EXPECT_EQ(played(), voice("three_with_one.mp3"));
  play3({3, 16, 29, 4, 17, 30, 9, 11}, true);  // 333 444 + 9 + J
  EXPECT_EQ(played(), voice("plane.mp3"));
  // 19, 32 and 45 are 6 plus 13, 26 and 39, which makes four sixes. A bomb has its own pair of
  // voices, chosen by whether the play is one's own.
  play3({6, 19, 32, 45}, false, true);  // a bomb, following, own
  EXPECT_EQ(played(), voice("i_bomb.mp3"));
  play3({53, 54}, false, false);
  EXPECT_EQ(played(), voice("bomb_you.mp3"));
  play3({1}, true);
  EXPECT_EQ(played(), voice("singleA.mp3"));
}

TEST_F(MusicControllerTest, AWildCardNamesTheLevelItStandsFor) {
  // Wild rank 7 (level 5); a single wild 7 standing for a king (level 11).
  play3({7}, true, false, {11}, 5);
  EXPECT_EQ(played(), voice("singleK.mp3"));
  // A joker's level is no wild rank: the joker names itself.
  play3({54}, true, false, {11}, 15);
  EXPECT_EQ(played(), voice("joker_big.mp3"));
}

TEST_F(MusicControllerTest, FourPlayerPlayVoices) {
  // A card number can occur twice in this game, so two big jokers are a legal pair, and it is
  // named like the single joker.
  music->playOutCardEffect4P({54, 54}, true, false, false);
  EXPECT_EQ(played(), voice("joker_big.mp3"));
  // 5, 18 and 31 are fives of three suits, each held twice. Six of a kind counts as a bomb.
  music->playOutCardEffect4P({5, 5, 18, 18, 31, 31}, true, false, true);  // six fives
  EXPECT_EQ(played(), voice("i_bomb.mp3"));
  // A three and a five form no play, so no voice is chosen.
  music->playOutCardEffect4P({3, 5}, true, false, false);  // no play
  EXPECT_TRUE(played().empty());
}

}  // namespace
