/*
 * Builds the hand, bottom, played and shown card views, puts them on the table layer and forwards
 * calls to whichever of them exist; without a layer all four end up null. The per-seat counts, the
 * landlord, the wild level and the landlord's play count live here, while the hand view only draws
 * the counters. A play enters through showOutCards, is drawn, is recorded as the last play in both
 * the played view and the hand, and then comes off the seat's count. The constructor loads the
 * views and the destructor takes them down.
 */
#include "table/views/CardManager.h"

#include <algorithm>

#include "engine/IntervalActions.h"
#include "engine/Layer.h"
#include "engine/core/Log.h"
#include "table/views/CardBuffer.h"
#include "table/views/HandCards.h"
#include "table/views/OBackCards.h"
#include "table/views/OBrightCards.h"
#include "table/views/OOutCards.h"

namespace {
const eng::Vec2 kBackCardLift(0, 83);
constexpr float kBackCardMove = 0.4f;
}  // namespace

CardManager::CardManager(eng::Layer* layer, bool fourPlayer) : layer_(layer), fourPlayer_(fourPlayer) {
  loadCardComponents();
}

CardManager::~CardManager() {
  unloadCardComponents();
  lizeCandidates_.clear();
}

void CardManager::loadCardComponents() {
  hand_ = HandCards::create(fourPlayer_);
  back_ = OBackCards::create(fourPlayer_);
  out_ = OOutCards::create(fourPlayer_);
  bright_ = OBrightCards::create();
  // The pointers are dropped when there is no layer, because the forwarding methods test the view
  // they use and not the layer.
  if (layer_ == nullptr) {
    eng::log("CardManager: no table layer");
    hand_ = nullptr;
    back_ = nullptr;
    out_ = nullptr;
    bright_ = nullptr;
    return;
  }
  // The list type is spelled out because the four pointers have different classes, so none could
  // be deduced. A view that failed to build is skipped.
  for (eng::Node* view : std::initializer_list<eng::Node*>{hand_, back_, out_, bright_})
    if (view != nullptr) layer_->addChild(view, kViewZ);
}

void CardManager::unloadCardComponents() {
  for (eng::Node* view : std::initializer_list<eng::Node*>{hand_, back_, out_, bright_})
    if (view != nullptr) view->removeFromParentAndCleanup(true);
  // This object holds no reference of its own, so the pointers are cleared to let later calls find
  // null instead of a view that may be gone.
  hand_ = nullptr;
  back_ = nullptr;
  out_ = nullptr;
  bright_ = nullptr;
}

bool CardManager::validSeat(SeatType seat) const { return isSeatOf(seat, fourPlayer_ ? 4 : 3); }

// ---- hand ----

void CardManager::dealHandCards(const signed char* cards, int n) {
  if (hand_ == nullptr) return;
  hand_->dealHandCardsExt(cards, n);
  const int players = fourPlayer_ ? 4 : 3;
  // The counts jump to the full deal at once, 17 or 25, by writing the array directly. Going
  // through setLeftCardNum would redraw the counters, which the deal animation steps up from 1.
  for (int s = 0; s < players; ++s) leftCount_[s] = static_cast<signed char>(hand_->getParam().dealCount);
}

void CardManager::setHandCards(const signed char* cards, int n) {
  if (hand_ != nullptr) hand_->setHandCards(cards, n);
}

void CardManager::addHandCards(CardSpan cards, bool select) {
  cards = cards.first(kMaxTableCards);
  // An empty span is dropped here, since the hand would otherwise tear down and rebuild all its
  // cards for nothing.
  if (hand_ != nullptr && !cards.empty()) hand_->addHandCards(cards.data(), cards.size(), select);
}

void CardManager::rmvHandCards(CardSpan cards) {
  if (hand_ == nullptr) return;
  // The selection goes first: removal lays the hand out again at base height, so a remaining card
  // that kept its selected flag would sit low and still count as selected. This posts a selection
  // change even if no card matches.
  hand_->setAllUnSelected();
  hand_->rmvHandCards(cards.first(kMaxTableCards));
}

void CardManager::clearHandCards() {
  if (hand_ != nullptr) hand_->clearHandCards();
}

void CardManager::getHandCards(signed char* cards, signed char& count) const {
  // Zeroed before the view is asked, so the caller reads a valid count when there is no hand.
  count = 0;
  if (hand_ != nullptr) hand_->getHandCards(cards, count);
}

void CardManager::getHandCards(std::vector<signed char>& out) const {
  // The hand appends to the vector, so a caller that reuses one must empty it first.
  if (hand_ != nullptr) hand_->getHandCards(out);
}

