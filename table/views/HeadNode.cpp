/*
 * Draws a seat's head as either a flat avatar picture or an animated character. The status bits
 * are the shared state: setters change them and updateHead works out again which nodes are
 * visible. A role bit without the head picture or trustee bit selects the character; other
 * combinations show a picture. A one-second timer counts down to random idle plays, and turn flips
 * between picture and character. init must run before any of this, because updateHead uses the
 * background it creates.
 */
#include "table/views/HeadNode.h"

#include <cstdint>
#include <limits>
#include <string>

#include "app/state/AppGlobals.h"
#include "app/state/PropHelpers.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/core/Clock.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "table/views/ViewEvents.h"

namespace {
constexpr const char* kBackground = "gameScene/headBg.png";
constexpr const char* kTrusteePicture = "common/headTrustee_1.png";
constexpr const char* kCapName = "cap";
constexpr int kCapZ = 10;
constexpr float kPictureScale = 0.95f;
constexpr signed char kDefaultPlayers = 3;
constexpr SeatType kRightSeat = 1;
constexpr const char* kIdleKey = "idleAnimation";
constexpr float kIdleTrySeconds = 1.f;
constexpr int kIdleMinSeconds = 7;
constexpr int kIdleSpread = 6;  // 7 to 12 seconds
constexpr float kTurnHalfSeconds = 0.15f;
// Negative, so the node shrinks through zero width and is mirrored at half width when the picture
// is swapped. Going from 1 to -0.5 in 0.15 s, it passes zero after 0.1 s.
constexpr float kTurnMidScaleX = -0.5f;
constexpr float kIdleHoldSeconds = 2.f;
// The two idle animations, drawn at random.
constexpr const char* kIdleAnimation[] = {"suiji", "suiji1"};
constexpr float kBombedDelaySeconds = 1.4f;
constexpr float kBombedHoldSeconds = 4.f;
constexpr const char* kPeopleFolder = "gameScene/people/";
constexpr float kCharacterY = -100.f;
constexpr int kOnce = 1;
constexpr int kLooping = -1;

// A seat outside the table of chosen frames counts as having the default one, which draws no
// frame.
int frameOf(SeatType seat) { return seat >= 0 && seat < kSeatSlots ? g_selectHead[seat] : kDefaultHead; }
}  // namespace

HeadNode* HeadNode::create(SeatType seat) {
  auto* head = new HeadNode(seat, kDefaultPlayers);
  if (!head->init()) {
    delete head;
    return nullptr;
  }
  head->autorelease();
  return head;
}

HeadNode::HeadNode(SeatType seat, signed char playerCount) : seat_(seat), playerCount_(playerCount) {}

// An entry is still null if init failed before making the plays, hence the check.
HeadNode::~HeadNode() {
  for (eng::Action* play : idlePlays_)
    if (play != nullptr) play->release();
}

bool HeadNode::init() {
  if (!Node::init()) return false;
  // The idle plays are made once: a waiting table runs them every few seconds.
  for (int k = 0; k < kIdleAnimations; ++k) {
    const char* const idle = kIdleAnimation[k];
    idlePlays_[k] = eng::Sequence::create(eng::CallFunc::create([this, idle] { playCharacter(idle, kOnce); }),
                                          eng::DelayTime::create(kIdleHoldSeconds),
                                          eng::CallFunc::create([this] { playCharacter("moren", kLooping); }), nullptr);
    // The extra reference keeps the sequence alive between runs; the destructor gives it back.
    idlePlays_[k]->retain();
  }
  background_ = eng::ui::ImageView::create(kBackground);
  addChild(background_);
  // The frame goes first, because updateHead then decides from the status bits whether the new cap
  // is visible.
  applyFrame();
  updateHead();
  return true;
}

void HeadNode::applyFrame() {
  // The old cap is removed before a new one takes its name, so repeated skin changes leave a
  // single cap for updateHead to find.
  if (eng::Node* old = getChildByName(kCapName)) old->removeFromParentAndCleanup(true);
  auto* cap = eng::ui::ImageView::create();
  cap->setName(kCapName);
  addChild(cap, kCapZ);
  const int frame = frameOf(seat_);
  if (frame == kDefaultHead) {
    if (eng::Node* skeleton = getChildByName(kSkeletonNodeName)) skeleton->setVisible(false);
    cap->setVisible(false);
  } else {
    setPropIcon(cap, frame, 1, 2);
  }
}

