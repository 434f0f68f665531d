/*
 * Draws the table's one-shot effects into a layer handed to it: card patterns, bombs, multiples,
 * level tips, the look at the bottom cards, and props thrown between seats. The play handlers turn
 * a card type into an effect, and most effects go through one helper that hangs a skeleton on a
 * temporary node. Everything added to the layer ends its own action sequence by removing itself,
 * so callers keep no handles and effects may overlap. The layer must be set first, because with a
 * null one the effects return without drawing. Sounds, vibration, the scene shake and the
 * bottom-card message are timed from the same sequences.
 */
#include "table/views/AnimatePlayer.h"

#include <cmath>

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/java/JavaCalls.h"
#include "app/state/AppGlobals.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/Sprite.h"
#include "net/link/SceneMessages.h"
#include "rules/DdzCard.h"
#include "rules/four/Cards.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewEvents.h"

namespace {
// The animation name shared by the pattern, bomb and prop skeletons; the "base" skeleton differs,
// as it holds one animation for each multiple.
constexpr const char* kAnimation = "newAnimation";
constexpr const char* kPatternFolder = "gameScene/outCardAnimation/";
constexpr float kPatternSeconds = 2.f;
constexpr float kLongSeconds = 5.f;
constexpr int kVibrateMs = 500;
constexpr int kOnce = 1;
constexpr signed char kBigBombCards = 8;
constexpr signed char kBigBombMultiple = 3;
constexpr signed char kBombMultiple = 2;

// Each pattern has a folder of its own name, so "rocket" gives
// "gameScene/outCardAnimation/rocket/".
std::string pattern(const std::string& name) { return kPatternFolder + name + "/"; }
eng::Vec2 centre() { return eng::Vec2(g_winSize.width / 2, g_winSize.height / 2); }

// The interactive props: icon, whether it spins in flight, skeleton, plays, sound, hold.
struct PropEffect {
  // The flight branch builds a sprite and a string from icon and sound, so both must be set in
  // each row except that of kShotProp, which returns before reading them.
  const char* icon;
  bool spin;
  const char* skeleton;
  int plays;
  const char* sound;
  // Seconds the effect stays after the icon lands, or after the target's part of the shot begins.
  float hold;
};
constexpr InteractAnimateId kFirstProp = 4001;
constexpr InteractAnimateId kShotProp = 4008;
constexpr InteractAnimateId kLiftedProp = 4007;
// Rows are found by id minus kFirstProp, so their order is fixed: id 4009 is row 8. From that row
// on the skeleton number runs one ahead of the sound number, because "a9" is the landing half of
// the shot.
constexpr PropEffect kProps[] = {
    {"common/propIcon/emotion_4001.png", false, "a1", 1, "a1.mp3", 5.f},
    {"common/propIcon/emotion_4002.png", true, "a2", 3, "a2.mp3", 5.f},
    {"common/propIcon/emotion_4003.png", false, "a3", 3, "a3.mp3", 5.f},
    {"common/propIcon/emotion_4004.png", true, "a4", 1, "a4.mp3", 5.f},
    {"common/propIcon/emotion_4005.png", true, "a5", 1, "a5.mp3", 5.f},
    {"gameScene/userInfoNode/a6_1.png", false, "a6", 1, "a6.mp3", 5.f},
    {"common/propIcon/emotion_4007.png", false, "a7", 1, "a7.mp3", 5.f},
    {nullptr, false, "a8", 1, nullptr, 5.f},
    {"common/propIcon/emotion_4009.png", true, "a10", 1, "a9.mp3", 5.f},
    {"common/propIcon/emotion_4010.png", true, "a11", 1, "a10.mp3", 5.f},
    {"common/propIcon/emotion_4011.png", false, "a12", 1, "a11.mp3", 5.f},
    {"common/propIcon/emotion_4012.png", false, "a13", 1, "a12.mp3", 3.f},
    {"common/propIcon/emotion_4013.png", false, "a14", 1, "a13.mp3", 5.f},
};
// Thirteen rows, as many as UserInfoNode has prop cells; an id past the last row is ignored by
// playAnimateAtGame.
constexpr int kPropCount = sizeof(kProps) / sizeof(kProps[0]);
constexpr const char* kPropFolder = "common/propIcon/";
constexpr const char* kShotLanding = "a9";
constexpr float kShotScale = 0.75f;
constexpr float kShotDelay = 0.5f;
// Speed is constant, so the flight time follows the distance: heads 500 points apart give 0.5 s,
// and a spinning icon turns 225 degrees on the way.
constexpr float kFlightSpeed = 1000.f;  // points per second
constexpr float kSpinPerPoint = 0.45f;  // degrees
constexpr float kLiftDx = -50.f;
constexpr float kLiftDy = 100.f;
constexpr double kPi = 3.1415926;

std::string propFolder(const char* skeleton) { return std::string(kPropFolder) + skeleton + "/"; }

eng::FiniteTimeAction* removeAfter(float seconds) {
  return eng::Sequence::create(eng::DelayTime::create(seconds), eng::RemoveSelf::create(), nullptr);
}
}  // namespace

