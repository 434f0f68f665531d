#pragma once
// Wild-card (laizi) play-type checks, kept per play length, and the
// operations on per-level counts they share with the wild-card hints.
#include <map>
#include <vector>

#include "rules/DdzCard.h"

using DdzRascalCheckFunc = bool (*)(DdzCard& play, int wildLevel);

// Play length 1..20 -> wild checks in the order they run. Empty until built.
extern std::map<int, std::vector<DdzRascalCheckFunc>> g_len2checkDDZ_LZFunc;

void initcheckDDZLZFunc();

bool checkSolo_rascal(DdzCard& play, int wildLevel);
bool checkSoloChain_rascal(DdzCard& play, int wildLevel);
bool checkPair_rascal(DdzCard& play, int wildLevel);
bool checkPairChain_rascal(DdzCard& play, int wildLevel);
bool checkTrio_rascal(DdzCard& play, int wildLevel);
bool checkTrioChain_rascal(DdzCard& play, int wildLevel);
bool checkTrioWithSolo_rascal(DdzCard& play, int wildLevel);
bool checkTrioWithPair_rascal(DdzCard& play, int wildLevel);
bool checkTrioWithSoloChain_rascal(DdzCard& play, int wildLevel);
bool checkTrioWithPairChain_rascal(DdzCard& play, int wildLevel);
bool checkFourWith2Solo_rascal(DdzCard& play, int wildLevel);
bool checkFourWith2Pair_rascal(DdzCard& play, int wildLevel);
bool checkBomb_rascal(DdzCard& play, int wildLevel);
bool checkNuke_rascal(DdzCard& play, int wildLevel);

// Reads the play as a chain of groups of g (1..3) cards completed with its
// wild cards: gaps first, then upward to A, then downward.
bool checkChain_rascal(const DdzCard& play, int wildLevel, int g, std::vector<int>& replace, int& top);

// Wild cards needed to give each of the n levels from first g cards; with
// strict set a level holding more than g cards gives -1.
int continueCardBorrowCnt(const LevelCounts counts, int first, int n, int g, int wildLevel, bool strict);
// The highest top (from highestTop down to n) whose chain of n groups of g
// the wild cards can complete; -1 when none. need is set for the top found.
int findMaxContinueCard(const LevelCounts counts, int n, int g, int wildLevel, int highestTop, int& need);
// The replace levels of the chain of n groups ending at top.
void chainReplace(const LevelCounts counts, int n, int g, int wildLevel, int top, std::vector<int>& out);
// Appends each level 1..13 other than the wild level that holds cards.
void getHaveLevel(const LevelCounts counts, int wildLevel, std::vector<int>& out);
// Appends k entries of the lowest level 1..13 not among used.
bool findNotLevel(int k, std::vector<int>& out, const std::vector<int>& used);
bool rascal3plus2chain_paircheck(const LevelCounts counts, int wildLevel, int top, int k, int need,
                                 std::vector<int>& out);

// Level look-ups that sort the cards in place first.
int getMaxLevelCardNoRascalNoZz(std::vector<Card>& cards, int wildLevel);
int getMaxLevelCardNoRascal(std::vector<Card>& cards, int wildLevel);
int getMinLevelCardNoRascal(std::vector<Card>& cards, int wildLevel);