void HeadNode::onEnter() {
  Node::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void* sender) { updateSkin(sender); }, kEventFreshSkin);
  // The key lets onExit cancel exactly this timer. Both it and the observer capture this, so they
  // are taken down when the node leaves the scene.
  schedule([this](float dt) { cbTriggerMoeAnimate(dt); }, kIdleTrySeconds, kIdleKey);
}

void HeadNode::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventFreshSkin);
  unschedule(kIdleKey);
  Node::onExit();
}

// Bits accumulate: a non-zero value is added to those already set, and only 0 clears them all. To
// drop a single bit, use resetStatus.
void HeadNode::setStatus(int bits) {
  if (bits == 0)
    status_ = 0;
  else
    status_ |= bits;
  updateHead();
}

void HeadNode::resetStatus(int bit) {
  updateHead();
  if (isStatus(bit)) {
    status_ &= ~bit;
    updateHead();
  }
}

// The holder is made on first use. Mirroring and visibility are set on it rather than on the
// skeleton inside, so they hold for whichever character it shows.
eng::Node* HeadNode::characterNode() {
  eng::Node* character = getChildByTag(kCharacterNodeTag);
  if (character == nullptr) {
    character = eng::Node::create();
    addChild(character, 0, kCharacterNodeTag);
  }
  return character;
}

const char* HeadNode::characterName() const {
  const bool boy = isStatus(HeaderStatus::Boy);
  if (isStatus(HeaderStatus::Lord)) return boy ? "lordBoy" : "lordGirl";
  return boy ? "boy" : "girl";
}

void HeadNode::updateHead() {
  using namespace HeaderStatus;
  if (picture_ == nullptr) {
    picture_ = eng::Sprite::create();
    picture_->setScale(kPictureScale);
    addChild(picture_);
  }
  auto showAvatar = [this] {
    // A negative index means no avatar has been chosen, and the picture is left as it was. File
    // numbers start at 1, so index 0 with the Boy bit loads common/headBoy_1.png.
    if (headIndex_ < 0) return;
    const std::string file = std::string(isStatus(Boy) ? "common/headBoy_" : "common/headGirl_") +
                             to_string_platform(headIndex_ + 1) + ".png";
    picture_->setTexture(file);
    picture_->setVisible(true);
  };
  // Looked up without creating it, so this is null until something first asks for characterNode;
  // showCharacter allows for that.
  eng::Node* character = getChildByTag(kCharacterNodeTag);
  auto showCharacter = [character](bool shown) {
    if (character != nullptr) character->setVisible(shown);
  };
  bool characterSide = false;
  if (isStatus(HeadPicture)) {
    showAvatar();
    showCharacter(false);
  } else if (isStatus(Lord | Farmer)) {
    if (isStatus(Trustee)) {
      picture_->setVisible(true);
      picture_->setTexture(kTrusteePicture);
      showCharacter(false);
    } else {
      picture_->setVisible(false);
      showCharacter(true);
      characterSide = true;
    }
  } else {
    showAvatar();
    showCharacter(false);
  }
  // The frame and background belong to the flat picture, so both are hidden while the character
  // shows.
  const bool frameShown = !characterSide && frameOf(seat_) != kDefaultHead;
  if (eng::Node* skeleton = getChildByName(kSkeletonNodeName)) skeleton->setVisible(frameShown);
  if (eng::Node* cap = getChildByName(kCapName)) cap->setVisible(frameShown);
  background_->setVisible(!characterSide);
  // The seat on the right is mirrored, both character and picture.
  if (seat_ == kRightSeat) {
    characterNode()->setScaleX(-1.f);
    picture_->setFlippedX(true);
  }
  setContentSize(picture_->getContentSize());
}

void HeadNode::updateSkin(void* /*sender*/) {
  applyFrame();
  updateHead();
}

