/*
 * Turns card lists into visible cards by filling a seat's pool from the front and placing the
 * filled part. A play goes through showOutCardsExt: hide the old cards, apply the wild
 * replacements, work out the type, order the cards, then fan them or lay them in rows. A game-over
 * hand takes the shorter path of showResultCards, with no type and no fan. The wild level and the
 * lord's seat are shared state read while showing, so they must be set before the cards they
 * should mark.
 */
#include "table/views/OOutCards.h"

#include <algorithm>

#include "app/frame/MusicController.h"
#include "app/state/AppGlobals.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
#include "table/views/CardBuffer.h"
#include "table/views/CardOrder.h"
#include "table/views/LizeHelper.h"
#include "table/views/PokerCard.h"
#include "table/views/ViewCreate.h"

namespace {

// Offsets of the played rows from the seats' heads.
constexpr float kRightRowGap = 98;
constexpr float kLeftRowGap = 96;
constexpr float kTopRowGap = 136;
constexpr float kRowDrop = 32;
// Fans start this far out toward the seat's side.
constexpr float kFanStartShift = 150;
constexpr float kFanWait = 0.2f, kFanMove = 0.2f, kFanTurn = 0.2f;

struct FanCard {
  float dx;
  float raise;  // times the played-card scale
  float degrees;
};
const FanCard kTrioFan[] = {{-20, 0, -25}, {-20, 0, -5}, {-20, 10, 15}};
const FanCard kFourFan[] = {{0, 0, -45}, {0, 2.5f, -25}, {0, 5, -5}, {0, 10, 15}};

// A range test: it holds only while the grouped types stay consecutive in DdzCardType, from
// TrioWithSolo to FourWith2Pair.
bool groupedType(int type) { return type >= DdzCardType::TrioWithSolo && type <= DdzCardType::FourWith2Pair; }

// The count must match the type exactly: TrioWithSolo fans with 4 cards, while any other number
// goes to the flat layout. A type added here also needs a fan table in trioFanType or fourFanType.
bool fannedPlay(int type, int n) {
  switch (type) {
    case DdzCardType::Trio: return n == 3;
    case DdzCardType::TrioWithSolo: return n == 4;
    case DdzCardType::TrioWithPair: return n == 5;
    case DdzCardType::FourWith2Solo: return n == 6;
    case DdzCardType::FourWith2Pair: return n == 8;
    case DdzCardType::BombMix:
    case DdzCardType::Bomb: return n == 4;
    default: return false;
  }
}

bool trioFanType(int type) {
  return type == DdzCardType::Trio || type == DdzCardType::TrioWithSolo || type == DdzCardType::TrioWithPair;
}

bool fourFanType(int type) {
  return type == DdzCardType::FourWith2Solo || type == DdzCardType::FourWith2Pair || type == DdzCardType::BombMix ||
         type == DdzCardType::Bomb;
}

const std::vector<PokerCard*> kNoPool;

}  // namespace

OOutCards::OOutCards(bool fourPlayer) : fourPlayer_(fourPlayer), param_(cardParamFor(fourPlayer)) {}

OOutCards::~OOutCards() = default;

OOutCards* OOutCards::create(bool fourPlayer) { return createView<OOutCards>(fourPlayer); }

// Pools are made for all four seats even at a three-player table, where the last one just stays
// hidden. The cards are children from the start, so showing a play only changes their faces,
// places and visibility.
bool OOutCards::init() {
  if (!Node::init()) return false;
  for (int seat = 0; seat < kSeats; ++seat) {
    for (int i = 0; i < kMaxTableCards; ++i) {
      PokerCard* card = PokerCard::create(0, false, seat);
      if (card == nullptr) return false;
      card->setScale(param_.outScale);
      card->setVisible(false);
      addChild(card);
      pools_[seat].push_back(card);
    }
  }
  // Serves only to measure a card; cardSize_ holds the size as drawn, with outScale already
  // applied.
  PokerCard* spare = PokerCard::create(0, false, 0);
  if (spare == nullptr) return false;
  const eng::Size& size = spare->getContentSize();
  cardSize_ = eng::Size(size.width * param_.outScale, size.height * param_.outScale);
  return true;
}

const std::vector<PokerCard*>& OOutCards::getPool(SeatType seat) const {
  return validSeat(seat) ? pools_[seat] : kNoPool;
}

void OOutCards::setLizeLevel(signed char level) { lizeLevel_ = viewWildLevel(level); }

// Brings the pool back to its neutral state for reuse. Running actions are stopped first, or an
// unfinished fan would go on moving and turning cards that already belong to the next play.
void OOutCards::hideOutCards(SeatType seat) {
  if (!validSeat(seat)) return;
  for (PokerCard* card : pools_[seat]) {
    card->stopAllActions();
    card->setVisible(false);
    // The fan leaves a corner anchor and a rotation behind, and the row layout counts on centred,
    // upright cards.
    card->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    card->setRotation(0);
    // Each change redraws the face; a hidden face is drawn again when shown.
    if (card->getIsLizi()) card->setIsLizi(false);
    if (card->getLizeReplaceLevel() != 0) card->setLizeReplaceLevel(0);
  }
}

