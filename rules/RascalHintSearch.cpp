/*
 * Builds the plays that a hand can make with its wild cards and appends them to the caller's list,
 * adding nothing when the hand holds none. Natural groups come from the HintSearch listings;
 * addWild then adds wild cards with the levels they stand for. Chains come from eachWindow, which
 * slides a start level upward and fills the gaps of each window. Larger plays are made in two
 * steps, first an unclassified core and then wings of other levels, and calcCardTypeRascal sets
 * the type once the cards are complete.
 */
#include "rules/RascalHintSearch.h"

#include <algorithm>

#include "rules/HintSearch.h"

namespace {

using List = std::vector<DdzCard>;
// Caps the wild cards one chain may borrow and is the number needed for a bomb made of wild cards
// alone.
constexpr int kMaxWildCards = 4;

// A copy of a group with room for more cards.
DdzCard withRoom(const DdzCard& group, size_t extra) {
  // Built by hand because a plain copy of a vector does not carry spare capacity over.
  DdzCard c;
  c.cards.reserve(group.cards.size() + extra);
  c.cards = group.cards;
  c.setTypeLenLevel(group.type, group.length, group.level);
  return c;
}

// The level of a group's natural cards (the wild level when it has none).
int coreLevel(const DdzCard& core, int wildLevel) {
  // The first natural card answers for the whole group, so this suits only groups whose natural
  // cards share one level.
  for (const Card& c : core.cards)
    if (c.level != wildLevel) return c.level;
  return wildLevel;
}

// core plus the hand's first k wild cards standing for the listed levels;
// false when the hand lacks them or a level is no plain level (a joker).
bool addWild(const DdzCard& hand, int k, int wildLevel, const std::vector<int>& levels, DdzCard& core,
             bool classify = true) {
  // On false, core may already hold added wild cards, so callers drop it. Cores that will still
  // get wings pass classify as false, as their type is not final yet.
  if (k > 0 && !DdzCard::getCardByLevel(hand, k, wildLevel, core)) return false;
  if (!DdzCard::replaceCard(core, wildLevel, levels)) return false;
  if (classify) DdzCard::calcCardTypeRascal(core, wildLevel);
  return true;
}

// Each core group of the list with k wild cards standing for its level.
void coresWithWild(const DdzCard& hand, const List& cores, int k, int wildLevel, List& list, bool classify = true) {
  for (const DdzCard& core : cores) {
    DdzCard c = withRoom(core, k);
    // The level list repeats the core's level k times: a pair of 7s with k = 1 passes {7} and
    // becomes a trio of 7s. A joker core is refused by addWild and simply skipped.
    if (addWild(hand, k, wildLevel, std::vector<int>(k, coreLevel(core, wildLevel)), c, classify))
      list.push_back(std::move(c));
  }
}

// Pairs made with one or two wild cards; unclassified ones serve as wings.
void pairsWithWild(const DdzCard& hand, int last, int wildLevel, List& list, bool classify) {
  int w = DdzCard::getRascalCnt(hand, wildLevel);
  if (w == 0) return;
  List singles;
  listSolos(hand, last, wildLevel, singles);
  coresWithWild(hand, singles, 1, wildLevel, list, classify);
  // Two wild cards can also be a pair of their own level, which has to beat last like the others.
  if (w >= 2 && last < wildLevel) {
    DdzCard c;
    if (addWild(hand, 2, wildLevel, {wildLevel, wildLevel}, c, classify)) list.push_back(std::move(c));
  }
}

// Trios made with one or two wild cards (classify false: cores of larger plays).
void triosWithWild(const DdzCard& hand, int last, int wildLevel, List& list, bool classify) {
  int w = DdzCard::getRascalCnt(hand, wildLevel);
  if (w == 0) return;
  List pairs;
  listPairs(hand, last, wildLevel, pairs);
  // Trios that cost one wild card are added before those that cost two, so the list starts with
  // the cheaper ones.
  coresWithWild(hand, pairs, 1, wildLevel, list, classify);
  if (w >= 2) {
    List singles;
    listSolos(hand, last, wildLevel, singles);
    coresWithWild(hand, singles, 2, wildLevel, list, classify);
  }
}

// Soft bombs, then the four wild cards as a bomb of the wild level.
void softBombs(const DdzCard& hand, int last, int wildLevel, List& list, bool classify) {
  int w = DdzCard::getRascalCnt(hand, wildLevel);
  if (w == 0) return;
  List trios;
  // The steps go from one borrowed card to three, so bombs that spend fewer wild cards come first
  // in the list.
  listGroups(hand, last, wildLevel, trios, 3, 3);
  coresWithWild(hand, trios, 1, wildLevel, list, classify);
  if (w >= 2) {
    List pairs;
    listPairs(hand, last, wildLevel, pairs);
    coresWithWild(hand, pairs, 2, wildLevel, list, classify);
  }
  if (w >= 3) {
    List singles;
    listSolos(hand, last, wildLevel, singles);
    coresWithWild(hand, singles, 3, wildLevel, list, classify);
  }
  if (w >= kMaxWildCards && last < wildLevel) {
    DdzCard c;
    if (addWild(hand, 4, wildLevel, std::vector<int>(4, wildLevel), c, classify)) list.push_back(std::move(c));
  }
}


// Works on a copy and leaves the hand whole. Wings picked from the result cannot use a card that
// is already in the core.
DdzCard without(const DdzCard& hand, const DdzCard& part) {
  DdzCard rest = hand;
  rest.delCards(part.cards);
  return rest;
}

// Builds the chain of a window with wild cards (empty when it cannot be made).
bool chainWindow(const DdzCard& hand, const LevelCounts counts, int start, int n, int g, int wildLevel, int w,
                 DdzCard& out) {
  std::vector<int> need;
  // need gets one entry per missing card: for window 5 to 9 with g = 1 and no 7 in hand it is {7},
  // and one wild card is enough.
  findContinueCardBorrowLevel(counts, start, n, g, wildLevel, need);
  int k = static_cast<int>(need.size());
  if (k > w || k > kMaxWildCards) return false;
  // The wild level is skipped because need already lists a full group for it; taking its cards
  // here as well would use them twice. Shortfalls on other levels are in need too, so the result
  // of the call is not checked.
  for (int l = start; l < start + n; ++l)
    if (l != wildLevel) DdzCard::getCardByLevel(hand, g, l, out);
  return addWild(hand, k, wildLevel, need, out);
}

template <class Each>
void eachWindow(const DdzCard& hand, int lastStart, int n, int g, int wildLevel, Each each) {
  int w = DdzCard::getRascalCnt(hand, wildLevel);
  if (w == 0 || n <= 0) return;
  LevelCounts counts;
  calcCardCnt(hand.cards, counts);
  // Starts lie above lastStart, and the window may not reach past kChainTopLevel. A window without
  // gaps is not filtered out here.
  for (int start = std::max(lastStart + 1, 1); start + n - 1 <= kChainTopLevel; ++start) {
    // Each window gets a fresh chain, so the callback may move it away.
    DdzCard chain;
    if (chainWindow(hand, counts, start, n, g, wildLevel, w, chain)) each(start, chain);
  }
}

void trioChainsWithWings(const DdzCard& hand, int lastStart, int n, int wildLevel, int wingSize, int type,
                         List& list) {
  eachWindow(hand, lastStart, n, 3, wildLevel, [&](int start, DdzCard& chain) {
    // Wings may not come from the chain's own levels, where a further card would make a trio into
    // four.
    std::vector<int> levels;
    for (int l = start; l < start + n; ++l) levels.push_back(l);
    DdzCard rest = without(hand, chain);
    DdzCard wings;
    bool found = wingSize == 1 ? reqCard(rest, levels, n, wings) : reqPair(rest, levels, n, wings);
    // Leaves the callback only, so later windows are still tried.
    if (!found) return;
    chain.addCards(wings.cards);
    DdzCard::calcCardTypeRascal(chain, wildLevel);
    // Wings can complete a further trio; such cards are no play.
    if (chain.type == type && chain.length == n) list.push_back(std::move(chain));
  });
}

// Fours (natural or soft) with two wings from the rest of the hand; the
// first four whose wings cannot be found ends the step.
template <class Pick>
void foursWithWings(const DdzCard& hand, const List& fours, int wildLevel, bool excludeWild, Pick pick,
                    List& list) {
  for (const DdzCard& four : fours) {
    // The four's own level is barred from the wings. With excludeWild set, wild cards left in the
    // hand are not spent as wings either.
    std::vector<int> excluded{coreLevel(four, wildLevel)};
    if (excludeWild) excluded.push_back(wildLevel);
    DdzCard wings;
    if (!pick(without(hand, four), excluded, 2, wings)) return;
    DdzCard c = withRoom(four, 2);
    c.addCards(wings.cards);
    DdzCard::calcCardTypeRascal(c, wildLevel);
    list.push_back(std::move(c));
  }
}

void foursWith2(const DdzCard& hand, int last, int wildLevel, bool pairs, List& list) {
  if (DdzCard::getRascalCnt(hand, wildLevel) == 0) return;
  List natural, soft;
  listGroups(hand, last, wildLevel, natural, 4, 4);
  softBombs(hand, last, wildLevel, soft, false);
  if (pairs) {
    // Natural and soft fours go through separate calls, so missing wings in one group do not stop
    // the other.
    foursWithWings(hand, natural, wildLevel, false, reqPair, list);
    foursWithWings(hand, soft, wildLevel, false, reqPair, list);
  } else {
    foursWithWings(hand, natural, wildLevel, false, reqCard, list);
    // Only this case bars the wild level: a soft four has already spent wild cards, and its solo
    // wings are taken from other levels.
    foursWithWings(hand, soft, wildLevel, true, reqCard, list);
  }
}

}  // namespace