AnimatePlayer* AnimatePlayer::create(bool fourPlayer) {
  auto* player = new AnimatePlayer();
  // A player whose init fails is not yet in the autorelease pool, so it is deleted directly.
  if (!player->init(fourPlayer)) {
    delete player;
    return nullptr;
  }
  player->autorelease();
  return player;
}

bool AnimatePlayer::init(bool fourPlayer) {
  if (!Layer::init()) return false;
  fourPlayer_ = fourPlayer;
  return true;
}

AnimatePlayer::~AnimatePlayer() = default;

void AnimatePlayer::setRender(eng::Layer* render) { render_ = render; }

// Types without a case, such as single cards or pairs, show nothing. The seat matters for bombs
// alone, which fly in from the side of whoever played them.
void AnimatePlayer::playOutCardAnimate(int cardType, SeatType seat) {
  switch (cardType) {
    case DdzCardType::SoloChain: playSingleLine(); break;
    case DdzCardType::PairChain: playDoubleLine(); break;
    case DdzCardType::TrioChain:
    case DdzCardType::TrioWithSoloChain:
    case DdzCardType::TrioWithPairChain: playPlane(); break;
    case DdzCardType::BombMix:
    case DdzCardType::Bomb: playBomb(false, seat); break;
    case DdzCardType::Nuke: playRocket(); break;
    default: break;
  }
}

// The four-player rules number their types differently, hence a separate switch. A bomb here also
// shows its multiple: 3 for exactly eight cards, 2 for any other count.
void AnimatePlayer::playOutCardAnimate4P(int cardsType, signed char count) {
  switch (cardsType) {
    case tarvu_ddz::Straight: playSingleLine(); break;
    case tarvu_ddz::PairStraight: playDoubleLine(); break;
    case tarvu_ddz::ThreeofaKindStraight:
    case tarvu_ddz::ThreeofaKindStraightplusPairs: playPlane(); break;
    case tarvu_ddz::Bomb:
      // Seat -1 matches no case in playBomb, so the bomb's path keeps its default-built start and
      // control points.
      playBomb(false, -1);
      playBombMulti(count == kBigBombCards ? kBigBombMultiple : kBombMultiple);
      break;
    case tarvu_ddz::FourJokers:
      playRocket();
      playBombMulti(kBigBombMultiple);
      break;
    default: break;
  }
}

// The skeleton hangs on a holder node, so removing the holder takes the skeleton with it. The
// holder goes after the given seconds whether or not the animation has ended, so they must cover
// its length.
void AnimatePlayer::playAt(const eng::Vec2& at, const std::string& folder, const std::string& name,
                           const std::string& animation, float seconds) {
  if (render_ == nullptr) return;
  eng::Node* holder = eng::Node::create();
  render_->addChild(holder, kEffectZ);
  setSkeletonImage(holder, at, folder, name, kOnce, animation, 1.f, 1.f);
  holder->runAction(removeAfter(seconds));
}