void OOutCards::clearAllOutCards() {
  for (int seat = 0; seat < kSeats; ++seat) hideOutCards(seat);
}

void OOutCards::showOutCardsExt(SeatType seat, const signed char* cards, int n, const signed char* levels, int m) {
  if (seat == kNoSeat) {
    clearAllOutCards();
    return;
  }
  if (!tableSeat(seat)) return;
  // Hiding comes before the count is looked at, so an empty play still clears the seat.
  hideOutCards(seat);
  n = cardCount(cards, n);
  m = cardCount(levels, m);
  DdzCard play;
  for (int i = 0; i < n; ++i) {
    Card card;
    card.fromSeq(cards[i]);
    play.addCard(card, false);
  }
  // The replacements come before the type is worked out, so that the type reflects the ranks the
  // wild cards stand for.
  if (m > 0) DdzCard::replaceCard(play, lizeLevel_, std::vector<int>(levels, levels + m));
  const int type = DdzCard::calcCardTypeRascal(play, lizeLevel_);
  if (groupedType(type)) {
    DdzCard grouped;
    LizeHelper::sortDdzCardByCount(play, grouped);
    play = grouped;
  } else {
    std::stable_sort(play.cards.begin(), play.cards.end(), LizeHelper::outCardCmpByLevel);
  }
  // The pool holds kMaxTableCards cards, so a longer play is cut there.
  const int shown = std::min(static_cast<int>(play.cards.size()), kMaxTableCards);
  for (int i = 0; i < shown; ++i) {
    const Card& c = play.cards[i];
    PokerCard* card = pools_[seat][i];
    card->setCardData(c.seq);
    card->setIsLizi(lizeLevel_ != 0 && c.level == lizeLevel_);
    card->setLizeReplaceLevel(c.replaceLevel);
    card->setVisible(true);
  }
  if (fannedPlay(type, shown)) {
    fannedPosAndAction(seat, shown, type);
  } else {
    updatePosition(seat, shown);
  }
  if (shown > 0) MusicController::getInstance()->playCommonEffect(kDiscardSound);
}

// An empty hand or a seat of another table kind returns before anything is hidden, so the cards
// already shown there stay.
void OOutCards::showResultCards(SeatType seat, const signed char* cards, int n) {
  n = cardCount(cards, n);
  if (n == 0 || !tableSeat(seat)) return;
  hideOutCards(seat);
  signed char sorted[kMaxTableCards];
  std::copy(cards, cards + n, sorted);
  // Sorting needs a copy of its own, as the caller's array is const.
  sortForWildLevel(sorted, n, lizeLevel_);
  for (int i = 0; i < n; ++i) {
    PokerCard* card = pools_[seat][i];
    card->setCardData(sorted[i]);
    // hideOutCards has cleared the earlier marks, so only the wild cards need touching. A wild
    // level of 0 means there is none.
    if (lizeLevel_ != 0 && seqToLevel(sorted[i]) == lizeLevel_) {
      card->setIsLizi(true);
      card->setLizeReplaceLevel(0);
    }
    card->setVisible(true);
  }
  updateResultPosition(seat, n);
}

// Gives the centre of the first card, for a row n cards wide. With a card 100 wide, a gap of 30
// and n = 5 the row is 100 + 4 x 30 = 220 wide; in a 1000-wide window seat 0 starts at 500 - 110 +
// 50 = 440 and its last card lies at 560, even about the middle.
eng::Vec2 OOutCards::getOutCardPos(SeatType seat, int n, bool) const {
  const float cardW = cardSize_.width;
  const float fanW = cardW + static_cast<float>(n - 1) * param_.outGap;
  const eng::Vec2* head = fourPlayer_ ? g_posHead4P : g_posHead3P;
  const float* height = fourPlayer_ ? g_posOutCardHeight4P : g_posOutCardHeight3P;
  switch (seat) {
    case 0: return eng::Vec2(g_winSize.width / 2 - fanW / 2 + cardW / 2, height[0]);
    // The right seat's row ends at a fixed distance from its head and grows leftward, so its start
    // depends on n; seats 2 and 3 have a fixed left edge and ignore n.
    case 1: return eng::Vec2(head[1].x - kRightRowGap - fanW + cardW / 2, height[1]);
    case 2:
      return eng::Vec2(head[2].x + (fourPlayer_ ? kTopRowGap : kLeftRowGap) + cardW / 2, height[2]);
    case 3:
      if (fourPlayer_) return eng::Vec2(head[3].x + kLeftRowGap + cardW / 2, height[3]);
      return eng::Vec2::ZERO;
    default: return eng::Vec2::ZERO;
  }
}

void OOutCards::markLord(SeatType seat, int n) {
  // Writes the mark on each of the n cards, not just the last, which also takes off a mark left
  // from an earlier, shorter play.
  for (int i = 0; i < n; ++i) pools_[seat][i]->setLordVisible(seat == lordSeat_ && i == n - 1);
}

