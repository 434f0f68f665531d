/*
 * Keeps a set of cards with its play type and edits, counts, sorts, parses and compares it. Card
 * identity is the seq, while counting and sorting go by level, so a wild card keeps its own level
 * and carries what it stands for in isRascal and replaceLevel. Wild cards first get their levels
 * through replaceCard; getRascalCards and getRascalReplaced then read those marks. Adding,
 * deleting or sorting cards leaves type, length and level as they were, so a changed play has to
 * be classified again before isBigger compares it.
 */
#include "rules/DdzCard.h"

#include <algorithm>

namespace {
// The largest value a signed char holds: a count stops here instead of overflowing.
constexpr int kMaxCardsPerLevelCount = 127;
constexpr size_t kInitialCapacity = 8;
}

int calcCardCnt(const std::vector<Card>& cards, LevelCounts counts) {
  std::fill(counts, counts + kLevelSlots, 0);
  int distinct = 0;
  for (const Card& c : cards) {
    if (c.level < 0 || c.level >= kLevelSlots) continue;
    signed char& n = counts[c.level];
    if (n == 0) ++distinct;
    if (n < kMaxCardsPerLevelCount) ++n;
  }
  return distinct;
}

void DdzCard::setTypeLenLevel(int t, int len, int lvl) {
  type = t;
  length = len;
  level = lvl;
}

bool DdzCard::addCard(const Card& card, bool unique) {
  if (unique && haveThisCard(card) >= 0) return false;
  // Plays are short: start with room for a few cards rather than one.
  if (cards.capacity() == cards.size() && cards.size() < kInitialCapacity) cards.reserve(kInitialCapacity);
  cards.push_back(card);
  return true;
}

// A refusal does not undo the cards added before it: adding A, B, B to an empty play returns false
// and leaves A and B.
bool DdzCard::addCards(const std::vector<Card>& more) {
  for (const Card& c : more)
    if (!addCard(c, true)) return false;
  return true;
}

// Gives the index of the first card with the same seq, so a wild card is still found after it was
// given a level to stand for.
int DdzCard::haveThisCard(const Card& card) const {
  for (size_t i = 0; i < cards.size(); ++i)
    if (cards[i].seq == card.seq) return static_cast<int>(i);
  return -1;
}

bool DdzCard::isSubSet(const DdzCard& other) const {
  for (const Card& c : cards)
    if (other.haveThisCard(c) < 0) return false;
  return true;
}

void DdzCard::delCard(const Card& card) {
  int i = haveThisCard(card);
  if (i < 0) return;
  // Filling the gap with the last card avoids shifting the rest but breaks the order: deleting B
  // from A B C D leaves A D C. Sort again where order matters.
  cards[i] = cards.back();
  cards.pop_back();
}

void DdzCard::delCards(const std::vector<Card>& gone) {
  // Deleting a play's own cards would shrink the vector being walked.
  if (&gone == &cards) {
    cards.clear();
    return;
  }
  for (const Card& c : gone) delCard(c);
}

int DdzCard::nukeCnt() const {
  LevelCounts counts;
  calcCardCnt(cards, counts);
  return counts[kLevelSmallJoker] == 1 && counts[kLevelBigJoker] == 1 ? 1 : 0;
}

// Counts levels 1 to 13 held exactly four times; wild cards count only at their own level, so a
// four completed by one is not included.
int DdzCard::bombCnt() const {
  LevelCounts counts;
  calcCardCnt(cards, counts);
  int n = 0;
  for (int l = 1; l <= kLevelTwo; ++l)
    if (counts[l] == 4) ++n;
  return n;
}

namespace {

constexpr size_t kMaxOrdered = 64;
// Up to this many elements std::sort is an insertion sort, which keeps
// equal ones in their order.
constexpr size_t kInsertionSorted = 16;

// The order std::sort with `before` on the cards' levels gives them: short
// plays by the same insertion (nothing moves when they are in order
// already); longer ones by the same sort on the cards' positions, then
// each card moves once.
template <class Before>
void sortCards(std::vector<Card>& cards, Before before) {
  const size_t n = cards.size();
  if (n <= kInsertionSorted) {
    Card* c = cards.data();
    for (size_t i = 1; i < n; ++i) {
      if (!before(c[i].level, c[i - 1].level)) continue;
      const Card held = c[i];
      size_t j = i;
      for (; j > 0 && before(held.level, c[j - 1].level); --j) c[j] = c[j - 1];
      c[j] = held;
    }
    return;
  }
  // The position tables below have 64 entries, so a larger set sorts its cards directly.
  if (n > kMaxOrdered) {
    std::sort(cards.begin(), cards.end(), [&](const Card& a, const Card& b) { return before(a.level, b.level); });
    return;
  }
  unsigned char order[kMaxOrdered];
  for (size_t i = 0; i < n; ++i) order[i] = static_cast<unsigned char>(i);
  // The comparison reads the cards through their positions, so no card may move until this sort is
  // done.
  std::sort(order, order + n, [&](unsigned char a, unsigned char b) { return before(cards[a].level, cards[b].level); });
  bool placed[kMaxOrdered] = {};
  for (size_t i = 0; i < n; ++i) {
    if (placed[i] || order[i] == i) continue;
    // order[j] names the card that belongs in slot j, so each cycle needs one held card. With
    // order 2 0 1, card 0 is held, slot 0 takes card 2, slot 2 takes card 1, and slot 1 gets the
    // held card.
    Card held = std::move(cards[i]);
    size_t j = i;
    while (order[j] != i) {
      cards[j] = std::move(cards[order[j]]);
      placed[j] = true;
      j = order[j];
    }
    cards[j] = std::move(held);
    placed[j] = true;
  }
}

}  // namespace

