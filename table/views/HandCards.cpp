/*
 * Holds the player's own cards as child nodes in display order and runs their layout, selection,
 * touch handling, deal animation and the seats' card counters. Any change to the set of cards ends
 * in updateHandCard, which places them all at base height; updateSelectedPosition then raises the
 * selected ones. A slide masks cards while the finger moves and flips their selection when it
 * lifts, possibly handing over to the smart selection. A deal flies card backs from one timed
 * action and sets the real hand when it finishes.
 */
#include "table/views/HandCards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/frame/MusicController.h"
#include "app/frame/SceneManagerNode.h"
#include "app/state/AppGlobals.h"
#include "app/state/SkeletonHelper.h"
#include "engine/CompositeActions.h"
#include "engine/EventListener.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Touch.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteBatchNode.h"
#include "net/link/SceneMessages.h"
#include "rules/DDZCardRule.h"
#include "table/views/CardBuffer.h"
#include "table/views/CardOrder.h"
#include "table/views/LizeHelper.h"
#include "table/views/PokerCard.h"
#include "table/views/TouchListeners.h"
#include "table/views/ViewCreate.h"
#include "table/views/ViewEvents.h"

namespace {

constexpr const char* kCounterAtlas = "gameScene/pokeNode/number_3.png";
constexpr int kCounterCellW = 18, kCounterCellH = 30;
constexpr const char* kSmallBack = "/smallBg.png";
constexpr const char* kDealBack = "/cardBg_3.png";
constexpr const char* kAddedPauseKey = "cbBackCardUnSelecet";

// Bomb fire under four or more selected cards of one level.
constexpr const char* kBombFireFolder = "gameScene/outCardAnimation/bombFire/";
constexpr const char* kBombFireName = "bombFire";
const eng::Vec2 kBombFireOffset3P(0, 70);
const eng::Vec2 kBombFireOffset4P(0, 40);
// Bomb marks of a freshly built hand, and the banner counting them.
constexpr const char* kBombSelectFolder = "gameScene/outCardAnimation/bombSelect/";
constexpr const char* kBombSelectName = "NewProject_bombSelect";
constexpr const char* kSkeletonAnimation = "newAnimation";
constexpr int kLoopForever = -1;
const eng::Vec2 kJokerMarkPos(5, 110);
constexpr float kJokerMarkScaleX = 0.5f;
const eng::Vec2 kLastCardMarkPos(0, 110);
constexpr float kLastCardMarkScaleX = 1.4f;
const eng::Vec2 kCardMarkPos(-55, 110);
constexpr float kBombMarkSeconds = 3.f;
constexpr const char* kBombBanner = "gameScene/outCardAnimation/bomb.png";
constexpr const char* kBombDigits = "gameScene/outCardAnimation/number.png";
constexpr int kBombDigitW = 39, kBombDigitH = 62;
constexpr float kBannerX = 1100, kBannerY = 320, kBannerDigitsX = 1020, kBannerDigitsY = 300;
const eng::Vec2 kBannerTravel(130, 0);
constexpr float kBannerSeconds = 0.8f;
constexpr int kBannerZ = 2;
constexpr int kBombCards = 4;

// Deal animation.
constexpr float kDealStart = 0.5f, kDealStep = 0.1f, kDealMove = 0.1f, kDealFade = 0.15f;
constexpr float kDealScale = 0.5f;
constexpr float kDealSideOffset = 60;
constexpr float kOpaque = 255;
// Float frame steps summed up land a hair short of round times.
constexpr float kDealEpsilon = 1e-4f;

// A slide over more cards than this runs the smart selection.
constexpr int kSmartSlideSpan = 2;

enum CounterZ { kSmallBackZ = 0, kCounterZ = 1 };

const eng::Vec2* smallCardSpots(bool fourPlayer) { return fourPlayer ? g_posSmallCard4P : g_posSmallCard3P; }

}  // namespace

HandCards::HandCards(bool fourPlayer) : fourPlayer_(fourPlayer), param_(cardParamFor(fourPlayer)) {}

HandCards::~HandCards() {
  // Balances the retain in prepareDealBacks, which keeps the batch alive between deals while it
  // has no parent.
  if (dealBatch_ != nullptr) dealBatch_->release();
}

