/*
 * Keeps two lists of card views, one for each side seat, and lays them out in rows beside the
 * heads. Adding does not insert into a row: it merges the codes, drops the old views, sorts and
 * builds new ones, and a change of wild level reuses that path with no new cards. Removal takes
 * views out in place. Both end in updatePosition, which also renews the lord mark, since the last
 * card may have changed.
 */
#include "table/views/OBrightCards.h"

#include <algorithm>

#include "app/state/AppGlobals.h"
#include "table/views/CardBuffer.h"
#include "table/views/CardOrder.h"
#include "table/views/PokerCard.h"

namespace {
constexpr SeatType kRightSeat = 1, kLeftSeat = 2;
constexpr float kHeadGap = 98, kAboveHead = 125;
constexpr float kStep = 25, kRowDrop = 40;
// getCards returns this by reference, so it has to outlive the call.
const std::vector<PokerCard*> kNone;
}  // namespace

OBrightCards::~OBrightCards() = default;

OBrightCards* OBrightCards::create() {
  auto* node = new OBrightCards();
  node->autorelease();
  if (!node->init()) return nullptr;
  return node;
}

bool OBrightCards::init() {
  if (!Node::init()) return false;
  // This card only lends its size for the layout and is not added to the node.
  PokerCard* spare = PokerCard::create(0, true, 0);
  if (spare == nullptr) return false;
  cardSize_ = eng::Size(spare->getContentSize().width * kCardScale, spare->getContentSize().height * kCardScale);
  return true;
}

std::vector<PokerCard*>* OBrightCards::listOf(SeatType seat) {
  return seat == kRightSeat || seat == kLeftSeat ? &shown_[seat - 1] : nullptr;
}

const std::vector<PokerCard*>* OBrightCards::listOf(SeatType seat) const {
  return seat == kRightSeat || seat == kLeftSeat ? &shown_[seat - 1] : nullptr;
}

const std::vector<PokerCard*>& OBrightCards::getCards(SeatType seat) const {
  const auto* list = listOf(seat);
  return list != nullptr ? *list : kNone;
}

void OBrightCards::addBrightCards(const signed char* cards, int n, SeatType seat) {
  std::vector<PokerCard*>* list = listOf(seat);
  if (list == nullptr) return;
  n = cardCount(cards, n);
  signed char all[kMaxTableCards];
  // The codes must be merged before clrBrightCards empties the list they are read from.
  const int total = mergeCardCodes(*list, cards, n, all, kMaxTableCards);
  clrBrightCards(seat);
  sortForWildLevel(all, total, lizeLevel_);
  for (int i = 0; i < total; ++i) {
    PokerCard* card = PokerCard::create(all[i], true, 0);
    card->setScale(kCardScale);
    addChild(card);
    list->push_back(card);
  }
  updatePosition(seat);
}

void OBrightCards::setBrightCards(const signed char* cards, int n, SeatType seat) {
  clrBrightCards(seat);
  addBrightCards(cards, n, seat);
}

void OBrightCards::rmvBrightCards(const signed char* cards, int n, SeatType seat) {
  std::vector<PokerCard*>* list = listOf(seat);
  n = cardCount(cards, n);
  if (list == nullptr || n == 0 || static_cast<int>(list->size()) < n) return;
  for (int i = 0; i < n; ++i) {
    const signed char seq = cards[i];
    // stable_partition keeps the display order of the cards that stay and moves the others intact
    // to the tail, where remove_if would leave unspecified pointers, so they can still be
    // detached. Each view with this code goes, duplicates included.
    auto gone = std::stable_partition(list->begin(), list->end(), [seq](PokerCard* c) { return c->getCardData() != seq; });
    for (auto it = gone; it != list->end(); ++it) (*it)->removeFromParent();
    list->erase(gone, list->end());
  }
  updatePosition(seat);
}

void OBrightCards::clrBrightCards(SeatType seat) {
  std::vector<PokerCard*>* list = listOf(seat);
  if (list == nullptr) return;
  // The list holds bare pointers to children of this node, so views and entries must go together.
  for (PokerCard* c : *list) c->removeFromParent();
  list->clear();
}

void OBrightCards::getBrightCards(signed char* cards, signed char& count, SeatType seat) const {
  count = 0;
  const auto* list = listOf(seat);
  if (list == nullptr || cards == nullptr) return;
  // The caller's array needs room for the whole list, as no size is passed in.
  for (PokerCard* c : *list) cards[count++] = c->getCardData();
}

bool OBrightCards::isBrighting(SeatType seat) const {
  const auto* list = listOf(seat);
  return list != nullptr && !list->empty();
}

void OBrightCards::setLordSeatType(SeatType seat) {
  lordSeat_ = seat;
  if (seat != 0 && seat != kNoSeat) updatePosition(seat);
}

void OBrightCards::setLizeLevel(signed char level) {
  lizeLevel_ = viewWildLevel(level);
  addBrightCards(nullptr, 0, kLeftSeat);
  addBrightCards(nullptr, 0, kRightSeat);
}

void OBrightCards::updatePosition(SeatType seat) {
  std::vector<PokerCard*>* list = listOf(seat);
  if (list == nullptr) return;
  const int n = static_cast<int>(list->size());
  const float cardW = cardSize_.width;
  const eng::Vec2& head = g_posHead3P[seat];
  float x0 = 0;
  if (seat == kRightSeat) {
    // The start moves left by 25 for each further card, up to ten, so the end of the first row
    // stays at the same distance from the head.
    x0 = head.x - kHeadGap - kStep * static_cast<float>(std::min(n, kPerRow) - 1) - cardW / 2;
  } else {
    x0 = head.x + kHeadGap + cardW / 2;
  }
  const float y0 = head.y + kAboveHead;
  // The right seat's later rows end under the end of the first.
  const float rowShift = seat == kRightSeat && n > 0 ? kStep * static_cast<float>(kPerRow - 1 - (n - 1) % kPerRow) : 0;
  for (int i = 0; i < n; ++i) {
    PokerCard* card = (*list)[i];
    if (lizeLevel_ != 0) card->setIsLizi(seqToLevel(card->getCardData()) == lizeLevel_);
    card->setLordVisible(seat == lordSeat_ && i == n - 1);
    const int r = i / kPerRow, c = i % kPerRow;
    float x = x0 + kStep * static_cast<float>(c);
    // With 13 cards rowShift is 25 * (9 - 2) = 175, so the three cards of the second row stand at
    // x0 + 175, 200 and 225, the last one under the tenth card.
    if (r > 0) x += rowShift;
    card->setPosition(x, y0 - kRowDrop * static_cast<float>(r));
  }
}
