/*
 * Decides which classic play a set of cards forms. initcheckDDZFunc builds a table from play
 * length to the checks worth trying, and calcCardType runs that list until one check accepts. A
 * check writes type, length and level into the play only when it accepts, so a failed one leaves
 * the earlier result alone. Most checks work on counts per level, not on the order of the cards.
 * Until the table is built, and again after ClearCheckFunc, every play comes out as None.
 */
#include "rules/CardCheck.h"

#include "rules/RascalCheck.h"

std::map<int, std::vector<DdzCheckFunc>> g_len2checkDDZFunc;

namespace {

constexpr int kCheckColumns = 15;

// Levels holding exactly n cards among 1..15, counted.
int levelsWith(const LevelCounts counts, int n) {
  int k = 0;
  for (int l = 1; l <= kLevelBigJoker; ++l)
    if (counts[l] == n) ++k;
  return k;
}

int firstLevelWith(const LevelCounts counts, int n) {
  for (int l = 1; l <= kLevelBigJoker; ++l)
    if (counts[l] == n) return l;
  return 0;
}

int playSize(const DdzCard& play) { return static_cast<int>(play.cards.size()); }

// Shared test of solo, pair and trio chains: n cards in groups of g.
bool checkPlainChain(DdzCard& play, int g, int minCards, int maxCards, int type) {
  int n = playSize(play);
  // The minimum also ensures the play is not empty, which front() below relies on.
  if (n < minCards || n > maxCards || n % g != 0) return false;
  play.sortByLevelDesc();
  int top = play.cards.front().level;
  if (top > kChainTopLevel) return false;
  LevelCounts counts;
  int groups = n / g;
  // The number of different levels must equal the number of groups. For 776655, groups is 3 and
  // the top level is 5, so continueCard looks for two cards on each of levels 3, 4 and 5.
  if (calcCardCnt(play.cards, counts) != groups) return false;
  if (!continueCard(counts, top - groups + 1, groups, g)) return false;
  play.setTypeLenLevel(type, groups, top);
  return true;
}

// The lowest start of k consecutive levels with exactly 3 cards, top <= A.
int trioChainTop(const LevelCounts counts, int k) {
  // The result is the top of the run, not its start, because the top is the level stored for a
  // chain. Levels start at 1, so 0 can mean that no run exists.
  for (int start = 1; start + k - 1 <= kChainTopLevel; ++start)
    if (continueCard(counts, start, k, 3)) return start + k - 1;
  return 0;
}

// Flag rows: for each play length, the check numbers that apply.
struct LengthRow {
  int length;
  std::vector<int> checks;
};

}  // namespace

bool continueCard(const LevelCounts counts, int first, int n, int want) {
  for (int l = first; l < first + n; ++l) {
    // The bounds are tested before the array is read, so a run reaching outside levels 1 to 15
    // simply fails.
    if (l < 1 || l >= kLevelSlots || counts[l] != want) return false;
  }
  return true;
}

bool checkSolo(DdzCard& play) {
  if (playSize(play) != 1) return false;
  // Single groups store length 0; only chains store their number of groups.
  play.setTypeLenLevel(DdzCardType::Solo, 0, play.cards[0].level);
  return true;
}

bool checkPair(DdzCard& play) {
  // The two jokers have levels 14 and 15, so they never pass as a pair.
  if (playSize(play) != 2 || play.cards[0].level != play.cards[1].level) return false;
  play.setTypeLenLevel(DdzCardType::Pair, 0, play.cards[0].level);
  return true;
}

bool checkTrio(DdzCard& play) {
  if (playSize(play) != 3) return false;
  LevelCounts counts;
  if (calcCardCnt(play.cards, counts) != 1) return false;
  play.setTypeLenLevel(DdzCardType::Trio, 0, play.cards[0].level);
  return true;
}

bool checkBomb(DdzCard& play) {
  if (playSize(play) != 4) return false;
  LevelCounts counts;
  if (calcCardCnt(play.cards, counts) != 1) return false;
  play.setTypeLenLevel(DdzCardType::Bomb, 0, play.cards[0].level);
  return true;
}

bool checkNuke(DdzCard& play) {
  if (playSize(play) != 2) return false;
  int a = play.cards[0].level, b = play.cards[1].level;
  if (!((a == kLevelSmallJoker && b == kLevelBigJoker) || (a == kLevelBigJoker && b == kLevelSmallJoker)))
    return false;
  // Level 0, as a nuke has no rank of its own.
  play.setTypeLenLevel(DdzCardType::Nuke, 0, 0);
  return true;
}

bool checkTrioWithSolo(DdzCard& play) {
  if (playSize(play) != 4) return false;
  LevelCounts counts;
  // Two levels alone would also fit 3344, so the counts of 3 and 1 are tested as well.
  if (calcCardCnt(play.cards, counts) != 2 || levelsWith(counts, 3) != 1 || levelsWith(counts, 1) != 1)
    return false;
  play.setTypeLenLevel(DdzCardType::TrioWithSolo, 0, firstLevelWith(counts, 3));
  return true;
}

bool checkTrioWithPair(DdzCard& play) {
  if (playSize(play) != 5) return false;
  LevelCounts counts;
  if (calcCardCnt(play.cards, counts) != 2 || levelsWith(counts, 3) != 1 || levelsWith(counts, 2) != 1)
    return false;
  play.setTypeLenLevel(DdzCardType::TrioWithPair, 0, firstLevelWith(counts, 3));
  return true;
}

