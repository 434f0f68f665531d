#pragma once
// Hint searches that spend the hand's wild cards. Each appends to list and
// lists nothing when the hand holds no card of the wild level.
#include <vector>

#include "rules/DdzCard.h"

void iteratorFindSolo_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindPair_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindTrio_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
// Soft bombs, then the four wild cards as a bomb of the wild level.
void iteratorFindBomb_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iterator_find_ChainBorrow(const DdzCard& hand, int lastStart, int length, int wildLevel, int group,
                               std::vector<DdzCard>& list);
void iteratorFindSoloChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                  std::vector<DdzCard>& list);
void iteratorFindPairChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                  std::vector<DdzCard>& list);
void iteratorFindTrioChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                  std::vector<DdzCard>& list);
void iteratorFindTrioWithSolo_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindTrioWithPair_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindTrioWithSoloChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                          std::vector<DdzCard>& list);
void iteratorFindTrioWithPairChain_rascal(const DdzCard& hand, int lastStart, int length, int wildLevel,
                                          std::vector<DdzCard>& list);
void iteratorFindFourWith2Solo_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);
void iteratorFindFourWith2Pair_rascal(const DdzCard& hand, int last, int wildLevel, std::vector<DdzCard>& list);

// The wild cards a chain window needs, as the levels they stand for
// (ascending; the wild level's own slot always takes g of itself).
void findContinueCardBorrowLevel(const LevelCounts counts, int start, int length, int group, int wildLevel,
                                 std::vector<int>& out);
// Wing pickers over a pool; excluded levels are passed over.
bool reqCard(const DdzCard& pool, const std::vector<int>& excluded, int n, DdzCard& out);
bool reqPair(const DdzCard& pool, const std::vector<int>& excluded, int n, DdzCard& out);