void AnimatePlayer::playCentre(const std::string& folder, const std::string& name, float seconds) {
  playAt(centre(), folder, name, kAnimation, seconds);
}

void AnimatePlayer::playSingleLine() { playCentre(pattern("singleLine"), "singleLine", kPatternSeconds); }

void AnimatePlayer::playDoubleLine() { playCentre(pattern("doubleLine"), "doubleLine", kPatternSeconds); }

void AnimatePlayer::playPlane() {
  // Checked here although playAt checks again: otherwise the sound would play with nothing to see.
  // playRocket does the same for its vibration and sound.
  if (render_ == nullptr) return;
  MusicController::getInstance()->playCommonEffect("fx_plane_fly.mp3");
  playCentre(pattern("airPlane"), "airPlane", kPatternSeconds);
}

void AnimatePlayer::playRocket() {
  if (render_ == nullptr) return;
  xDoVibrate(kVibrateMs);
  MusicController::getInstance()->playCommonEffect("fx_rocket_launch.mp3");
  playCentre(pattern("rocket"), "rocket", kLongSeconds);
}

void AnimatePlayer::playSpring() { playCentre(pattern("spring"), "spring", kLongSeconds); }

void AnimatePlayer::playUnSpring() { playCentre(pattern("unSpring"), "unSpring", kLongSeconds); }

void AnimatePlayer::playBombMulti(signed char multiple) {
  // The multiple picks the animation by name: 3 plays "b3" of the "base" skeleton, while
  // playBrightMulti uses the "m" names of the same skeleton.
  playAt(centre(), pattern("base"), "base", "b" + to_string_platform(static_cast<int>(multiple)), kPatternSeconds);
}

void AnimatePlayer::playBrightMulti(SeatType seat, signed char multiple) {
  // The number of seats comes from the position table itself, so the range check follows if the
  // table changes.
  constexpr int kSlots = sizeof(g_posOutTip3P) / sizeof(g_posOutTip3P[0]);
  if (seat < 0 || seat >= kSlots) return;
  playAt(g_posOutTip3P[seat], pattern("base"), "base", "m" + to_string_platform(static_cast<int>(multiple)),
         kPatternSeconds);
}

void AnimatePlayer::playLevelTip(const char* picture) {
  if (render_ == nullptr) return;
  auto* tip = eng::Sprite::create(picture);
  tip->setPosition(g_winSize.width / 2, g_winSize.height / 2 + 100);
  render_->addChild(tip, kLevelTipZ);
  // Hidden for 1 s and shrunk to a tenth in no time, the tip then pops up in 0.2 s, stays 1.2 s
  // and shrinks away: 2.6 s in all.
  tip->runAction(eng::Sequence::create(eng::Hide::create(), eng::DelayTime::create(1.f),
                                       eng::ScaleTo::create(0.f, 0.1f), eng::Show::create(),
                                       eng::ScaleTo::create(0.2f, 1.f), eng::DelayTime::create(1.2f),
                                       eng::ScaleTo::create(0.2f, 0.f), eng::RemoveSelf::create(), nullptr));
}

void AnimatePlayer::playLevelUp() { playLevelTip("gameScene/gameoverNode/levelUpTip.png"); }

void AnimatePlayer::playLevelDown() { playLevelTip("gameScene/gameoverNode/levelDownTip.png"); }

