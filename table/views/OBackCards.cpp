/*
 * Lays out the bottom cards as pairs of nodes, a front and a back on the same place, and turns
 * them up by showing one and hiding the other. showBackCards and showBackCards4P copy and sort the
 * cards, then hand them to showBackCardsInner, which calls reset before it shows anything. Because
 * reset also hides the badge and the laizi card, showBackMulti and showLizeCard must come after
 * the cards are shown. The flag flipped_ links the calls: once a row has been shown, later ones
 * skip the flip, and reset does not clear it.
 */
#include "table/views/OBackCards.h"

#include <algorithm>

#include "engine/CompositeActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "table/views/CardOrder.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewCreate.h"

namespace {

constexpr const char* kBackPicture = "/cardBg_3.png";
constexpr float kBadgePictureScale = 0.7f;
constexpr int kBadgeDigitW = 42, kBadgeDigitH = 43;
const eng::Vec2 kBadgeLabelPos(-10, -15);
constexpr float kBadgeLabelScale = 0.45f, kBadgeLabelRotation = -10;
const eng::Vec2 kBadgeOffset(8, -12);  // from the second card's place
constexpr int kLizeRow = 3;            // cards of the closed-up row
// Flip: the back turns away, then the front turns in.
constexpr float kFlipWait = 0.2f, kFlipTurn = 0.2f, kBackReset = 0.1f;
constexpr float kLizeMove = 0.2f;
const eng::Vec2 kShake(5, 0);
constexpr float kShakeStep = 0.15f, kBadgeGrow = 0.2f, kBadgeHold = 0.2f, kBadgeBig = 1.2f;

// Starts edge-on at 270 degrees and turns 90 more to end facing the player; turnAway is the other
// half, from 0 to edge-on at 90.
eng::OrbitCamera* turnIn() { return eng::OrbitCamera::create(kFlipTurn, 1, 0, 270, 90, 0, 0); }
eng::OrbitCamera* turnAway(float seconds) { return eng::OrbitCamera::create(seconds, 1, 0, 0, 90, 0, 0); }

}  // namespace

OBackCards::OBackCards(bool fourPlayer)
    : fourPlayer_(fourPlayer), param_(cardParamFor(fourPlayer)) {
  // The clamp keeps the loops over rowSize_ inside fronts_ and backs_, which hold kMaxBackCards
  // entries.
  rowSize_ = std::min(param_.backCount, kMaxBackCards);
}

OBackCards::~OBackCards() = default;

OBackCards* OBackCards::create(bool fourPlayer) { return createView<OBackCards>(fourPlayer); }

bool OBackCards::init() {
  if (!Node::init()) return false;
  const std::string back = cardSkinPicture(cardSkinOfSeat(0), kBackPicture);
  for (int i = 0; i < rowSize_; ++i) {
    fronts_[i] = PokerCard::create(0, true, 0);
    if (fronts_[i] == nullptr) return false;
    addChild(fronts_[i]);
    backs_[i] = eng::Sprite::create(back);
    addChild(backs_[i]);
  }
  lizeCard_ = PokerCard::create(0, true, 0);
  if (lizeCard_ == nullptr) return false;
  addChild(lizeCard_);
  multiBadge_ = eng::Node::create();
  eng::Sprite* picture = eng::Sprite::create(kBadgePicture);
  picture->setScale(kBadgePictureScale);
  multiBadge_->addChild(picture);
  multiLabel_ = eng::Label::createWithCharMap(kBadgeDigits, kBadgeDigitW, kBadgeDigitH, '0');
  multiLabel_->setString("2");
  multiLabel_->setPosition(kBadgeLabelPos);
  multiLabel_->setScale(kBadgeLabelScale);
  multiLabel_->setRotation(kBadgeLabelRotation);
  multiBadge_->addChild(multiLabel_);
  addChild(multiBadge_);
  reset();
  return true;
}

// Needs the nodes made by init, which calls this last to give the cards their places, scales and
// visibility.
void OBackCards::reset() {
  for (int i = 0; i < rowSize_; ++i) {
    const eng::Vec2 at(param_.backOrigin.x + static_cast<float>(i) * param_.backGap, param_.backOrigin.y);
    fronts_[i]->stopAllActions();
    fronts_[i]->setScale(param_.backScale);
    fronts_[i]->setVisible(false);
    fronts_[i]->setPosition(at);
    backs_[i]->stopAllActions();
    backs_[i]->setScale(param_.backScale);
    backs_[i]->setVisible(true);
    backs_[i]->setPosition(at);
  }
  // A flight or shake still running would show the old game's card again or
  // keep the next game's badge out.
  multiBadge_->stopAllActions();
  multiBadge_->setScale(1.f);
  multiBadge_->setPosition(param_.backOrigin + eng::Vec2(param_.backGap, 0) + kBadgeOffset);
  lizeCard_->stopAllActions();
  lizeCard_->setScale(param_.lizeScale);
  lizeCard_->setVisible(false);
  multiBadge_->setVisible(false);
}