HandCards* HandCards::create(bool fourPlayer) { return createView<HandCards>(fourPlayer); }

bool HandCards::init() {
  if (!Layer::init()) return false;
  const eng::Vec2* spots = smallCardSpots(fourPlayer_);
  // A three-player table leaves the fourth counter and small back null, so code that walks all
  // kSeats slots has to test for that.
  for (int s = 0; s < param_.playerCount; ++s) {
    eng::Label* counter = eng::Label::createWithCharMap(kCounterAtlas, kCounterCellW, kCounterCellH, '0');
    counter->setString("0");
    counter->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    counter->setPosition(spots[s]);
    counter->setVisible(false);
    addChild(counter, kCounterZ);
    counters_[s] = counter;
    eng::Sprite* back = eng::Sprite::create(cardSkinPicture(cardSkinOfSeat(s), kSmallBack));
    back->setPosition(spots[s]);
    back->setVisible(false);
    addChild(back, kSmallBackZ);
    smallBacks_[s] = back;
  }
  return true;
}

void HandCards::onEnter() {
  Layer::onEnter();
  eng::NotificationCenter::getInstance().addObserver(
      this, [this](void*) { updateSkin(); }, kEventFreshSkin);
  touchListener_ = addSwallowingTouchListener(this, [this](eng::Touch* t, eng::Event*) { return onTouchBegan(t); });
  touchListener_->onTouchMoved = [this](eng::Touch* t, eng::Event*) { onTouchMoved(t); };
  touchListener_->onTouchEnded = [this](eng::Touch*, eng::Event*) { onTouchEnded(); };
  touchListener_->onTouchCancelled = [this](eng::Touch*, eng::Event*) { onTouchCancelled(); };
}

void HandCards::onExit() {
  eng::NotificationCenter::getInstance().removeObserver(this, kEventFreshSkin);
  // The listener's callbacks capture this, so it is removed on leaving and built anew on each
  // enter.
  removeTouchListener(touchListener_);
  Layer::onExit();
}

void HandCards::updateSkin() {
  // The deal's flying backs are not changed here; prepareDealBacks compares their picture when the
  // next deal starts.
  for (int s = 0; s < kSeats; ++s)
    if (smallBacks_[s] != nullptr) smallBacks_[s]->setTexture(cardSkinPicture(cardSkinOfSeat(s), kSmallBack));
}

// ---- building the hand ----

void HandCards::addHandCards(const signed char* cards, int n, bool select) {
  n = cardCount(cards, n);
  signed char all[kMaxTableCards];
  // Merged before removeCards, because it reads the codes from the card nodes about to go. With no
  // new cards the call is a plain rebuild of the same hand.
  const int total = mergeCardCodes(cards_, cards, n, all, kMaxTableCards);
  // The landlord's bottom cards join a hand whose turn it already is.
  const bool firstUser = isFirstUser_;
  const bool myTurn = isMyTurn_;
  // This also forgets the last play, which is not put back below as the two turn flags are.
  removeCards();
  isFirstUser_ = firstUser;
  isMyTurn_ = myTurn;
  sortForWildLevel(all, total, lizeLevel_);
  for (int i = 0; i < total; ++i) {
    PokerCard* card = PokerCard::create(all[i], false, 0);
    card->setScale(param_.handScale);
    addChild(card);
    cards_.push_back(card);
  }
  // Runs once all cards are in, because the spacing depends on the final count.
  updateHandCard();
  if (select && n > 0) {
    // Selection works by card code, so if the hand already held a copy of an added card, the
    // leftmost copy is the one raised.
    setSelectedCards(cards, n, true, true);
    addedPause_ = true;
    // The added cards stay raised for kAddedPause seconds, then the callback lowers the whole
    // hand.
    scheduleOnce([this](float) { cbBackCardUnSelecet(); }, kAddedPause, kAddedPauseKey);
    for (PokerCard* card : cards_) card->runAction(eng::OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0));
  }
  showBombAndNumber(all, total);
}

void HandCards::cbBackCardUnSelecet() {
  addedPause_ = false;
  setAllUnSelected();
}

