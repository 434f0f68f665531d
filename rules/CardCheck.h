#pragma once
// Classic play-type checks, kept per play length.
#include <map>
#include <vector>

#include "rules/DdzCard.h"

using DdzCheckFunc = bool (*)(DdzCard& play);

constexpr int kMaxPlayCards = 20;

// Play length 1..20 -> checks in the order they run. Empty until built.
extern std::map<int, std::vector<DdzCheckFunc>> g_len2checkDDZFunc;

void initcheckDDZFunc();
// Empties the classic and the wild-card check tables.
void ClearCheckFunc();

// True when the n levels first.. first + n - 1 hold exactly want cards each.
bool continueCard(const LevelCounts counts, int first, int n, int want);

bool checkSolo(DdzCard& play);
bool checkSoloChain(DdzCard& play);
bool checkPair(DdzCard& play);
bool checkPairChain(DdzCard& play);
bool checkTrio(DdzCard& play);
bool checkTrioChain(DdzCard& play);
bool checkTrioWithSolo(DdzCard& play);
bool checkTrioWithPair(DdzCard& play);
bool checkTrioWithSoloChain(DdzCard& play);
bool checkTrioWithPairChain(DdzCard& play);
bool checkFourWith2Solo(DdzCard& play);
bool checkFourWith2Pair(DdzCard& play);
bool checkBomb(DdzCard& play);
bool checkNuke(DdzCard& play);