void DdzCard::sortByLevelDesc() {
  sortCards(cards, [](signed char a, signed char b) { return a > b; });
}

void DdzCard::sortByLevelAsc() {
  sortCards(cards, [](signed char a, signed char b) { return a < b; });
}

std::string DdzCard::toString() const {
  std::string s;
  for (const Card& c : cards) {
    s += c.toString();
    s += ' ';
  }
  return s;
}

// Discards the old cards and type first. On a bad or repeated name it returns false, with the
// cards read up to then still in place.
bool DdzCard::fromString(const std::string& text) {
  setTypeLenLevel(DdzCardType::None, 0, 0);
  cards.clear();
  std::vector<std::string> names;
  splitString(text, names, ' ');
  for (const std::string& p : names) {
    Card c;
    if (!c.fromString(p) || !addCard(c, true)) return false;
  }
  return true;
}

void DdzCard::splitString(const std::string& text, std::vector<std::string>& out, char separator,
                          size_t start) {
  size_t pos = start;
  // Text ending in a separator gives no empty last piece, so the trailing space written by
  // toString does no harm; two separators in a row do give an empty piece.
  while (pos < text.size()) {
    size_t at = text.find(separator, pos);
    if (at == std::string::npos) {
      out.push_back(text.substr(pos));
      return;
    }
    out.push_back(text.substr(pos, at - pos));
    pos = at + 1;
  }
}

// When src runs short, the cards already appended stay in dst: asking for 3 where the level has 2
// adds both and returns false.
bool DdzCard::getCardByLevel(const DdzCard& src, int n, int lvl, DdzCard& dst) {
  if (n < 1 || n > 4 || lvl < 1 || lvl > kLevelBigJoker) return false;
  int found = 0;
  for (const Card& c : src.cards) {
    if (found == n) break;
    if (c.level == lvl && dst.addCard(c, true)) ++found;
  }
  return found == n;
}

int DdzCard::getRascalCnt(const DdzCard& play, int wildLevel) {
  if (wildLevel <= 0) return 0;
  int n = 0;
  for (const Card& c : play.cards)
    if (c.level == wildLevel) ++n;
  return n;
}

bool DdzCard::mixRascalCard(const DdzCard& play, int wildLevel) {
  if (wildLevel <= 0) return false;
  bool wild = false, natural = false;
  for (const Card& c : play.cards) {
    if (c.level == wildLevel)
      wild = true;
    else if (c.level >= 1 && c.level <= kLevelBigJoker)
      natural = true;
  }
  return wild && natural;
}

bool DdzCard::replaceCard(DdzCard& play, int wildLevel, const std::vector<int>& levels) {
  return replaceCard(play, wildLevel, levels.data(), levels.size());
}

bool DdzCard::replaceCard(DdzCard& play, int wildLevel, const int* levels, size_t n) {
  // Checking the whole list before touching a card means a false answer leaves the play unchanged.
  for (size_t i = 0; i < n; ++i)
    if (levels[i] < 1 || levels[i] > kLevelTwo) return false;
  size_t next = 0;
  for (Card& c : play.cards) {
    // The counts need not match: surplus levels are ignored and surplus wild cards stay as they
    // were, both with a true answer.
    if (next == n) break;
    if (wildLevel <= 0 || c.level != wildLevel) continue;
    c.isRascal = true;
    c.replaceLevel = static_cast<signed char>(levels[next++]);
  }
  return true;
}

void DdzCard::getRascalReplaced(const DdzCard& play, std::vector<int>& out) {
  out.clear();
  for (const Card& c : play.cards)
    if (c.isRascal) out.push_back(levelToNumber(c.replaceLevel));
}

// The two arguments must be different objects, since out is emptied before play is read.
void DdzCard::getRascalCards(const DdzCard& play, DdzCard& out) {
  out.cards.clear();
  out.cards.reserve(play.cards.size());
  out.setTypeLenLevel(DdzCardType::None, 0, 0);
  for (const Card& c : play.cards) {
    Card n;
    bool replaced = c.isRascal && c.replaceLevel >= 1 && c.replaceLevel <= kLevelTwo &&
                    n.fromSeq(levelToNumber(c.replaceLevel));
    if (!replaced) {
      if (!Card::isValidSeq(c.seq)) continue;
      n = c;  // a natural card as it is
      n.isRascal = false;
    }
    // Pushed directly because addCard would by default refuse a repeated seq, and two wild cards
    // standing for the same level produce the same card.
    out.cards.push_back(std::move(n));
  }
}

bool DdzCard::isBigger(const DdzCard& a, const DdzCard& b) {
  // Across types only a bomb type can win: BombMix (0x3000) beats a Solo and Bomb (0x4000) beats
  // BombMix, but FourWith2Pair (0x2000) does not beat a Trio. Within one type, the length must
  // match and the level be higher.
  if (a.type != b.type) return a.type > DdzCardType::kLowestBombType && a.type > b.type;
  return a.length == b.length && a.level > b.level;
}