void HandCards::setHandCards(const signed char* cards, int n) {
  // Clearing first also ends a running deal and resets both turn flags, so a hand set this way
  // starts with neither, unlike one extended by addHandCards.
  clearHandCards();
  addHandCards(cards, n, false);
}

void HandCards::rmvHandCards(CardSpan cards) {
  for (signed char gone : cards.first(kMaxTableCards)) {
    // Each listed code takes away one card, the first that matches. With two copies of a code in
    // hand, listing it once leaves the other. Codes not in the hand are skipped.
    auto it = std::find_if(cards_.begin(), cards_.end(), [&](PokerCard* c) { return c->getCardData() == gone; });
    if (it == cards_.end()) continue;
    (*it)->removeFromParent();
    cards_.erase(it);
  }
  // Closes the gaps, since both the spacing and the centring follow the new count.
  updateHandCard();
}

void HandCards::clearHandCards() {
  endDeal();
  removeCards();
}

// Leaves a running deal alone, unlike clearHandCards, so a rebuild such as setLizeLevel in the
// middle of a deal does not cut the animation short.
void HandCards::removeCards() {
  for (PokerCard* c : cards_) c->removeFromParent();
  cards_.clear();
  // The touch run holds indexes into the cards just removed.
  endRun();
  isFirstUser_ = false;
  isMyTurn_ = false;
  lastOutCount_ = 0;
}

// Writes no count limit of the caller's, so the array needs room for kMaxTableCards codes.
void HandCards::getHandCards(signed char* cards, signed char& count) const {
  count = 0;
  if (cards == nullptr) return;
  for (PokerCard* c : cards_) {
    if (count == kMaxTableCards) break;
    cards[count++] = c->getCardData();
  }
}

void HandCards::getHandCards(std::vector<signed char>& out) const {
  for (PokerCard* c : cards_) out.push_back(c->getCardData());
}

void HandCards::getSelectedCards(signed char* cards, signed char& count) const {
  count = 0;
  if (cards == nullptr) return;
  for (PokerCard* c : cards_) {
    if (count == kMaxTableCards) break;
    if (c->getIsSelected()) cards[count++] = c->getCardData();
  }
}

void HandCards::getSelectedCards(std::vector<signed char>& out) const {
  for (PokerCard* c : cards_)
    if (c->getIsSelected()) out.push_back(c->getCardData());
}

void HandCards::setSelectedCards(CardSpan cards, bool selected, bool post) {
  for (signed char wanted : cards.first(kMaxTableCards)) {
    for (PokerCard* c : cards_) {
      // Looks for a card that is not yet in the wanted state, so listing a code twice reaches both
      // copies, and a code whose cards are all in that state changes nothing.
      if (c->getCardData() == wanted && c->getIsSelected() != selected) {
        c->setIsSelected(selected);
        break;
      }
    }
  }
  updateSelectedPosition();
  if (post) postSelectionChanged();
}

void HandCards::setAllUnSelected() {
  for (PokerCard* c : cards_) {
    c->setMask(false);
    c->setIsSelected(false);
  }
  postSelectionChanged();
  // Lowers the cards whose flags were just cleared and, while touch is off, masks the hand again
  // after the loop above unmasked it.
  updateHandCard();
}

void HandCards::setTouchable(bool touchable) {
  // Without this return, repeating the current state would drop the player's selection.
  if (touchable == touchable_) return;
  // Set before the calls below because updateHandCard reads it to decide on the mask.
  touchable_ = touchable;
  setAllUnSelected();
  for (PokerCard* c : cards_) c->setMask(!touchable);
  updateHandCard();
}

void HandCards::setLastOutCards(const signed char* cards, int n) {
  // The count is bounded before the copy into the fixed array. smartOrUpdate later reads this play
  // as the one to beat.
  lastOutCount_ = cardCount(cards, n);
  std::copy(cards, cards + lastOutCount_, lastOutCards_);
}

void HandCards::setSelfLord(bool lord) {
  selfLord_ = lord;
  setAllUnSelected();
}

void HandCards::setSelfMingPai(bool shown) {
  selfMingPai_ = shown;
  updateHandCard();
}