// Several parts share one clock: the bomb flies from 0.4 s to 1.0 s, and at 1.0 s the explosion,
// crack, glows, sound and scene shake start together. Changing the flight means moving the other
// delays with it.
void AnimatePlayer::playBomb(bool /*ignored*/, SeatType seat) {
  if (render_ == nullptr) return;
  const float w = g_winSize.width;
  const float h = g_winSize.height;
  xDoVibrate(kVibrateMs);
  eng::Node* holder = eng::Node::create();
  render_->addChild(holder, kEffectZ);

  struct Glow {
    eng::Vec2 anchor, at;
    bool flipX, flipY;
  };
  // One corner picture serves four corners: it is drawn for the top left and flipped for the
  // others, with the anchor set to the same corner as the position so that it stays flush with the
  // screen edge.
  const Glow glows[] = {{{0, 1}, {0, h}, false, false},
                        {{0, 0}, {0, 0}, false, true},
                        {{1, 0}, {w, 0}, true, true},
                        {{1, 1}, {w, h}, true, false}};
  for (const Glow& g : glows) {
    auto* glow = eng::Sprite::create("gameScene/outCardAnimation/bomb/bomb_eff.png");
    glow->setOpacity(10);
    glow->setAnchorPoint(g.anchor);
    glow->setPosition(g.at);
    glow->setFlippedX(g.flipX);
    glow->setFlippedY(g.flipY);
    holder->addChild(glow);
    glow->runAction(eng::Sequence::create(eng::Hide::create(), eng::DelayTime::create(1.f), eng::Show::create(),
                                          eng::FadeIn::create(0.3f), eng::DelayTime::create(0.5f),
                                          eng::FadeOut::create(1.f), nullptr));
  }

  // Seats 0 and 2 throw from beyond the left edge and seat 1 from beyond the right. The control
  // point lies 100 above the screen, which bends the path into a high arc.
  eng::Vec2 start, control;
  switch (seat) {
    case 0: start = eng::Vec2(-50, 100), control = eng::Vec2(w / 4, h + 100); break;
    case 1: start = eng::Vec2(w + 50, h - 150), control = eng::Vec2(3 * w / 4, h + 100); break;
    case 2: start = eng::Vec2(-50, h - 150), control = eng::Vec2(w / 4, h + 100); break;
    default: break;
  }
  auto* bomb = eng::Sprite::create("gameScene/outCardAnimation/bomb/bomb.png");
  bomb->setScale(0.75f);
  bomb->setPosition(start);
  holder->addChild(bomb);
  eng::BezierConfig path{start, control, centre()};
  bomb->runAction(eng::Sequence::create(
      eng::Hide::create(), eng::DelayTime::create(0.4f), eng::Show::create(),
      eng::Spawn::create(eng::RotateBy::create(0.6f, 320.f),
                         eng::EaseInOut::create(eng::BezierTo::create(0.6f, path), 0.5f), nullptr),
      eng::Hide::create(), nullptr));

  auto* crack = eng::Sprite::create("gameScene/outCardAnimation/bomb/bomb_crack.png");
  crack->setAnchorPoint(eng::Vec2(0.5f, 0.f));
  crack->setPosition(w / 2, h / 2 - 60);
  holder->addChild(crack);
  crack->runAction(eng::Sequence::create(eng::Hide::create(), eng::DelayTime::create(1.f), eng::Show::create(),
                                         eng::DelayTime::create(1.2f), eng::FadeOut::create(0.5f), nullptr));

  // The explosion waits for the bomb's arrival. The holder owns glows, bomb, crack and explosion,
  // so its removal at 2.2 s ends whatever still runs under it; a longer part needs a longer last
  // delay here.
  holder->runAction(
      eng::Sequence::create(eng::DelayTime::create(1.f), eng::CallFunc::create([holder] {
                              setSkeletonImage(holder, centre(), pattern("bomb"), "bomb", kOnce, kAnimation, 1.f, 1.f);
                              MusicController::getInstance()->playCommonEffect("prop_bomb.mp3");
                              // The shake is announced by notification, since this class has no
                              // hold on the scene that moves.
                              eng::NotificationCenter::getInstance().postNotification(kEventPlaySceneShake);
                            }),
                            eng::DelayTime::create(1.2f), eng::RemoveSelf::create(), nullptr));
}