void findContinueCardBorrowLevel(const LevelCounts counts, int start, int length, int group, int wildLevel,
                                 std::vector<int>& out) {
  out.clear();
  for (int l = start; l < start + length; ++l) {
    // Levels outside the table are skipped, whereas continueCardBorrowCnt reports them as -1.
    if (l < 1 || l >= kLevelSlots) continue;
    // The wild level needs a full group, as its cards are the ones being lent. A level with more
    // than group cards gives a negative k and adds nothing. With group 2, levels 5, 6, 7 holding
    // 2, 1, 0 cards give {6, 7, 7}.
    int k = l == wildLevel ? group : group - counts[l];
    for (int i = 0; i < k; ++i) out.push_back(l);
  }
}

// Takes cards in pool order, jokers included, and counts only those addCard accepts. If too few
// are found, out keeps the ones already taken, so the caller should discard it.
bool reqCard(const DdzCard& pool, const std::vector<int>& excluded, int n, DdzCard& out) {
  int taken = 0;
  for (const Card& c : pool.cards) {
    if (taken >= n) break;
    if (std::find(excluded.begin(), excluded.end(), c.level) != excluded.end()) continue;
    if (out.addCard(c, true)) ++taken;
  }
  return taken >= n;
}

bool reqPair(const DdzCard& pool, const std::vector<int>& excluded, int n, DdzCard& out) {
  if (n <= 0) return true;
  LevelCounts counts;
  calcCardCnt(pool.cards, counts);
  int taken = 0;
  // Goes up from level 1, so the lowest pairs are used first, and stops before the jokers. Each
  // level gives at most one pair, even when it holds four cards.
  for (int l = 1; l <= kLevelTwo; ++l) {
    if (counts[l] < 2 || std::find(excluded.begin(), excluded.end(), l) != excluded.end()) continue;
    if (DdzCard::getCardByLevel(pool, 2, l, out) && ++taken == n) return true;
  }
  // A failure empties all of out, including anything the caller had put there, so it should be
  // passed in empty.
  out.cards.clear();
  out.setTypeLenLevel(DdzCardType::None, 0, 0);
  return false;
}