void HandCards::setLizeLevel(signed char level) {
  lizeLevel_ = viewWildLevel(level);
  // Adding nothing rebuilds the hand in the new order. At level 0 updateHandCard leaves the wild
  // marks alone, so it is the replacement of the cards that gets rid of old ones.
  addHandCards(nullptr, 0, false);
}

void HandCards::postSelectionChanged() { SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgSelectionChanged); }

// ---- layout ----

eng::Vec2 HandCards::getHandCardPos(int index, int count) {
  // The gap widens as cards leave. Seventeen cards at a three-player table give 55 + 3 * 2 = 61,
  // and twelve would give 71, which the next line cuts to 70.
  float gap = param_.baseGap + static_cast<float>(param_.handSlots - count) * static_cast<float>(param_.handStep);
  gap = std::min(gap, param_.maxGap);
  // Kept as the strip width with which onTouchBegan finds the pressed card, so it has to match the
  // latest layout.
  curGap_ = gap;
  // Centred on the middle card: with 17 cards and a gap of 61, the first sits 488 left of the
  // window's centre and the last 488 right, before the shift below.
  float x = g_winSize.width / 2 + (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * gap;
  if (count >= param_.shiftFrom) x += param_.handShift;
  return eng::Vec2(x, param_.handY);
}

void HandCards::updateHandCard() {
  const int n = getHandCardNum();
  for (int i = 0; i < n; ++i) {
    PokerCard* c = cards_[i];
    // Puts selected cards back at base height too, without touching their flags; a caller that
    // keeps a selection has to run updateSelectedPosition afterwards.
    c->setPosition(getHandCardPos(i, n));
    // While the table has touch off the whole hand stays masked.
    if (!touchable_) c->setMask(true);
    if (lizeLevel_ != 0) c->setIsLizi(seqToLevel(c->getCardData()) == lizeLevel_);
  }
  if (n > 0) {
    // The marks belong on the last card, which changes as cards are played, so each layout applies
    // them again.
    if (selfLord_) cards_.back()->setLordVisible(true);
    if (selfMingPai_) cards_.back()->setMingPaiVisible(true);
  }
  // The fires mark raised cards, and after this layout none is raised.
  hideBombFires(0);
}

void HandCards::hideBombFires(int from) {
  for (int k = from; k < kBombFires; ++k)
    if (eng::Node* fire = getChildByName(kBombFirePrefix + std::to_string(k))) fire->setVisible(false);
}

void HandCards::updateSelectedPosition() {
  std::vector<PokerCard*> selected;
  for (PokerCard* c : cards_) {
    c->setPositionY(c->getIsSelected() ? param_.handY + param_.selectRaise : param_.handY);
    if (c->getIsSelected()) selected.push_back(c);
  }
  // Four or more selected cards, all of one level. Four eights qualify; four eights with a three
  // do not, nor does the pair of jokers.
  const bool bomb = selected.size() >= static_cast<size_t>(kBombCards) &&
                    std::all_of(selected.begin(), selected.end(), [&](PokerCard* c) {
                      return seqToLevel(c->getCardData()) == seqToLevel(selected.front()->getCardData());
                    });
  if (!bomb) {
    hideBombFires(0);
    return;
  }
  // A selection larger than the number of fire nodes lights just its first cards.
  const int fires = std::min(static_cast<int>(selected.size()), kBombFires);
  for (int k = 0; k < fires; ++k) {
    const std::string name = kBombFirePrefix + std::to_string(k);
    eng::Node* fire = getChildByName(name);
    // Nodes are made on first use and found again by name, so later selections only move and show
    // them.
    if (fire == nullptr) {
      fire = eng::Node::create();
      fire->setName(name);
      addChild(fire);
    }
    fire->setVisible(true);
    fire->setPosition(selected[k]->getPosition());
    // A negative order draws the fire behind the cards.
    fire->setLocalZOrder(-1);
    setSkeletonImage(fire, fourPlayer_ ? kBombFireOffset4P : kBombFireOffset3P, kBombFireFolder, kBombFireName,
                     kLoopForever, kSkeletonAnimation, 1.f, 1.f);
  }
  // Hides those left over from a larger selection: going from six cards to four turns off numbers
  // 4 and 5, where they exist.
  hideBombFires(fires);
}

// ---- bomb effects ----

void HandCards::showBombAndNumber(const signed char* cards, int n) {
  if (fourPlayer_) return;
  n = cardCount(cards, n);
  int perLevel[kLevelSlots] = {};
  for (int i = 0; i < n; ++i) {
    const int level = seqToLevel(cards[i]);
    if (level > 0) ++perLevel[level];
  }
  int bombs = 0;
  // Counts levels held exactly four times. Four fives with both jokers come to 1 here and 2 once
  // the joker pair is added.
  for (int level = 1; level < kLevelSlots; ++level) bombs += perLevel[level] == kBombCards;
  const bool jokerPair = perLevel[kLevelSmallJoker] == 1 && perLevel[kLevelBigJoker] == 1;
  bombs += jokerPair;

  auto mark = [](PokerCard* card, const eng::Vec2& at, float scaleX) {
    setSkeletonImage(card, at, kBombSelectFolder, kBombSelectName, kLoopForever, kSkeletonAnimation, 1.f, scaleX);
    // The skeleton loops forever, so a timed step has to take it off the card by name.
    card->runAction(eng::Sequence::create(eng::DelayTime::create(kBombMarkSeconds), eng::CallFuncN::create([](eng::Node* c) {
      c->removeChildByName(kSkeletonNodeName);
    })));
  };
  const int last = getHandCardNum() - 1;
  if (jokerPair) {
    // Stopping at index 1 misses nothing, because the big joker of the pair sorts ahead of the
    // small one.
    for (int i = last; i >= 1; --i) {
      if (cards_[i]->getCardData() == kSmallJokerSeq) {
        mark(cards_[i], kJokerMarkPos, kJokerMarkScaleX);
        break;
      }
    }
  }
  if (n > 1) {
    for (int level = 1; level <= kLevelTwo; ++level) {
      if (perLevel[level] != kBombCards) continue;
      // Scanning from the right puts the mark on the rightmost card of the four. That card has
      // three others before it, so index 0 needs no look.
      for (int i = last; i >= 1; --i) {
        if (seqToLevel(cards_[i]->getCardData()) != level) continue;
        // The last card has no neighbour lying over it, so it gets its own offset and a wider
        // mark.
        if (i == last) {
          mark(cards_[i], kLastCardMarkPos, kLastCardMarkScaleX);
        } else {
          mark(cards_[i], kCardMarkPos, 1.f);
        }
        break;
      }
    }
  }
  if (bombs > 0) {
    // The picture and the digits travel alike: 130 to the right while fading in over 0.8 seconds,
    // then each removes itself, so no member keeps track of them.
    auto fly = [this](eng::Node* node) {
      addChild(node, kBannerZ);
      node->runAction(eng::Sequence::create(
          eng::Spawn::create(eng::MoveBy::create(kBannerSeconds, kBannerTravel), eng::FadeIn::create(kBannerSeconds)),
          eng::RemoveSelf::create()));
    };
    eng::Sprite* banner = eng::Sprite::create(kBombBanner);
    banner->setPosition(g_offsetWinSizeX + kBannerX, kBannerY);
    fly(banner);
    eng::Label* digits = eng::Label::createWithCharMap(kBombDigits, kBombDigitW, kBombDigitH, '0');
    digits->setString(std::to_string(bombs));
    digits->setPosition(g_offsetWinSizeX + kBannerDigitsX, kBannerDigitsY);
    fly(digits);
  }
}

// ---- counters ----

int HandCards::counterSlot(SeatType seat) const {
  if (seat < 0 || seat >= kSeats) return -1;
  // Seats wrap round the table's players: seat 3 is slot 3 with four players but slot 0 with
  // three.
  return seat % param_.playerCount;
}

void HandCards::setLeftCardNum(SeatType seat, signed char n) {
  const int slot = counterSlot(seat);
  if (slot < 0 || counters_[slot] == nullptr) return;
  counters_[slot]->setString(std::to_string(n));
}

void HandCards::setLeftCardNumVisible(SeatType seat, bool visible) {
  const int slot = counterSlot(seat);
  if (slot < 0 || counters_[slot] == nullptr) return;
  counters_[slot]->setVisible(visible);
  smallBacks_[slot]->setVisible(visible);
}

eng::Label* HandCards::getCounter(SeatType seat) const {
  // Takes the seat as a plain index without that wrapping, so seat 3 of a three-player table gives
  // null.
  return seat >= 0 && seat < kSeats ? counters_[seat] : nullptr;
}

eng::Sprite* HandCards::getSmallBack(SeatType seat) const {
  return seat >= 0 && seat < kSeats ? smallBacks_[seat] : nullptr;
}

// ---- deal ----

void HandCards::dealHandCardsExt(const signed char* cards, int n) {
  MusicController::getInstance()->playCommonEffect(kDealSound);
  // The batch may still be on screen from an unfinished deal and has to come off before it is
  // reused and added again.
  endDeal();
  dealCount_ = cardCount(cards, n);
  // The real cards wait here until cbDealAnimExt, when the backs have finished.
  std::copy(cards, cards + dealCount_, dealCards_);
  if (!prepareDealBacks()) return;
  const int players = param_.playerCount;
  const int perSeat = param_.dealCount;
  const eng::Vec2 centre(g_winSize.width / 2, g_winSize.height / 2);
  const eng::Vec2* spots = smallCardSpots(fourPlayer_);
  int k = 0;
  for (int s = 0; s < players; ++s) {
    // The player's own backs leave from the centre, seat 1's from 60 to its left and the other
    // seats' from 60 to its right.
    const eng::Vec2 from = s == 0 ? centre : centre + eng::Vec2(s == 1 ? -kDealSideOffset : kDealSideOffset, 0);
    for (int i = 0; i < perSeat; ++i, ++k) {
      eng::Sprite* back = dealBacks_[k];
      back->setScale(kDealScale);
      back->setPosition(centre);
      back->setOpacity(kOpaque);
      back->setVisible(true);
      // Card i starts at the same moment for each seat: 0.5 seconds for the first, 0.6 for the
      // second.
      dealFlights_[k] = DealFlight{from, s == 0 ? getHandCardPos(i, perSeat) : spots[s],
                                   kDealStart + kDealStep * static_cast<float>(i)};
    }
  }
  // Marks where the flying backs end and the hand's resting ones begin: 51 and then 17 with three
  // players, 100 and then 25 with four.
  dealFlying_ = k;
  for (int i = 0; i < perSeat; ++i, ++k) {
    eng::Sprite* back = dealBacks_[k];
    back->setScale(param_.handScale);
    back->setOpacity(kOpaque);
    back->setVisible(false);
    // The tag is the number the counters show once this back appears.
    back->setTag(i + 1);
    // One step later than the flying back bound for the same place, which is the moment that one
    // arrives, since step and flight both take 0.1 seconds.
    dealFlights_[k] = DealFlight{eng::Vec2::ZERO, getHandCardPos(i, perSeat),
                                 kDealStart + kDealStep * static_cast<float>(i + 1)};
  }
  dealLanded_ = 0;
  // Ends with the last fade. For 17 cards the last back starts at 2.1, lands at 2.2 and is gone at
  // 2.35, which is 1.7 + 0.5 + 0.15.
  dealTotal_ = static_cast<float>(perSeat) * kDealStep + kDealStart + kDealFade;
  dealing_ = true;
  addChild(dealBatch_);
  // The value runs from 0 to the total over the same number of seconds, so each callback receives
  // the time elapsed.
  dealBatch_->runAction(eng::ActionFloat::create(dealTotal_, 0.f, dealTotal_, [this](float now) { stepDeal(now); }));
}

bool HandCards::prepareDealBacks() {
  const std::string picture = cardSkinPicture(cardSkinOfSeat(0), kDealBack);
  const int backs = param_.playerCount * param_.dealCount + param_.dealCount;
  // The same picture with its texture still present lets the sprites of the previous deal be used
  // again.
  if (dealBatch_ != nullptr && picture == dealPicture_ && dealBatch_->getTexture() != nullptr) return true;
  if (dealBatch_ != nullptr) dealBatch_->release();
  dealBatch_ = eng::SpriteBatchNode::create(picture, kMaxDealBacks);
  if (dealBatch_ == nullptr || backs > kMaxDealBacks) {
    // Cleared so that neither the destructor nor the next deal releases a batch that was not
    // retained.
    dealBatch_ = nullptr;
    return false;
  }
  // Removing the batch from its parent at the end of a deal would otherwise free it along with the
  // sprites that dealBacks_ points to.
  dealBatch_->retain();
  dealPicture_ = picture;
  for (int k = 0; k < backs; ++k) {
    dealBacks_[k] = eng::Sprite::createWithTexture(dealBatch_->getTexture());
    dealBatch_->addChild(dealBacks_[k]);
  }
  return true;
}

// The deal's state at `now` seconds: each flying back waits at the centre,
// moves to its seat, then fades; each of the hand's backs shows at its place
// with the counters stepping; at the end the hand is set.
void HandCards::stepDeal(float now) {
  const float reached = now + kDealEpsilon;
  // Position and opacity follow from the time alone, so a skipped frame loses nothing: a back
  // whose flight fell between two calls goes straight to its place.
  for (int k = 0; k < dealFlying_; ++k) {
    const DealFlight& f = dealFlights_[k];
    eng::Sprite* back = dealBacks_[k];
    if (reached < f.start) continue;
    if (reached < f.start + kDealMove) {
      // The epsilon can let a back start while now is still just below its start time; the lower
      // bound keeps that from moving it backwards.
      const float t = std::max(0.f, (now - f.start) / kDealMove);
      back->setPosition(f.from + (f.to - f.from) * t);
      continue;
    }
    back->setPosition(f.to);
    const float fadeStart = f.start + kDealMove;
    if (reached < fadeStart + kDealFade) {
      const float t = std::max(0.f, (now - fadeStart) / kDealFade);
      back->setOpacity(static_cast<uint8_t>(std::lround(kOpaque * (1.f - t))));
    } else {
      back->setOpacity(0);
    }
  }
  const int perSeat = param_.dealCount;
  // A loop, because one long frame can bring several cards due at once. Each still steps the
  // counters in order.
  while (dealing_ && dealLanded_ < perSeat) {
    const int k = dealFlying_ + dealLanded_;
    if (reached < dealFlights_[k].start) break;
    ++dealLanded_;
    dealBacks_[k]->setPosition(dealFlights_[k].to);
    dealBacks_[k]->setVisible(true);
    cbIncOtherHandCards(dealBacks_[k]);
  }
  if (dealing_ && reached >= dealTotal_) cbDealAnimExt();
}

void HandCards::endDeal() {
  if (!dealing_) return;
  dealing_ = false;
  // The flag tested above is set only after the batch was prepared, so the pointer is valid here.
  // The batch stays retained for the next deal.
  dealBatch_->stopAllActions();
  dealBatch_->removeFromParent();
}

void HandCards::cbIncOtherHandCards(eng::Node* back) {
  const auto n = static_cast<signed char>(back->getTag());
  setLeftCardNum(2, n);
  setLeftCardNum(1, n);
  // At a three-player table seat 3 wraps to slot 0, so this line steps the player's own counter
  // there.
  setLeftCardNum(3, n);
  eng::log("cbIncOtherHandCards, cardNum = %d", n);
}

void HandCards::cbDealAnimExt() {
  // The backs go before the real cards come, and the message follows last, when the hand it
  // announces is in place.
  endDeal();
  setHandCards(dealCards_, dealCount_);
  SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgDealDone);
}