bool checkFourWith2Solo(DdzCard& play) {
  if (playSize(play) != 6) return false;
  LevelCounts counts;
  calcCardCnt(play.cards, counts);
  // Only the four is tested: the other two cards may be any, even a pair or both jokers. The
  // jokers' levels are left out of the search.
  for (int l = 1; l <= kLevelTwo; ++l) {
    if (counts[l] == 4) {
      play.setTypeLenLevel(DdzCardType::FourWith2Solo, 0, l);
      return true;
    }
  }
  return false;
}

bool checkFourWith2Pair(DdzCard& play) {
  if (playSize(play) != 8) return false;
  LevelCounts counts;
  // Asking for three levels and two pairs refuses two fours, which also make eight cards.
  if (calcCardCnt(play.cards, counts) != 3 || levelsWith(counts, 4) != 1 || levelsWith(counts, 2) != 2)
    return false;
  play.setTypeLenLevel(DdzCardType::FourWith2Pair, 0, firstLevelWith(counts, 4));
  return true;
}

bool checkSoloChain(DdzCard& play) { return checkPlainChain(play, 1, 5, 12, DdzCardType::SoloChain); }

bool checkPairChain(DdzCard& play) { return checkPlainChain(play, 2, 6, 20, DdzCardType::PairChain); }

bool checkTrioChain(DdzCard& play) { return checkPlainChain(play, 3, 6, 18, DdzCardType::TrioChain); }

bool checkTrioWithSoloChain(DdzCard& play) {
  int n = playSize(play);
  if (n < 8 || n > 20 || n % 4 != 0) return false;
  LevelCounts counts;
  calcCardCnt(play.cards, counts);
  int k = levelsWith(counts, 3);
  // Exactly n / 4 levels must hold three cards. 333444 with 7 and 9 gives k = 2 and top level 2,
  // while 333444555777 has four trios for n / 4 = 3 and fails.
  if (k != n / 4 || k > kChainTopLevel) return false;
  int top = trioChainTop(counts, k);
  if (top == 0) return false;
  play.setTypeLenLevel(DdzCardType::TrioWithSoloChain, k, top);
  return true;
}

bool checkTrioWithPairChain(DdzCard& play) {
  int n = playSize(play);
  if (n < 10 || n > 20 || n % 5 != 0) return false;
  LevelCounts counts;
  calcCardCnt(play.cards, counts);
  int k = n / 5;
  // The pairs need k different levels of their own, so four equal cards do not count as two pairs.
  // Unlike the trios, they need not be consecutive.
  if (levelsWith(counts, 3) != k || levelsWith(counts, 2) != k) return false;
  int top = trioChainTop(counts, k);
  if (top == 0) return false;
  play.setTypeLenLevel(DdzCardType::TrioWithPairChain, k, top);
  return true;
}

void initcheckDDZFunc() {
  const std::map<int, DdzCheckFunc> byNumber = {
      {1, checkSolo},          {2, checkSoloChain},          {3, checkPair},
      {4, checkPairChain},     {5, checkTrio},               {6, checkTrioChain},
      {7, checkTrioWithSolo},  {8, checkTrioWithPair},       {9, checkTrioWithSoloChain},
      {10, checkTrioWithPairChain}, {11, checkFourWith2Solo}, {12, checkFourWith2Pair},
      {14, checkBomb},         {15, checkNuke},
  };
  int flags[kMaxPlayCards][kCheckColumns] = {};
  const LengthRow rows[] = {
      {1, {1}},         {2, {3, 15}},        {3, {5}},           {4, {7, 14}},
      {5, {2, 8}},      {6, {2, 4, 6, 11}},  {7, {2}},           {8, {2, 4, 9, 12}},
      {9, {2, 6}},      {10, {2, 4, 10}},    {11, {2}},          {12, {2, 4, 6, 9}},
      {14, {4}},        {15, {6, 10}},       {16, {4, 9}},       {18, {4, 6}},
      {20, {4, 9, 10}},
  };
  for (const LengthRow& r : rows)
    for (int c : r.checks) flags[r.length - 1][c - 1] = 1;
  // Scanning the columns upward makes the checks run in the order of their numbers, whatever the
  // order in a row. Lengths without a row, such as 13, get an empty list. Assigning the list lets
  // a second call replace the table instead of doubling it.
  for (int len = 1; len <= kMaxPlayCards; ++len) {
    std::vector<DdzCheckFunc> list;
    for (int c = 1; c <= kCheckColumns; ++c) {
      auto it = byNumber.find(c);
      if (flags[len - 1][c - 1] && it != byNumber.end()) list.push_back(it->second);
    }
    g_len2checkDDZFunc[len] = list;
  }
}

void ClearCheckFunc() {
  g_len2checkDDZFunc.clear();
  g_len2checkDDZ_LZFunc.clear();
}

int DdzCard::calcCardType(DdzCard& play) {
  // Clears a result left from an earlier call, which would otherwise survive when no check
  // accepts.
  play.setTypeLenLevel(DdzCardType::None, 0, 0);
  auto it = g_len2checkDDZFunc.find(static_cast<int>(play.cards.size()));
  if (it == g_len2checkDDZFunc.end()) return DdzCardType::None;
  for (DdzCheckFunc check : it->second)
    if (check(play)) break;
  return play.type;
}