// Reads three card codes from cards. Each card's back grows out of the top row and narrows to
// nothing, then its face takes over in the same place and returns to the row. The two are separate
// sprites, tied together by their delays alone.
void AnimatePlayer::playerSeeBeneath(const signed char* cards) {
  if (render_ == nullptr || cards == nullptr) return;
  const float w = g_winSize.width;
  const float h = g_winSize.height;
  const float o = g_offsetWinSizeX;
  constexpr float kTopY = 716.f;
  constexpr float kSmallScale = 0.32f;
  constexpr float kBigScale = 0.7f;

  auto* dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 100));
  render_->addChild(dim, kSeeBeneathZ);
  // The dimming outlasts the cards, whose last move ends at 2.45 s.
  dim->runAction(removeAfter(2.5f));

  auto* eye = eng::Sprite::create("common/seecard.png");
  eye->setPosition(g_posHead3P[0]);
  render_->addChild(eye, kSeeBeneathZ);
  eye->runAction(eng::Sequence::create(eng::MoveTo::create(0.3f, eng::Vec2(w / 2, kTopY)), eng::FadeOut::create(0.2f),
                                       eng::RemoveSelf::create(), nullptr));

  for (int i = 0; i < 3; ++i) {
    // The small places are 60 apart in the row at the top, the big ones 120 apart around the
    // centre; back and face share both, so the card seems to be one object.
    const eng::Vec2 small(o + 693 + 60 * i, kTopY);
    const eng::Vec2 big(w / 2 - 120 + 120 * i, h / 2);
    auto* back = eng::Sprite::create("common/propIcon/poke_" + to_string_platform(g_selectPoke[i]) + "/cardBg_3.png");
    back->setScale(kSmallScale);
    render_->addChild(back, kSeeBeneathZ);
    // Starts at 0.5 s, when the eye has flown up and faded, is big at 0.7 s, waits until 1.2 s and
    // has closed sideways by 1.5 s.
    back->runAction(eng::Sequence::create(
        eng::Hide::create(), eng::DelayTime::create(0.5f), eng::Place::create(small), eng::Show::create(),
        eng::Spawn::create(eng::ScaleTo::create(0.2f, kBigScale), eng::MoveTo::create(0.2f, big), nullptr),
        eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.3f, 0.f, kBigScale), eng::Hide::create(),
        eng::RemoveSelf::create(), nullptr));

    PokerCard* face = PokerCard::create(cards[i], false, i);
    // Without a face the back still plays for this card, but the message below is not posted for
    // it.
    if (face == nullptr) continue;
    face->setScale(kBigScale);
    render_->addChild(face, kSeeBeneathZ);
    // The 1.5 s delay equals the back's whole run, so a change to the back's timing has to be
    // repeated here. The message to show the bottom cards goes out as the face reaches the row,
    // once for each face.
    face->runAction(eng::Sequence::create(
        eng::Hide::create(), eng::DelayTime::create(1.5f), eng::Place::create(big), eng::Show::create(),
        eng::ScaleTo::create(0.3f, kBigScale), eng::DelayTime::create(0.4f),
        eng::Spawn::create(eng::MoveTo::create(0.25f, small), eng::ScaleTo::create(0.25f, kSmallScale), nullptr),
        eng::CallFunc::create([] { SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgShowBottomCards); }),
        eng::RemoveSelf::create(), nullptr));
  }
}

// Writes out only when the seat exists: 0 to 2 at a three-player table, 0 to 3 at a four-player
// one.
bool AnimatePlayer::headOf(SeatType seat, eng::Vec2& out) const {
  const int seats = fourPlayer_ ? 4 : 3;
  if (seat < 0 || seat >= seats) return false;
  out = fourPlayer_ ? g_posHead4P[seat] : g_posHead3P[seat];
  return true;
}