void OBackCards::showBackCards(const signed char* cards, bool animate) {
  if (cards == nullptr) return;
  signed char row[kMaxBackCards];
  // Exactly three codes are read, so the caller's array must hold that many. Sorting works on the
  // copy and leaves the caller's order alone.
  std::copy(cards, cards + 3, row);
  sortCard(row, 3);
  showBackCardsInner(row, 3, animate);
}

void OBackCards::showBackCards4P(const signed char* cards, bool animate) {
  if (cards == nullptr) return;
  signed char row[kMaxBackCards];
  std::copy(cards, cards + kMaxBackCards, row);
  sortCard(row, kMaxBackCards);
  showBackCardsInner(row, kMaxBackCards, animate);
}

void OBackCards::showBackCardsInner(const signed char* cards, int n, bool animate) {
  n = std::min(cardCount(cards, n), rowSize_);
  reset();
  if (animate && !flipped_) {
    for (int i = 0; i < n; ++i) {
      fronts_[i]->setCardData(cards[i]);
      // The front stays hidden for 0.2 s and then turns in until 0.4 s. The back turns away during
      // the first 0.2 s, so the front appears just as the back is gone.
      fronts_[i]->runAction(eng::Sequence::create(eng::Hide::create(), eng::DelayTime::create(kFlipWait),
                                                  eng::Show::create(), turnIn()));
      // The last step undoes the turn while the back is hidden; without it the back would still be
      // edge-on when reset shows it again.
      backs_[i]->runAction(eng::Sequence::create(eng::Show::create(), turnAway(kFlipTurn), eng::Hide::create(),
                                                 eng::DelayTime::create(kFlipWait), turnAway(kBackReset)->reverse()));
    }
  } else {
    for (int i = 0; i < n; ++i) {
      fronts_[i]->setCardData(cards[i]);
      fronts_[i]->setVisible(true);
      backs_[i]->setVisible(false);
    }
  }
  flipped_ = true;
}

void OBackCards::showBackMulti(signed char multiple) {
  // A call while the badge is still animating is dropped together with its multiple, so two shakes
  // cannot overlap and shift the badge.
  if (multiple < 2 || multiBadge_->getNumberOfRunningActions() > 0) return;
  multiLabel_->setString(std::to_string(multiple));
  multiBadge_->setVisible(true);
  // Each shake goes 5 left and 5 back, so the badge ends where it began. The whole sequence lasts
  // 1.2 s: 0.6 for two shakes, then 0.2 each to grow, hold and shrink.
  auto* shake = eng::Sequence::create(eng::MoveBy::create(kShakeStep, eng::Vec2(-kShake.x, -kShake.y)),
                                      eng::MoveBy::create(kShakeStep, kShake));
  multiBadge_->runAction(eng::Sequence::create(eng::Repeat::create(shake, 2), eng::ScaleTo::create(kBadgeGrow, kBadgeBig),
                                               eng::DelayTime::create(kBadgeHold),
                                               eng::ScaleTo::create(kBadgeGrow, 1.f)));
}

void OBackCards::hideBackMulti() { multiBadge_->setVisible(false); }

void OBackCards::showLizeCard(signed char level, bool animate) {
  if (level < 1 || level > kLevelTwo) return;
  const int closed = std::min(kLizeRow, rowSize_);
  lizeCard_->setCardData(levelToNumber(level));
  lizeCard_->setIsLizi(true);
  for (int i = 0; i < closed; ++i) {
    const eng::Vec2 at(param_.backOrigin.x + static_cast<float>(i) * param_.lizeGap, param_.backOrigin.y);
    if (animate) {
      fronts_[i]->stopAllActions();
      fronts_[i]->runAction(
          eng::Spawn::create(eng::MoveTo::create(kLizeMove, at), eng::ScaleTo::create(kLizeMove, param_.lizeScale)));
    } else {
      fronts_[i]->setPosition(at);
      fronts_[i]->setScale(param_.lizeScale);
    }
  }
  if (animate) {
    // Place and the full scale come before Show, so the card first appears large at the centre and
    // only then shrinks on its way to its place. The scale is set in a callback to keep it in this
    // order.
    lizeCard_->runAction(eng::Sequence::create(
        eng::Place::create(param_.winCentre), eng::CallFuncN::create([](eng::Node* n) { n->setScale(1.f); }),
        eng::Show::create(),
        eng::Spawn::create(eng::MoveTo::create(kLizeMove, param_.lizeCardPos),
                           eng::ScaleTo::create(kLizeMove, param_.lizeScale))));
  } else {
    lizeCard_->setPosition(param_.lizeCardPos);
    lizeCard_->setScale(param_.lizeScale);
    lizeCard_->setVisible(true);
  }
}
