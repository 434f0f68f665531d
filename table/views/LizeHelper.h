#pragma once
// The laizi table helpers: the rules-side core (legality, readings, hint,
// display order) and the smart selection that completes a slid selection
// into a play. Static, main thread only.
#include <map>
#include <vector>

#include "rules/DDZCardRule.h"
#include "rules/LizeCore.h"

// One run found by the smart selection.
struct SERIAL_DATA {
  signed char kind = 0;       // 0 singles, 1 pairs, 2 trios
  signed char runLength = 0;  // consecutive values
  signed char firstValue = 0;  // lowest CardLogicValue
  signed char lastValue = 0;   // highest CardLogicValue
};

// The selected cards of one CardLogicValue.
struct CARD_NUM {
  static constexpr int kSlots = 4;
  unsigned char value = 0;
  int count = 0;  // every card of the value, also beyond the slots
  CardByte cards[kSlots] = {};
};

class LizeHelper : public LizeCore {
 public:
  using LizeCore::getCardIsLegal;
  using LizeCore::getCardTypeExt;
  using LizeCore::isBiggerCards;
  using LizeCore::promptOutCards;
  // The table's forms of the core's judges and hint, on arrays with counts.
  static bool getCardIsLegal(const signed char* cards, int n, int wildLevel) {
    return getCardIsLegal(CardSpan(cards, n), wildLevel);
  }
  static bool isBiggerCards(const signed char* cards, int n, int wildLevel, const DdzCard& last,
                            std::vector<DdzCard>& out) {
    return isBiggerCards(CardSpan(cards, n), wildLevel, last, out);
  }
  static int getCardTypeExt(const signed char* cards, int n, const signed char* levels, int m, int wildLevel) {
    return getCardTypeExt(CardSpan(cards, n), CardSpan(levels, m), wildLevel);
  }
  static int promptOutCards(bool leading, const signed char* hand, int n, std::vector<DdzCard>& out, int wildLevel,
                            const signed char* last, int lastN, const signed char* lastLevels, int lastM) {
    return promptOutCards(leading, CardSpan(hand, n), out, wildLevel, CardSpan(last, lastN),
                          CardSpan(lastLevels, lastM));
  }

  // Leading: a selection that is no play yet becomes its longest-weighted
  // run of singles, pairs or trios; false when it is already a play or has
  // no run. Cards are CardByte codes.
  static bool smartSelectCards(const CardByte* selection, int n, CardByte* out, int& outN);
  // Following: the first play taken from the selection that beats the last
  // play, unless the whole selection is such a play; false when none.
  static bool smartSelectCards(const CardByte* selection, int n, const CardByte* last, int lastN, CardByte* out,
                               int& outN);
  // Keeps in list the one run of the greatest weight (length times 1, 2 or 3
  // by kind); the earlier run stays on a tie.
  static void maintainSerialDataSet(std::vector<SERIAL_DATA>& list, const SERIAL_DATA& record);
};