int CardManager::getHandCardNum() const { return hand_ != nullptr ? hand_->getHandCardNum() : 0; }

void CardManager::getSelectedCards(signed char* cards, signed char& count) const {
  count = 0;
  if (hand_ != nullptr) hand_->getSelectedCards(cards, count);
}

void CardManager::getSelectedCards(std::vector<signed char>& out) const {
  if (hand_ != nullptr) hand_->getSelectedCards(out);
}

void CardManager::setSelectedCards(CardSpan cards, bool selected) {
  // The last argument makes the hand post its selection change message.
  if (hand_ != nullptr) hand_->setSelectedCards(cards, selected, true);
}

void CardManager::setAllUnSelected() {
  if (hand_ != nullptr) hand_->setAllUnSelected();
}

void CardManager::setHandCardTouchable(bool touchable) {
  if (hand_ != nullptr) hand_->setTouchable(touchable);
}

void CardManager::setSelfMingPai(bool shown) {
  if (hand_ != nullptr) hand_->setSelfMingPai(shown);
}

void CardManager::setIsNewTurn(bool newTurn) {
  isNewTurn_ = newTurn;
  // The hand reads this flag when a slide ends, to choose between leading freely and answering the
  // last play.
  if (hand_ != nullptr) hand_->setIsFirstUser(newTurn);
}

void CardManager::setIsMyTurn(bool mine) {
  if (hand_ != nullptr) hand_->setIsMyTurn(mine);
}

bool CardManager::getIsMyTurn() const { return hand_ != nullptr && hand_->getIsMyTurn(); }

// ---- played cards ----

void CardManager::showOutCards(SeatType seat, CardSpan cards, CardSpan levels) {
  if (out_ == nullptr) return;
  if (cards.empty() && seat == 0) return;
  cards = cards.first(kMaxTableCards);
  const int n = cards.size();
  out_->showOutCardsExt(seat, cards.data(), n, levels.data(), levels.size());
  if (seat == 0) eng::log("showOutCards data = %d", n > 0 ? cards[0] : 0);
  // An empty span is ignored in there, so a pass leaves the previous play as the one to beat.
  setLastOutCard(cards);
  if (!validSeat(seat)) return;
  if (seat == lordSeat_) ++lordOutTimes_;
  // Five cards from a seat holding 17 leave 12; a pass takes off 0 and only redraws the counter.
  reduceLeftCardNum(seat, n);
}

void CardManager::showOutCards(SeatType seat, const signed char* cards, int n, bool, const signed char* levels, int m) {
  if (n < 0 || (n > 0 && cards == nullptr)) return;
  showOutCards(seat, CardSpan(cards, n), CardSpan(levels, m));
}

void CardManager::hideOutCards(SeatType seat) {
  if (out_ != nullptr) out_->hideOutCards(seat);
}

void CardManager::clearAllOutCards() {
  if (out_ != nullptr) out_->clearAllOutCards();
  lordOutTimes_ = 0;
  // Only the record kept here is reset; the hand keeps the landlord flag it got from the last
  // setLordSeatType.
  lordSeat_ = kNoSeat;
}

void CardManager::setLastOutCard(CardSpan cards) {
  cards = cards.first(kMaxTableCards);
  if (cards.empty()) return;
  if (out_ != nullptr) out_->setLastOutCard(cards.data(), cards.size());
  // The hand needs its own copy to match a slid selection against the play on the table.
  if (hand_ != nullptr) hand_->setLastOutCards(cards.data(), cards.size());
}

void CardManager::setReplaceLevel(const signed char* levels, int n) {
  if (out_ != nullptr) out_->setReplaceLevels(levels, n);
}

void CardManager::getLastOutCard(signed char* cards, signed char& count) const {
  count = 0;
  if (out_ != nullptr) out_->getLastOutCard(cards, count);
}

void CardManager::getLastOutCard(std::vector<signed char>& out) const {
  if (out_ != nullptr) out_->getLastOutCard(out);
}

void CardManager::getReplaceLevels(signed char* levels, signed char& count) const {
  count = 0;
  if (out_ != nullptr) out_->getReplaceLevels(levels, count);
}

void CardManager::showResultCards(SeatType seat, CardSpan cards) {
  cards = cards.first(kMaxTableCards);
  if (out_ != nullptr) out_->showResultCards(seat, cards.data(), cards.size());
  setLeftCardNumVisible(seat, false);
}

// ---- bottom cards ----

void CardManager::showBackCards(const signed char* cards, bool animate, signed char multiple) {
  if (back_ == nullptr) return;
  back_->showBackCards(cards, animate);
  back_->showBackMulti(multiple);
}

void CardManager::showBackCards4P(const signed char* cards, bool animate) {
  if (back_ != nullptr) back_->showBackCards4P(cards, animate);
}

