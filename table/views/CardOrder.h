#pragma once
// The display order of cards in every card view: highest level first, equal
// levels by suit block.
#include "rules/CardCodes.h"

// 1..4 for the four suit blocks, 0 for the jokers and for no card.
int cardSuitIndex(CardSeq seq);

// a goes before b: a higher level, or the same level and a lower suit index.
bool cmp(CardSeq a, CardSeq b);
// The n cards in display order (the big joker leftmost); n <= 0 does nothing.
void sortCard(CardSeq* cards, int n);
// sortCard, then the cards of the wild level in front, each group keeping its order.
void sortLizeCard(CardSeq* cards, int n, int lizeLevel);
// sortLizeCard at a wild level 1..13, else sortCard.
void sortForWildLevel(CardSeq* cards, int n, int lizeLevel);
