/*
 * Checks the table effects of AnimatePlayer by what they put on a layer: skeletons, sprites and
 * cards, with their positions, stacking order and lifetimes, and the sounds, vibrations and shake
 * notifications that go with them. The fixture points one player at the layer, and shown() reads
 * the skeletons back as plain values. Most timing checks step the frames to just before and just
 * after an expected moment. Head positions and card skins are globals that some tests write before
 * they start an effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/java/JavaCalls.h"
#include "app/state/AppGlobals.h"
#include "app/state/SkeletonHelper.h"
#include "engine/Layer.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Sprite.h"
#include "net/link/SceneMessages.h"
#include "platform/JavaStandIn.h"
#include "rules/DdzCard.h"
#include "rules/four/Cards.h"
#include "table/views/AnimatePlayer.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewEvents.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/NodeLookup.h"
#include "tests/table/views/TableViewTest.h"

namespace {

using eng::test::advance;

// What a shown skeleton is: its data name and animation, where and how often.
struct Shown {
  std::string name;
  std::string animation;
  int plays;
  eng::Vec2 at;
  float scale;
};

class AnimatePlayerTest : public eng::test::TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    effects = AnimatePlayer::create(false);
    // The fixture keeps its own reference, which is given back in TearDown or when useFourPlayers
    // swaps the player.
    effects->retain();
    effects->setRender(layer);
    eng::NotificationCenter::getInstance().addObserver(
        this, [this](void*) { ++shakes; }, kEventPlaySceneShake);
  }
  void TearDown() override {
    // The observer captures this, so it has to go before the fixture does; a later shake would
    // otherwise count into a destroyed object.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    effects->release();
    TableViewTest::TearDown();
  }
  // The new player needs the layer as well, since effects without a render layer show nothing.
  void useFourPlayers() {
    effects->release();
    effects = AnimatePlayer::create(true);
    effects->retain();
    effects->setRender(layer);
  }
  // Searches below the layer's direct children too, which is how the bomb's skeleton inside its
  // holder is found. Tests index the result, so they depend on skeletons coming back in the order
  // they were added.
  std::vector<Shown> shown() const {
    std::vector<eng::ArmatureDisplay*> all;
    eng::test::findAllByClass<eng::ArmatureDisplay>(layer, all);
    std::vector<Shown> out;
    for (auto* d : all)
      out.push_back({d->getDataName(), d->getAnimationName(), d->getPlayTimes(), d->getPosition(), d->getScale()});
    return out;
  }
  std::vector<std::string> shownNames() const {
    std::vector<std::string> out;
    for (const Shown& s : shown()) out.push_back(s.name + ":" + s.animation);
    return out;
  }
  static int vibrations() {
    int n = 0;
    // Only calls whose first argument is 500 count; a vibration with another value would not show
    // up here.
    for (const auto& c : plat::JavaStandIn::getInstance().callsTo("doVibrate")) n += c.args.at(0).asInt() == 500;
    return n;
  }
  eng::Vec2 centre() const { return eng::Vec2(750, 375); }

  AnimatePlayer* effects = nullptr;
  int shakes = 0;
};

TEST_F(AnimatePlayerTest, ThreePlayerPlaysPickTheirAnimation) {
  struct Case {
    int type;
    const char* name;
    float lasts;
  };
  const Case cases[] = {
      {DdzCardType::SoloChain, "singleLine", 2},       {DdzCardType::PairChain, "doubleLine", 2},
      {DdzCardType::TrioChain, "airPlane", 2},         {DdzCardType::TrioWithSoloChain, "airPlane", 2},
      {DdzCardType::TrioWithPairChain, "airPlane", 2}, {DdzCardType::Nuke, "rocket", 5},
  };
  for (const Case& c : cases) {
    effects->playOutCardAnimate(c.type, 0);
    const auto s = shown();
    ASSERT_EQ(s.size(), 1u) << c.name;
    EXPECT_EQ(s[0].name, c.name);
    EXPECT_EQ(s[0].animation, "newAnimation");
    EXPECT_EQ(s[0].plays, 1);
    EXPECT_EQ(s[0].at, centre());
    EXPECT_EQ(layer->getChildren().front()->getLocalZOrder(), AnimatePlayer::kEffectZ);
    // Brackets the end of the effect: with lasts at 2 the skeleton must be there at 1.95 s and
    // gone at 2.05 s. The emptied layer also lets the next case expect exactly one skeleton.
    advance(c.lasts - 0.05f);
    EXPECT_EQ(shown().size(), 1u) << c.name << " went early";
    advance(0.1f);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << c.name << " stayed";
  }
  // Types without an animation, and the unknown value 0x7777, must add no node at all.
  for (int type : std::vector<int>{DdzCardType::Solo, DdzCardType::Pair, DdzCardType::Trio, DdzCardType::TrioWithSolo,
                                   DdzCardType::FourWith2Pair, DdzCardType::None, 0x7777}) {
    effects->playOutCardAnimate(type, 1);
  }
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimatePlayerTest, PlaneAndRocketSoundAndTheRocketShakesThePhone) {
  effects->playPlane();
  EXPECT_EQ(takeEffects(), (std::vector<std::string>{"audio/effect/fx_plane_fly.mp3"}));
  EXPECT_EQ(vibrations(), 0);
  effects->playRocket();
  // Only the rocket's sound is expected, so takeEffects has to hand over the sounds since the
  // previous call and forget them.
  EXPECT_EQ(takeEffects(), (std::vector<std::string>{"audio/effect/fx_rocket_launch.mp3"}));
  EXPECT_EQ(vibrations(), 1);
}

TEST_F(AnimatePlayerTest, FourPlayerPlaysAndTheirBombBadges) {
  useFourPlayers();
  // The second argument picks the badge of a bomb: 8 gives b3, while 4, 5 and 7 below give b2.
  effects->playOutCardAnimate4P(tarvu_ddz::Bomb, 8);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"base:b3"}));  // the bomb's own skeleton comes at 1 s
  layer->removeAllChildren();
  for (signed char n : {4, 5, 7}) {
    effects->playOutCardAnimate4P(tarvu_ddz::Bomb, n);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"base:b2"})) << int(n);
    layer->removeAllChildren();
  }
  // One call adds two skeletons, the rocket first and its badge second.
  effects->playOutCardAnimate4P(tarvu_ddz::FourJokers, 4);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"rocket:newAnimation", "base:b3"}));
  layer->removeAllChildren();
  // No frames run between these calls, so the three skeletons stand side by side and their order
  // can be checked.
  effects->playOutCardAnimate4P(tarvu_ddz::Straight, 5);
  effects->playOutCardAnimate4P(tarvu_ddz::PairStraight, 6);
  effects->playOutCardAnimate4P(tarvu_ddz::ThreeofaKindStraightplusPairs, 10);
  EXPECT_EQ(shownNames(),
            (std::vector<std::string>{"singleLine:newAnimation", "doubleLine:newAnimation", "airPlane:newAnimation"}));
  layer->removeAllChildren();
  effects->playOutCardAnimate4P(tarvu_ddz::ThreeofaKindplusaPair, 5);
  effects->playOutCardAnimate4P(tarvu_ddz::Invalid, 0);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimatePlayerTest, BombSoundsAndShakesTheTableAtOneSecondAndGoesAtTwoPointTwo) {
  effects->playBomb(true, 0);
  EXPECT_EQ(vibrations(), 1);
  // The parts of the bomb hang below a single child of the layer, so the layer's count stays at 1
  // until the whole effect goes.
  eng::Node* holder = layer->getChildren().front();
  std::vector<eng::Sprite*> sprites;
  eng::test::findAllByClass<eng::Sprite>(holder, sprites);
  ASSERT_EQ(sprites.size(), 6u);  // four glows, the bomb, the crack
  eng::Sprite* bomb = sprites[4];
  EXPECT_EQ(bomb->getPicture(), "gameScene/outCardAnimation/bomb/bomb.png");
  EXPECT_EQ(bomb->getPosition(), eng::Vec2(-50, 100));
  // The start position is read before any frame has run; the hidden bomb and the faint glows are
  // checked only once the first frame has been processed.
  eng::test::runFrames(1);
  EXPECT_FALSE(bomb->isVisible());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(sprites[i]->getOpacity(), 10);
  EXPECT_EQ(sprites[1]->getAnchorPoint(), eng::Vec2(0, 0));
  EXPECT_TRUE(sprites[1]->isFlippedY());
  EXPECT_TRUE(sprites[2]->isFlippedX() && sprites[2]->isFlippedY());
  EXPECT_EQ(sprites[3]->getPosition(), eng::Vec2(1500, 750));

  // With the single frame above this makes about 0.95 s, just short of the impact. The steps that
  // follow reach about 1.05 s, 2.15 s and 2.25 s, on either side of the impact and of the removal.
  advance(0.93f);
  EXPECT_EQ(shakes, 0);
  EXPECT_TRUE(takeEffects().empty());
  EXPECT_TRUE(shown().empty());
  advance(0.1f);
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(takeEffects(), (std::vector<std::string>{"audio/effect/prop_bomb.mp3"}));
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"bomb:newAnimation"}));
  // The flying sprite has reached the centre and is hidden, while the skeleton and the crack are
  // on show.
  EXPECT_EQ(bomb->getPosition(), centre());
  EXPECT_FALSE(bomb->isVisible());
  EXPECT_TRUE(sprites[5]->isVisible());  // the crack
  advance(1.1f);
  EXPECT_EQ(layer->getChildrenCount(), 1u);
  advance(0.1f);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  // The shake belongs to the impact alone and must not come again by the time the effect is
  // removed.
  EXPECT_EQ(shakes, 1);
}

TEST_F(AnimatePlayerTest, BombFliesInFromTheSideOfItsPlayer) {
  struct Case {
    SeatType seat;
    eng::Vec2 start;
  };
  // Seats 0 and 2 start beyond the left edge at different heights, and seat 1 starts beyond the
  // right one. Seat -1 has no side of its own and starts at the origin, yet still flies to the
  // centre.
  for (Case c : {Case{0, {-50, 100}}, Case{1, {1550, 600}}, Case{2, {-50, 600}}, Case{-1, {0, 0}}}) {
    effects->playBomb(false, c.seat);
    std::vector<eng::Sprite*> sprites;
    // Takes the newest child of the layer, which is the holder that playBomb has just added.
    eng::test::findAllByClass<eng::Sprite>(layer->getChildren().back(), sprites);
    EXPECT_EQ(sprites[4]->getPosition(), c.start) << c.seat;
    advance(0.7f);
    EXPECT_TRUE(sprites[4]->isVisible());
    EXPECT_NE(sprites[4]->getRotation(), 0.f);
    advance(0.35f);
    EXPECT_EQ(sprites[4]->getPosition(), centre()) << c.seat;
    EXPECT_FLOAT_EQ(sprites[4]->getRotation(), 320.f);
    // 0.7 + 0.35 + 1.2 makes 2.25 s, past the end of the effect, so each case leaves the layer
    // empty for the next.
    advance(1.2f);
  }
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimatePlayerTest, SpringAndMultipleBadges) {
  effects->playSpring();
  effects->playUnSpring();
  effects->playBombMulti(4);
  effects->playBrightMulti(1, 5);
  const auto s = shown();
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].name, "spring");
  EXPECT_EQ(s[1].name, "unSpring");
  // The multiple becomes part of the animation name: 4 gives b4 for the bomb badge, and 5 gives m5
  // for the badge at the slot of seat 1.
  EXPECT_EQ(s[2].name + ":" + s[2].animation, "base:b4");
  EXPECT_EQ(s[2].at, centre());
  EXPECT_EQ(s[3].name + ":" + s[3].animation, "base:m5");
  EXPECT_EQ(s[3].at, g_posOutTip3P[1]);
  // All four effects started together. The two badges are gone by 2.05 s, while both spring
  // skeletons remain and must have left by 5.05 s.
  advance(2.05f);
  EXPECT_EQ(shownNames(), (std::vector<std::string>{"spring:newAnimation", "unSpring:newAnimation"}));
  advance(3.f);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimatePlayerTest, ShowCardsBadgeUsesTheThreePlayerSlotsAtEveryTable) {
  useFourPlayers();
  effects->playBrightMulti(2, 4);
  // This player was created for four, yet the position comes from the three-player slots.
  EXPECT_EQ(shown().at(0).at, g_posOutTip3P[2]);
  layer->removeAllChildren();
  // Seats outside the slots, below as well as above, add nothing.
  effects->playBrightMulti(-1, 2);
  effects->playBrightMulti(4, 2);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimatePlayerTest, LevelTipsPopUpAfterASecondAndShrinkAway) {
  effects->playLevelUp();
  auto* tip = dynamic_cast<eng::Sprite*>(layer->getChildren().front());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getPicture(), "gameScene/gameoverNode/levelUpTip.png");
  EXPECT_EQ(tip->getPosition(), eng::Vec2(750, 475));
  EXPECT_EQ(tip->getLocalZOrder(), AnimatePlayer::kLevelTipZ);
  // The checks fall at 0.95 s (still hidden), 1.05 s (visible and below half size), 1.25 s (full
  // size) and 2.6 s (removed).
  advance(0.95f);
  EXPECT_FALSE(tip->isVisible());
  advance(0.1f);
  EXPECT_TRUE(tip->isVisible());
  EXPECT_LT(tip->getScale(), 0.5f);
  advance(0.2f);
  EXPECT_EQ(tip->getScale(), 1.f);
  advance(1.35f);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  effects->playLevelDown();
  EXPECT_EQ(dynamic_cast<eng::Sprite*>(layer->getChildren().front())->getPicture(),
            "gameScene/gameoverNode/levelDownTip.png");
}

TEST_F(AnimatePlayerTest, SeeingTheBottomCardsFlipsThreeCardsAndReportsEachOnce) {
  // Only the middle seat gets another skin, so the test can tell that card i takes the back of
  // seat i. The outer two are expected with 5200.
  g_selectPoke[1] = 5203;
  const signed char cards[] = {1, 53, 26};
  effects->playerSeeBeneath(cards);
  std::vector<PokerCard*> faces;
  eng::test::findAllByClass<PokerCard>(layer, faces);
  ASSERT_EQ(faces.size(), 3u);
  // The cards are expected to be hidden after one processed frame, not directly after the call.
  eng::test::runFrames(1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(faces[i]->getCardData(), cards[i]);
    EXPECT_EQ(faces[i]->getSkinSeat(), i);
    EXPECT_EQ(faces[i]->getLocalZOrder(), AnimatePlayer::kSeeBeneathZ);
    EXPECT_FALSE(faces[i]->isVisible());
  }
  auto pictures = [this](const std::string& part) {
    std::vector<std::string> out;
    for (eng::Node* n : layer->getChildren()) {
      auto* s = dynamic_cast<eng::Sprite*>(n);
      // PokerCard nodes are passed over, so a face is never counted as a back or as the eye.
      if (s != nullptr && dynamic_cast<PokerCard*>(n) == nullptr && s->getPicture().find(part) != std::string::npos)
        out.push_back(s->getPicture());
    }
    return out;
  };
  EXPECT_EQ(pictures("cardBg_3"), (std::vector<std::string>{"common/propIcon/poke_5200/cardBg_3.png",
                                                            "common/propIcon/poke_5203/cardBg_3.png",
                                                            "common/propIcon/poke_5200/cardBg_3.png"}));
  EXPECT_EQ(pictures("seecard").size(), 1u);
  advance(0.55f);
  EXPECT_TRUE(pictures("seecard").empty());  // the eye has gone up and faded
  // The backs are checked at about 1.47 s, still there, and at about 1.57 s, gone; the faces show
  // from then on.
  advance(0.9f);
  EXPECT_EQ(pictures("cardBg_3").size(), 3u);
  advance(0.1f);
  EXPECT_TRUE(pictures("cardBg_3").empty());  // the backs narrowed away as the faces come
  EXPECT_TRUE(faces[1]->isVisible());
  EXPECT_EQ(faces[1]->getPosition(), eng::Vec2(750, 375));
  // Works back to the frame in which the effect began. At 60 frames a second the steps of 0.55,
  // 0.9 and 0.1 s are 33 + 54 + 6 = 93 frames, and the single frame run earlier is the extra 1.
  const unsigned start = frame() - eng::test::framesFor(1.55f) - 1;
  eng::test::runUntil([&] { return !scene->got.empty(); }, 120);
  // Leaves a few more frames after the first message, so the other cards' messages are in and a
  // surplus one would be noticed.
  advance(0.05f);
  ASSERT_EQ(scene->got.size(), 3u);
  for (const auto& g : scene->got) {
    EXPECT_EQ(g.id, kSceneMsgShowBottomCards);
    // 2.45 s is 147 frames after the start, with one frame allowed either way.
    EXPECT_NEAR(g.frame - start, 2.45 * 60, 1);
  }
  advance(0.1f);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimatePlayerTest, PropFliesForItsDistanceLandsThenGoesAfterItsHold) {
  // Sets the two heads 500 apart. The flight takes distance / 1000 seconds, here 0.5 s, so the
  // icon is still flying at 0.45 s and has landed at 0.55 s.
  g_posHead3P[1] = eng::Vec2(g_posHead3P[2].x + 500, g_posHead3P[2].y);
  effects->playAnimateAtGame(4003, 2, 1);
  auto* icon = dynamic_cast<eng::Sprite*>(layer->getChildren().front());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getPicture(), "common/propIcon/emotion_4003.png");
  EXPECT_EQ(icon->getPosition(), g_posHead3P[2]);
  advance(0.45f);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(icon->isVisible());
  advance(0.1f);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(icon->getRotation(), 0.f);  // 4003 flies straight
  const auto s = shown();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].name, "a3");
  EXPECT_EQ(s[0].animation, "newAnimation");
  EXPECT_EQ(s[0].plays, 3);
  EXPECT_EQ(s[0].at, g_posHead3P[1]);
  EXPECT_EQ(takeEffects(), (std::vector<std::string>{"audio/effect/a3.mp3"}));
  // The hidden icon stays on the layer beside the skeleton, hence two children at 5.4 s; both must
  // be gone at 5.5 s.
  advance(4.85f);
  EXPECT_EQ(layer->getChildrenCount(), 2u);
  advance(0.1f);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimatePlayerTest, PropsSpinLiftOrHoldShorterByTheirTable) {
  const float d = g_posHead3P[0].distance(g_posHead3P[1]);
  effects->playAnimateAtGame(4002, 0, 1);
  auto* spinning = dynamic_cast<eng::Sprite*>(layer->getChildren().front());
  advance(d / 1000 + 0.05f);
  // The spin grows with the way flown, 0.45 degrees for each unit: a distance of 500 would end at
  // 225 degrees.
  EXPECT_NEAR(spinning->getRotation(), d * 0.45f, 0.01);
  layer->removeAllChildren();

  effects->playAnimateAtGame(4007, 0, 1);
  auto* lifted = dynamic_cast<eng::Sprite*>(layer->getChildren().front());
  advance(d / 1000 + 0.05f);
  // The icon of 4007 stops 50 to the left of the target's head and 100 above it, while its
  // skeleton plays at the head itself.
  EXPECT_EQ(lifted->getPosition(), eng::Vec2(g_posHead3P[1].x - 50, g_posHead3P[1].y + 100));
  EXPECT_EQ(shown().at(0).at, g_posHead3P[1]);
  layer->removeAllChildren();
  // Drops the sounds gathered so far, so that the next check sees those of 4012 alone.
  takeEffects();

  effects->playAnimateAtGame(4012, 0, 0);  // to itself: lands at once
  advance(0.05f);
  // The numbers of skeleton and sound need not agree: 4012 plays a13 with the sound a12.
  EXPECT_EQ(shown().at(0).name, "a13");
  EXPECT_EQ(takeEffects(), (std::vector<std::string>{"audio/effect/a12.mp3"}));
  // 4012 holds for about 3 s, where 4003 holds for about 5 s: both nodes are there at 2.95 s and
  // gone at 3.05 s.
  advance(2.9f);
  EXPECT_EQ(layer->getChildrenCount(), 2u);
  advance(0.1f);
  EXPECT_EQ(layer->getChildrenCount(), 0u);

  effects->playAnimateAtGame(4006, 1, 2);
  // 4006 takes its icon from a different folder than the emotion_ pictures of 4002-style props
  // such as 4003.
  EXPECT_EQ(dynamic_cast<eng::Sprite*>(layer->getChildren().front())->getPicture(), "gameScene/userInfoNode/a6_1.png");
}

TEST_F(AnimatePlayerTest, ShotTurnsItsSkeletonsTowardsTheTarget) {
  struct Case {
    eng::Vec2 from, to;
    float angle;
  };
  // An angle of 0 faces left and grows clockwise, so up is 90, right 180 and down 270. A shot at
  // the shooter's own place has no direction and is expected at 90.
  const Case cases[] = {
      {{100, 300}, {900, 300}, 180.f},  // straight to the right
      {{900, 300}, {100, 300}, 0.f},    // straight to the left
      {{300, 300}, {300, 300}, 90.f},   // at itself
      {{300, 600}, {300, 200}, 270.f},  // straight down
      {{300, 200}, {300, 600}, 90.f},   // straight up
  };
  for (const Case& c : cases) {
    g_posHead3P[0] = c.from;
    g_posHead3P[1] = c.to;
    effects->playAnimateAtGame(4008, 0, 1);
    auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].name, "a8");
    EXPECT_EQ(s[0].at, c.from);
    EXPECT_EQ(s[0].scale, 0.75f);
    std::vector<eng::ArmatureDisplay*> displays;
    eng::test::findAllByClass<eng::ArmatureDisplay>(layer, displays);
    EXPECT_NEAR(displays[0]->getRotation(), c.angle, 0.01) << c.to.x << "," << c.to.y;
    // The distances in the cases are 800, 0 and 400, yet the second skeleton must be there after
    // 0.55 s in all of them; its delay does not follow the distance as a prop's flight does.
    advance(0.55f);
    displays.clear();
    eng::test::findAllByClass<eng::ArmatureDisplay>(layer, displays);
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[1]->getDataName(), "a9");
    EXPECT_EQ(displays[1]->getPosition(), c.to);
    EXPECT_NEAR(displays[1]->getRotation(), c.angle, 0.01);
    EXPECT_TRUE(takeEffects().empty());
    advance(4.9f);
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    advance(0.1f);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
  }
}

TEST_F(AnimatePlayerTest, UnknownPropsAndSeatsOffTheTableShowNothing) {
  effects->playAnimateAtGame(4000, 0, 1);
  effects->playAnimateAtGame(4014, 0, 1);
  // 4001 is a valid prop, so these two calls are turned away for their seats alone: there is no
  // seat 3 at a table of three, and -1 is no seat at all. The same call with seat 3 works below,
  // once the player is made for four.
  effects->playAnimateAtGame(4001, 0, 3);
  effects->playAnimateAtGame(4001, -1, 1);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  useFourPlayers();
  effects->playAnimateAtGame(4001, 0, 3);
  advance(g_posHead4P[0].distance(g_posHead4P[3]) / 1000 + 0.05f);
  EXPECT_EQ(shown().at(0).at, g_posHead4P[3]);
}

TEST_F(AnimatePlayerTest, EffectsBeforeTheRenderLayerIsSetShowNothing) {
  // This player never gets a render layer. It is not retained either, so the calls to it all come
  // before any frame runs.
  AnimatePlayer* early = AnimatePlayer::create(false);
  const signed char cards[] = {1, 2, 3};
  early->playOutCardAnimate(DdzCardType::Bomb, 0);
  early->playOutCardAnimate4P(tarvu_ddz::FourJokers, 4);
  early->playSingleLine();
  early->playSpring();
  early->playLevelUp();
  early->playBombMulti(2);
  early->playBrightMulti(0, 2);
  early->playerSeeBeneath(cards);
  early->playAnimateAtGame(4001, 0, 1);
  advance(0.1f);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(vibrations(), 0);
  // Here the layer is set and only the cards are missing; a null pointer must add nothing.
  effects->playerSeeBeneath(nullptr);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