void CardManager::showBackCards4P(CardSpan cards, bool animate) {
  // The overload below takes a bare pointer with no count, so short input is copied into a
  // zero-filled row: three cards become three codes followed by zeros.
  signed char buf[kMaxBackCards] = {};
  cards = cards.first(kMaxBackCards);
  std::copy(cards.begin(), cards.end(), buf);
  showBackCards4P(buf, animate);
}

void CardManager::showLizeLevel(signed char level, bool animate) {
  if (back_ == nullptr || level < 1 || level > kLevelTwo) return;
  back_->showLizeCard(level, animate);
}

void CardManager::clearBackCards() {
  if (back_ != nullptr) back_->clearBackCards();
}

void CardManager::setBackCardsVisible(bool visible) {
  if (back_ != nullptr) back_->setVisible(visible);
}

void CardManager::moveBackCard(bool up) {
  if (back_ == nullptr) return;
  // The move is relative, 83 up or down in 0.4 seconds, so ups and downs have to be paired: two
  // ups in a row leave the cards 166 higher.
  back_->runAction(eng::MoveBy::create(kBackCardMove, up ? kBackCardLift : eng::Vec2(-kBackCardLift.x, -kBackCardLift.y)));
}

// ---- shown hands ----

void CardManager::setBrightCards(const signed char* cards, int n, SeatType seat, bool keepCounter) {
  if (bright_ != nullptr) bright_->setBrightCards(cards, n, seat);
  // keepCounter leaves the counter as it was; it does not make a hidden one visible.
  if (!keepCounter) setLeftCardNumVisible(seat, false);
}

void CardManager::addBrightCards(const signed char* cards, int n, SeatType seat) {
  if (bright_ != nullptr) bright_->addBrightCards(cards, n, seat);
}

void CardManager::rmvBrightCards(const signed char* cards, int n, SeatType seat) {
  if (bright_ != nullptr) bright_->rmvBrightCards(cards, n, seat);
}

void CardManager::clrBrightCards(SeatType seat) {
  if (bright_ != nullptr) bright_->clrBrightCards(seat);
}

bool CardManager::getIsBrighting(SeatType seat) const { return bright_ != nullptr && bright_->isBrighting(seat); }

// ---- seats, counts, wild cards ----

void CardManager::setLordSeatType(SeatType seat) {
  lordSeat_ = seat;
  // Telling the hand also clears the player's selection, whichever seat is the landlord.
  if (hand_ != nullptr) hand_->setSelfLord(seat == 0);
  if (out_ != nullptr) out_->setLordSeatType(seat);
  if (bright_ != nullptr) bright_->setLordSeatType(seat);
  // Sets the landlord's full count, 20 or 33, over whatever was counted before, so it has to come
  // before that seat's first play.
  if (seat != kNoSeat && hand_ != nullptr) setLeftCardNum(seat, hand_->getParam().lordCount);
}

void CardManager::setLeftCardNum(SeatType seat, int n) {
  if (!validSeat(seat)) return;
  // The clamp keeps the value inside the table's range before it is narrowed to a byte. With 3
  // cards left, a reduction of 5 gives 0 and not -2.
  leftCount_[seat] = static_cast<signed char>(std::clamp(n, 0, kMaxTableCards));
  updateLeftCardNum(seat);
}

void CardManager::reduceLeftCardNum(SeatType seat, int n) {
  if (validSeat(seat)) setLeftCardNum(seat, leftCount_[seat] - n);
}

void CardManager::increaseLeftCardNum(SeatType seat, int n) {
  if (validSeat(seat)) setLeftCardNum(seat, leftCount_[seat] + n);
}

void CardManager::updateLeftCardNum(SeatType seat) {
  if (validSeat(seat) && hand_ != nullptr) hand_->setLeftCardNum(seat, leftCount_[seat]);
}

int CardManager::getLeftCardNum(SeatType seat) const { return validSeat(seat) ? leftCount_[seat] : 0; }

void CardManager::setLeftCardNumVisible(SeatType seat, bool visible) {
  if (validSeat(seat) && hand_ != nullptr) hand_->setLeftCardNumVisible(seat, visible);
}

void CardManager::setLizeLevel(signed char level) {
  lizeLevel_ = viewWildLevel(level);
  // The same converted level goes to all three views so that they agree on which cards are wild.
  // The hand rebuilds its cards on receiving it.
  if (hand_ != nullptr) hand_->setLizeLevel(lizeLevel_);
  if (out_ != nullptr) out_->setLizeLevel(lizeLevel_);
  if (bright_ != nullptr) bright_->setLizeLevel(lizeLevel_);
}
