#pragma once
// The three-player tables' bridge between CardSeq runs and the rules' plays: legality, beating readings, the type of a
// received play, the hint list, and the display order of a play. Stateless;
// main thread only (the classification reads the check tables).
#include <utility>
#include <vector>

#include "rules/CardSpan.h"
#include "rules/DDZCardRule.h"
#include "rules/DdzCard.h"

// Every card buffer of the three-player tables holds at most this many cards.
constexpr int kMaxTableCards = kMaxRuleCards;

class LizeCore {
 public:
  LizeCore() = delete;

  // The table's wild level as the rules take it: 1..13, anything else
  // (a joker level included) is no wild rank (0).
  static int wildLevelOf(int level);

  // A new play of the codes in order: each through Card::fromSeq, added with
  // unique set (a repeated code is skipped; an invalid code gives an empty
  // card, added once). No cards give an empty play.
  static void buildPlay(CardSpan cards, DdzCard& play);

  // True when the selection is a classic play or, with a wild level, has a
  // wild reading.
  static bool getCardIsLegal(CardSpan cards, int wildLevel);
  // The readings of the selection that beat the last play (out cleared first).
  static bool isBiggerCards(CardSpan cards, int wildLevel, const DdzCard& last, std::vector<DdzCard>& out);
  // A received play with the levels its wild cards stand for, classified;
  // play is left holding it. Returns the type, -1 when none.
  static int classifyPlay(CardSpan cards, CardSpan levels, int wildLevel, DdzCard& play);
  static int getCardTypeExt(CardSpan cards, CardSpan levels, int wildLevel);
  // The hint list (out cleared first): the lead card, or every candidate that
  // beats the last play (with its wild cards' levels). Returns its size.
  static int promptOutCards(bool leading, CardSpan hand, std::vector<DdzCard>& out, int wildLevel, CardSpan last,
                            CardSpan lastLevels);

  // The levels the play's wild cards stand for, in card order (at most
  // capacity of them).
  static void getRascalReplaced(const DdzCard& play, signed char* levels, signed char& count,
                                int capacity = kMaxTableCards);
  // The play's codes in card order (at most capacity of them).
  static void getOriginCards(const DdzCard& play, signed char* codes, signed char& count,
                             int capacity = kMaxTableCards);

  // The play grouped by the level each card stands for, the largest group
  // first (equal groups lowest level first); out holds no type.
  static void sortDdzCardByCount(const DdzCard& play, DdzCard& out);
  // a stands for a lower level than b.
  static bool outCardCmpByLevel(const Card& a, const Card& b);
  static bool cmp_by_value(const std::pair<int, int>& a, const std::pair<int, int>& b);
  // The level a card stands for: its replace level when set, else its own.
  static int effectiveLevel(const Card& card);
};
