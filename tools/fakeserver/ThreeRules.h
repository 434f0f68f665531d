#pragma once
#include <vector>

#include "rules/DdzCard.h"
#include "tools/fakeserver/ThreeTableMessages.h"

namespace fake {

// A three-player play as it travels: the cards and, at laizi tables, the
// levels the wild cards stand for (in card order).
struct ThreePlay {
  Cards cards;
  std::vector<int> substitutes;
  bool isPass() const { return cards.empty(); }
};

// The project's three-player rules as the server judges plays with them.
class ThreeRules {
 public:
  // Builds the check tables when they are empty (a table scene's exit
  // empties them).
  static void ensureTables();
  // The play read with its substitutes; its type is DdzCardType::None when
  // the cards are no play.
  static DdzCard classify(const ThreePlay& play, int wildLevel);
  // The play beats the standing one (both classified).
  static bool beats(const DdzCard& play, const DdzCard& standing);
  // Every card is in the hand, none twice.
  static bool holds(const Cards& hand, const Cards& cards);
  static bool isBomb(const DdzCard& play);
  // The levels the play's wild cards were read as, in card order.
  static std::vector<int> substitutesOf(const DdzCard& play, int wildLevel);
  static Cards seqsOf(const DdzCard& play);
  static DdzCard toPlay(const Cards& cards);
};

}  // namespace fake