void iteratorFindSolo_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  // The lone wild card plays as its own level, so it is of use only when that level beats last.
  if (DdzCard::getRascalCnt(hand, wildLevel) == 0 || last >= wildLevel) return;
  DdzCard c;
  if (addWild(hand, 1, wildLevel, {wildLevel}, c)) list.push_back(std::move(c));
}

void iteratorFindPair_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  pairsWithWild(hand, last, wildLevel, list, true);
}

void iteratorFindTrio_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  triosWithWild(hand, last, wildLevel, list, true);
}

void iteratorFindBomb_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  softBombs(hand, last, wildLevel, list, true);
}

void iterator_find_ChainBorrow(const DdzCard& hand, int lastStart, int length, int wildLevel, int group,
                               List& list) {
  // Other group sizes add nothing. The length is used as given, so the caller chooses one that
  // suits the chain type.
  if (group < 1 || group > 3) return;
  eachWindow(hand, lastStart, length, group, wildLevel,
             [&](int, DdzCard& chain) { list.push_back(std::move(chain)); });
}

void iteratorFindSoloChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel, List& list) {
  iterator_find_ChainBorrow(hand, lastStart, length, wildLevel, 1, list);
}
void iteratorFindPairChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel, List& list) {
  iterator_find_ChainBorrow(hand, lastStart, length, wildLevel, 2, list);
}
void iteratorFindTrioChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel, List& list) {
  iterator_find_ChainBorrow(hand, lastStart, length, wildLevel, 3, list);
}

