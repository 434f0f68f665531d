#pragma once
// Hint searches over natural cards: each finder gives the lowest play of one
// shape above a bound, each iterating search every such play in ascending
// order. Finders append to out (passed empty); iterators append to list.
// Bounds: a last level for single-group shapes, a last start (the lowest
// group's level) for chains; 0 admits everything.
#include <vector>

#include "rules/DdzCard.h"

bool continueCardBig(const LevelCounts counts, int first, int n, int min);

bool find_cnt(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match, int take);
bool find_Chain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out, int group);
bool findSolo(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match);
bool findPair(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match);
bool findTrio(const DdzCard& hand, int last, int wildLevel, DdzCard& out, int match);
bool findBomb(const DdzCard& hand, int last, int wildLevel, DdzCard& out);
bool findSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out);
bool findPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out);
bool findTrioChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out);
bool findNuke(const DdzCard& hand, int wildLevel, DdzCard& out);
bool findTrioWithSolo(const DdzCard& hand, int last, int wildLevel, DdzCard& out);
bool findTrioWithPair(const DdzCard& hand, int last, int wildLevel, DdzCard& out);
bool findTrioWithSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out);
bool findTrioWithPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel, DdzCard& out);
bool findFourWith2Solo(const DdzCard& hand, int last, int wildLevel, DdzCard& out);
bool findFourWith2Pair(const DdzCard& hand, int last, int wildLevel, DdzCard& out);

void iterator_find_cnt(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list, int match,
                       int take);
void iterator_find_Chain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                         std::vector<DdzCard>& list, int group);
void iteratorFindSolo(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindPair(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindTrio(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindBomb(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                           std::vector<DdzCard>& list);
void iteratorFindPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                           std::vector<DdzCard>& list);
void iteratorFindTrioChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                           std::vector<DdzCard>& list);
void iteratorFindTrioWithSolo(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindTrioWithPair(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindFourWith2Solo(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindFourWith2Pair(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindTrioWithSoloChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                   std::vector<DdzCard>& list);
void iteratorFindTrioWithPairChain(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                   std::vector<DdzCard>& list);
void iteratorFindNuke(const DdzCard& hand, int wildLevel, std::vector<DdzCard>& list);

// The groups iterator_find_cnt lists, left unclassified: the cores and
// wings of larger plays.
void listGroups(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list, int match, int take);
// The singles of iteratorFindSolo and the pairs of iteratorFindPair, unclassified.
void listSolos(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void listPairs(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