void OOutCards::layRows(SeatType seat, int n) {
  const int perRow = param_.outPerRow;
  // The start is worked out for the fullest row, so a hand of several rows is placed as if it had
  // perRow cards.
  const eng::Vec2 pos = getOutCardPos(seat, std::min(perRow, n));
  for (int i = 0; i < n; ++i) {
    const int r = i / perRow, c = i % perRow;
    // With 10 cards per row, card 12 has r = 1 and c = 2: three gaps right and 32 lower than the
    // first.
    pools_[seat][i]->setPosition(pos.x + static_cast<float>(r + c) * param_.outGap,
                                 pos.y - kRowDrop * static_cast<float>(r));
  }
  markLord(seat, n);
}

void OOutCards::updatePosition(SeatType seat, int n, bool) {
  if (!tableSeat(seat)) return;
  n = std::clamp(n, 0, kMaxTableCards);
  // Only the own play stays on one line, whatever its length; the own hand at game over is laid in
  // rows through updateResultPosition.
  if (seat != 0) {
    layRows(seat, n);
    return;
  }
  const eng::Vec2 pos = getOutCardPos(seat, n);
  for (int i = 0; i < n; ++i) pools_[seat][i]->setPosition(pos.x + static_cast<float>(i) * param_.outGap, pos.y);
  markLord(seat, n);
}

void OOutCards::updateResultPosition(SeatType seat, int n) {
  if (!tableSeat(seat)) return;
  layRows(seat, std::clamp(n, 0, kMaxTableCards));
}

void OOutCards::fannedPosAndAction(SeatType seat, int n, int type) {
  if (!tableSeat(seat)) return;
  n = std::clamp(n, 0, kMaxTableCards);
  const eng::Vec2 pos = getOutCardPos(seat, n);
  const float h = cardSize_.height, s = param_.outScale;
  eng::Vec2 start = pos;
  // The left and right plays slide in from their own side; the other seats' cards begin stacked on
  // the row's first place.
  if (seat == 2) start.x -= kFanStartShift;
  if (seat == 1) start.x += kFanStartShift;
  for (int i = 0; i < n; ++i) pools_[seat][i]->setPosition(start);
  const FanCard* fan = nullptr;
  int fanned = 0;
  if (trioFanType(type) && n <= 5) {
    fan = kTrioFan;
    fanned = 3;
  } else if (fourFanType(type)) {
    fan = kFourFan;
    fanned = 4;
  }
  // Without a matching table no card gets a move and all stay stacked at the start, so callers
  // pass only types that fannedPlay accepts.
  if (fan != nullptr) {
    for (int i = 0; i < n; ++i) {
      PokerCard* card = pools_[seat][i];
      if (i < fanned) {
        // The lower left corner becomes the pivot, so the turn spreads the cards like a held hand.
        // Since pos is a card's centre, the target drops by half a card height to suit the new
        // anchor.
        card->setAnchorPoint(eng::Vec2::ZERO);
        const eng::Vec2 target(pos.x + fan[i].dx, pos.y + fan[i].raise * s - h / 2);
        card->runAction(eng::Sequence::create(eng::DelayTime::create(kFanWait), eng::MoveTo::create(kFanMove, target),
                                              eng::RotateTo::create(kFanTurn, fan[i].degrees)));
      } else {
        // The attached cards stay upright at their usual row place: the solo of a trio, i = 3,
        // lies three gaps right of pos.
        const eng::Vec2 target(pos.x + static_cast<float>(i) * param_.outGap, pos.y);
        card->runAction(eng::Sequence::create(eng::DelayTime::create(kFanWait), eng::MoveTo::create(kFanMove, target)));
      }
    }
  }
  markLord(seat, n);
}

// An empty list is ignored, so a pass does not wipe the play remembered before it.
void OOutCards::setLastOutCard(const signed char* cards, int n) {
  n = cardCount(cards, n);
  if (n == 0) return;
  lastOut_.assign(cards, cards + n);
}

// The caller's array must have room for the whole stored play, as its size is not passed in; a
// null array only gives a count of 0.
void OOutCards::getLastOutCard(signed char* cards, signed char& count) const {
  count = 0;
  if (cards == nullptr) return;
  for (signed char c : lastOut_) cards[count++] = c;
}

// Appends to out without clearing it first.
void OOutCards::getLastOutCard(std::vector<signed char>& out) const { out.insert(out.end(), lastOut_.begin(), lastOut_.end()); }

// Unlike setLastOutCard, an empty list does clear what was stored.
void OOutCards::setReplaceLevels(const signed char* levels, int n) {
  n = cardCount(levels, n);
  replaceLevels_.assign(levels, levels + n);
}

void OOutCards::getReplaceLevels(signed char* levels, signed char& count) const {
  count = 0;
  if (levels == nullptr) return;
  for (signed char l : replaceLevels_) levels[count++] = l;
}