void AnimatePlayer::playAnimateAtGame(InteractAnimateId id, SeatType from, SeatType to) {
  // Id 4001 gives 0 and 4013 gives 12; an id outside them, or a seat off the table, plays nothing.
  const int index = id - kFirstProp;
  eng::Vec2 f, t;
  if (render_ == nullptr || index < 0 || index >= kPropCount || !headOf(from, f) || !headOf(to, t)) return;
  const PropEffect& prop = kProps[index];
  const float d = f.distance(t);

  if (id == kShotProp) {
    // Two players at the same point would divide by zero, so the cosine is then taken as 0.
    const double c = d == 0.f ? 0.0 : (t.x - f.x) / d;
    const double a = std::acos(c) * 180.0 / kPi;
    // acos cannot tell up from down, so the sign of the height difference picks the half turn. A
    // target straight left gives 0, above 90, right 180 and below 270.
    const float angle = static_cast<float>(t.y - f.y < 0 ? a + 180.0 : 180.0 - a);
    // Shooter and landing are turned by the same angle. It is captured by value because the
    // landing runs after this method has returned.
    auto place = [angle](eng::Node* holder, const eng::Vec2& at, const char* skeleton) {
      if (auto* display =
              setSkeletonImage(holder, at, propFolder(skeleton), skeleton, kOnce, kAnimation, kShotScale, 1.f))
        display->setRotation(angle);
    };
    eng::Node* shooter = eng::Node::create();
    eng::Node* target = eng::Node::create();
    render_->addChild(shooter, kEffectZ);
    render_->addChild(target, kEffectZ);
    place(shooter, f, prop.skeleton);
    target->runAction(
        eng::Sequence::create(eng::DelayTime::create(kShotDelay),
                              eng::CallFunc::create([place, target, t] { place(target, t, kShotLanding); }),
                              eng::DelayTime::create(prop.hold), eng::RemoveSelf::create(), nullptr));
    // The shooter has no delay of its own, so adding the target's delay to the hold makes both go
    // at 5.5 s.
    shooter->runAction(removeAfter(kShotDelay + prop.hold));
    return;
  }

  const float flight = d / kFlightSpeed;
  // This icon stops 50 left of and 100 above the head, while its skeleton still plays at the head
  // itself.
  const eng::Vec2 landing = id == kLiftedProp ? eng::Vec2(t.x + kLiftDx, t.y + kLiftDy) : t;
  auto* icon = eng::Sprite::create(prop.icon);
  icon->setPosition(f);
  eng::Node* holder = eng::Node::create();
  render_->addChild(icon, kEffectZ);
  render_->addChild(holder, kEffectZ);
  eng::FiniteTimeAction* fly = eng::MoveTo::create(flight, landing);
  // The spin has the flight's own duration, so both end together on landing.
  if (prop.spin) fly = eng::Spawn::create(fly, eng::RotateBy::create(flight, d * kSpinPerPoint), nullptr);
  // The icon hides at the moment the holder starts the skeleton, as both wait exactly the flight
  // time, and both are removed one hold later.
  icon->runAction(eng::Sequence::create(eng::Place::create(f), fly, eng::Hide::create(),
                                        eng::DelayTime::create(prop.hold), eng::RemoveSelf::create(), nullptr));
  // The callback fires after this method has returned, so it takes copies of what it needs; the
  // holder it uses is the node running the action.
  const std::string folder = propFolder(prop.skeleton);
  const std::string skeleton = prop.skeleton;
  const std::string sound = prop.sound;
  const int plays = prop.plays;
  holder->runAction(eng::Sequence::create(eng::DelayTime::create(flight),
                                          eng::CallFunc::create([holder, t, folder, skeleton, sound, plays] {
                                            setSkeletonImage(holder, t, folder, skeleton, plays, kAnimation, 1.f, 1.f);
                                            MusicController::getInstance()->playEffect(sound.c_str(), false);
                                          }),
                                          eng::DelayTime::create(prop.hold), eng::RemoveSelf::create(), nullptr));
}
