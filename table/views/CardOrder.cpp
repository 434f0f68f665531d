/*
 * Orders cards for display by level and then suit block, with an optional second pass that pulls
 * the wild level to the front.
 */
#include "table/views/CardOrder.h"

#include <algorithm>

int cardSuitIndex(CardSeq seq) {
  if (!isValidCardSeq(seq) || seq > 4 * 13) return 0;
  // Blocks of thirteen: code 13 gives 1, 14 gives 2 and 52 gives 4.
  return (seq - 1) / 13 + 1;
}

bool cmp(CardSeq a, CardSeq b) {
  const int la = seqToLevel(a), lb = seqToLevel(b);
  if (la != lb) return la > lb;
  return cardSuitIndex(a) < cardSuitIndex(b);
}

void sortCard(CardSeq* cards, int n) {
  if (cards == nullptr || n <= 0) return;
  std::stable_sort(cards, cards + n, cmp);
}

void sortForWildLevel(CardSeq* cards, int n, int lizeLevel) {
  if (lizeLevel >= 1 && lizeLevel <= kLevelTwo) {
    sortLizeCard(cards, n, lizeLevel);
  } else {
    sortCard(cards, n);
  }
}

void sortLizeCard(CardSeq* cards, int n, int lizeLevel) {
  sortCard(cards, n);
  if (cards == nullptr || n <= 0) return;
  // Needs sorted cards, because the partition keeps each group's existing order.
  std::stable_partition(cards, cards + n, [lizeLevel](CardSeq c) { return seqToLevel(c) == lizeLevel; });
}