// Must match the branch of updateHead that shows the character, or animations would play on a
// hidden node.
bool HeadNode::canAnimate() const {
  return isStatus(HeaderStatus::Lord | HeaderStatus::Farmer) &&
         !isStatus(HeaderStatus::HeadPicture | HeaderStatus::Trustee);
}

void HeadNode::playCharacter(const char* animation, int times) {
  const char* const character = characterName();
  // The character shown already plays the next animation on its own display.
  auto* shown = dynamic_cast<eng::ArmatureDisplay*>(characterNode()->getChildByName(kSkeletonNodeName));
  // Restarting on the existing display avoids rebuilding the skeleton; a different name, such as
  // after a farmer becomes lord, loads the new one.
  if (shown != nullptr && shown->getDataName() == character) {
    shown->play(animation, times);
    return;
  }
  const std::string name = character;
  setSkeletonImage(characterNode(), eng::Vec2(0, kCharacterY), kPeopleFolder + name + "/", name, times, animation, 1.f,
                   1.f);
}

void HeadNode::playMoeAnimate() {
  if (!canAnimate()) return;
  eng::Action* idle = idlePlays_[(eng::random::next() & 1) ? 1 : 0];
  eng::Node* character = characterNode();
  character->stopAction(idle);  // one still running starts over
  character->runAction(idle);
  resetTriggerMoeTime();
}

// Waits 1.4 s unless atOnce is set, plays once, then returns to the looping animation 4 s after
// that play began.
void HeadNode::playBlackAnimate(bool atOnce) {
  if (!canAnimate()) return;
  characterNode()->runAction(eng::Sequence::create(
      eng::DelayTime::create(atOnce ? 0.f : kBombedDelaySeconds),
      eng::CallFunc::create([this] { playCharacter("beizha", kOnce); }), eng::DelayTime::create(kBombedHoldSeconds),
      eng::CallFunc::create([this] { playCharacter("moren", kLooping); }), nullptr));
}

void HeadNode::cbTriggerMoeAnimate(float /*elapsed*/) {
  // Held at the bottom rather than wrapping round to a long wait.
  if (idleCountdown_ > std::numeric_limits<int8_t>::min()) --idleCountdown_;
  // The countdown is renewed only when a play really starts. While the character is hidden it
  // keeps falling, so the first tick after it can animate plays at once.
  if (idleCountdown_ <= 0) playMoeAnimate();
}

void HeadNode::resetTriggerMoeTime() {
  // Adding the node's address gives heads that reset within the same second different seeds.
  eng::random::seed(static_cast<unsigned>(eng::clock::wallSeconds() + reinterpret_cast<uintptr_t>(this)));
  // Counted in one-second ticks: a remainder of 0 gives 7 and a remainder of 5 gives 12.
  idleCountdown_ = static_cast<int8_t>(eng::random::next() % kIdleSpread + kIdleMinSeconds);
}

void HeadNode::toggleHeadPicture() {
  if (isStatus(HeaderStatus::HeadPicture))
    resetStatus(HeaderStatus::HeadPicture);
  else
    setStatus(HeaderStatus::HeadPicture);
}

// Returns whether a turn was made. It refuses while one is running, or when asked to go back to
// normal with no head picture showing.
bool HeadNode::turn(bool backToNormal) {
  if (turning_) return false;
  if (backToNormal && !isStatus(HeaderStatus::HeadPicture)) return false;
  if (isStatus(HeaderStatus::Lord | HeaderStatus::Farmer)) {
    turning_ = true;
    // The swap happens between the two halves, while the node is narrow. The last callback allows
    // the next turn, so the sequence has to run to its end.
    runAction(eng::Sequence::create(eng::ScaleTo::create(kTurnHalfSeconds, kTurnMidScaleX, 1.f),
                                    eng::CallFunc::create([this] { toggleHeadPicture(); }),
                                    eng::ScaleTo::create(kTurnHalfSeconds, 1.f, 1.f),
                                    eng::CallFunc::create([this] { turning_ = false; }), nullptr));
    return true;
  }
  // Without a role there is no character to turn to, so the bit changes at once with no animation.
  toggleHeadPicture();
  return true;
}