// ---- touch ----

int HandCards::hitCard(const eng::Vec2& point, float stripWidth) const {
  const int n = getHandCardNum();
  for (int i = 0; i < n; ++i) {
    // Neighbouring cards overlap, so each is tested by a strip of the given width and only the
    // last by its full area. The scan runs from the left and the first hit wins.
    const eng::Rect area = i == n - 1 ? cards_[i]->getTopTouchArea() : cards_[i]->getNoTouchArea(stripWidth);
    if (area.containsPoint(point)) return i;
  }
  return -1;
}

bool HandCards::onTouchBegan(eng::Touch* touch) {
  if (!acceptsTouches()) return false;
  const int i = hitCard(convertTouchToNodeSpace(touch), curGap_);
  if (i < 0) {
    // A press beside the cards drops the selection, and returning false leaves the touch
    // unclaimed.
    setAllUnSelected();
    return false;
  }
  // The mask is the record of the run: onTouchEnded flips exactly the cards that carry it.
  cards_[i]->setMask(true);
  touchStart_ = touchEnd_ = static_cast<signed char>(i);
  return true;
}

void HandCards::onTouchMoved(eng::Touch* touch) {
  if (!acceptsTouches() || touchStart_ < 0) return;
  const int i = hitCard(convertTouchToNodeSpace(touch), param_.baseGap);
  if (i < 0) return;
  const int s = touchStart_, p = touchEnd_;
  touchEnd_ = static_cast<signed char>(i);
  auto mask = [this](int k, bool on) {
    // rmvHandCards can shorten the hand during a slide without ending the run, so an old index may
    // lie past the end.
    if (validIndex(k)) cards_[k]->setMask(on);
  };
  if (i > s) {
    // Moving back towards the start unmasks the card just left, and moving away masks the one
    // reached. From 3 through 4 to 5 and back to 4, card 5 loses its mask while 3 and 4 keep
    // theirs.
    if (i < p) mask(p, false); else mask(i, true);
  } else if (i < s) {
    if (p < i) mask(p, false); else mask(i, true);
  } else if (p != s) {
    // Back on the starting card, which stays masked while the neighbour just left is released.
    mask(p, false);
  }
}

