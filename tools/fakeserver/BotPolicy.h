#pragma once
#include "tools/fakeserver/ThreeRules.h"

namespace fake {

// The fixed policy of the server's seats. Bidding goes by the high cards
// held; a lead is the whole hand when it is one play, else the cards of the
// lowest level (at most a trio); a follow is the first hint of the rules.
class BotPolicy {
 public:
  // Big joker 4, small joker 3, each 2 counts 2.
  static int strength(const Cards& hand);
  // Thresholds grow with the decks: two decks hold twice the high cards.
  static bool wantsCall(const Cards& hand, int players);
  static bool wantsRob(const Cards& hand, int players);

  static ThreePlay threeLead(const Cards& hand, int wildLevel);
  // An empty play (a pass) when nothing beats the standing play.
  static ThreePlay threeFollow(const Cards& hand, const ThreePlay& standing, int wildLevel);

  static Cards fourLead(const Cards& hand);
  static Cards fourFollow(const Cards& hand, const Cards& standing);
};

}  // namespace fake