void iteratorFindTrioWithSolo_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  if (DdzCard::getRascalCnt(hand, wildLevel) == 0) return;
  List trios;
  listGroups(hand, last, wildLevel, trios, 3, 3);
  for (const DdzCard& trio : trios) {
    DdzCard c = withRoom(trio, 2);
    // A natural trio needs no help, so the wild card serves as the solo and the level list is
    // empty.
    if (addWild(hand, 1, wildLevel, {}, c)) list.push_back(std::move(c));
  }
  List wildTrios, singles;
  triosWithWild(hand, last, wildLevel, wildTrios, false);
  // The solo does not have to beat last, so the listing starts from 0.
  listSolos(hand, 0, wildLevel, singles);
  for (const DdzCard& trio : wildTrios) {
    int t = coreLevel(trio, wildLevel);
    // Takes the first single of another level, since one of the trio's own level would make four
    // equal cards.
    auto single = std::find_if(singles.begin(), singles.end(),
                               [&](const DdzCard& s) { return coreLevel(s, wildLevel) != t; });
    // Another trio may still find a solo, so the search goes on.
    if (single == singles.end()) continue;
    DdzCard c = withRoom(trio, 2);
    c.addCards(single->cards);
    DdzCard::calcCardTypeRascal(c, wildLevel);
    list.push_back(std::move(c));
  }
}

void iteratorFindTrioWithPair_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  if (DdzCard::getRascalCnt(hand, wildLevel) == 0) return;
  List trios;
  listGroups(hand, last, wildLevel, trios, 3, 3);
  for (const DdzCard& trio : trios) {
    int t = coreLevel(trio, wildLevel);
    List pairs;
    // Pairs are built from the hand without the trio, so none of its cards is used twice. They
    // stay unclassified because they are only wings.
    pairsWithWild(without(hand, trio), 0, wildLevel, pairs, false);
    for (const DdzCard& pair : pairs) {
      // The hand may still hold a card of the trio's level, and a pair built on it would not be a
      // separate group.
      if (coreLevel(pair, wildLevel) == t) continue;
      DdzCard c = withRoom(trio, 2);
      c.addCards(pair.cards);
      DdzCard::calcCardTypeRascal(c, wildLevel);
      list.push_back(std::move(c));
    }
  }
  List wildTrios, pairs;
  // Here the wild cards go into the trio and the pair is natural. Each such trio gets only the
  // first pair that fits, while the natural trios above are listed with each pair that fits.
  triosWithWild(hand, last, wildLevel, wildTrios, false);
  listPairs(hand, 0, wildLevel, pairs);
  for (const DdzCard& trio : wildTrios) {
    int t = coreLevel(trio, wildLevel);
    auto pair = std::find_if(pairs.begin(), pairs.end(),
                             [&](const DdzCard& p) { return coreLevel(p, wildLevel) != t; });
    if (pair == pairs.end()) continue;
    DdzCard c = withRoom(trio, 2);
    c.addCards(pair->cards);
    DdzCard::calcCardTypeRascal(c, wildLevel);
    list.push_back(std::move(c));
  }
}

void iteratorFindTrioWithSoloChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                          List& list) {
  // Wing size and type must match, size 1 here and size 2 below; otherwise the type test in
  // trioChainsWithWings would drop the chains.
  trioChainsWithWings(hand, lastStart, length, wildLevel, 1, DdzCardType::TrioWithSoloChain, list);
}

void iteratorFindTrioWithPairChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                          List& list) {
  trioChainsWithWings(hand, lastStart, length, wildLevel, 2, DdzCardType::TrioWithPairChain, list);
}

void iteratorFindFourWith2Solo_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  // The flag selects solo wings when false and pair wings when true.
  foursWith2(hand, last, wildLevel, false, list);
}

void iteratorFindFourWith2Pair_rascal(const DdzCard& hand, int last, int wildLevel, List& list) {
  foursWith2(hand, last, wildLevel, true, list);
}