void HandCards::endRun() {
  touchStart_ = -1;
  touchEnd_ = -1;
}

void HandCards::onTouchEnded() {
  const int s = touchStart_, e = touchEnd_;
  // The run is dropped before the check below, so an ignored release does not leave old indexes
  // behind.
  endRun();
  if (!acceptsTouches()) return;
  for (PokerCard* c : cards_) {
    if (!c->getMask()) continue;
    // Flips the state, so a slide over raised cards lowers them.
    c->setIsSelected(!c->getIsSelected());
    c->setMask(false);
  }
  smartOrUpdate(s, e);
}

void HandCards::onTouchCancelled() {
  endRun();
  if (!acceptsTouches()) return;
  // Clearing the masks without flipping leaves the selection as it was before the touch.
  for (PokerCard* c : cards_) c->setMask(false);
}

void HandCards::smartOrUpdate(int start, int end) {
  // Takes a slide across at least four places: from 3 to 6 is a distance of 3 and qualifies, from
  // 3 to 5 does not.
  if (std::abs(start - end) > kSmartSlideSpan) {
    DDZCardRule rule;
    CardByte selection[kMaxTableCards];
    signed char count = 0;
    // Takes in cards raised by earlier touches as well as those of this slide.
    getSelectedCards(selection, count);
    rule.convertOldToNew(selection, count);
    CardByte result[kMaxTableCards];
    int resultN = 0;
    bool smart = false;
    // Only a player answering someone else's play is matched against it; otherwise the selection
    // is judged by itself.
    if (!isFirstUser_ && isMyTurn_) {
      CardByte last[kMaxTableCards];
      // The conversion rewrites its array, so it works on a copy and the stored play keeps its old
      // codes for the next slide.
      std::copy(lastOutCards_, lastOutCards_ + lastOutCount_, last);
      rule.convertOldToNew(last, lastOutCount_);
      smart = LizeHelper::smartSelectCards(selection, count, last, lastOutCount_, result, resultN);
    } else {
      smart = LizeHelper::smartSelectCards(selection, count, result, resultN);
    }
    if (smart) {
      // The helper answers in the rule's codes, while the card nodes are matched by the old ones.
      rule.convertNewToOld(result, resultN);
      // Selecting only adds cards, so those the helper left out have to be lowered first.
      setAllUnSelected();
      setSelectedCards(result, resultN, true, true);
      return;
    }
  }
  // Reached after a short slide or when the helper found nothing; the player's own choice then
  // stands as touched.
  updateSelectedPosition();
  postSelectionChanged();
}
