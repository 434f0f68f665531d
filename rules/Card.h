#pragma once
#include <string>

#include "rules/CardCodes.h"

// One card of the three-player rules. A plain value: every field starts at
// zero and the name empty.
struct Card {
  CardSeq seq = 0;
  CardNumber number = 0;
  CardLevel level = 0;
  signed char suit = 0;  // 1..4 for suit blocks 0..3, 0 for the jokers
  std::string name;
  bool isRascal = false;        // used as a wild card
  signed char replaceLevel = 0;  // the level a wild card stands for (1..13)

  static bool isValidSeq(int seq);
  // Sets seq, number, suit, level and name; false and nothing changed for an
  // invalid seq. isRascal and replaceLevel are kept.
  bool fromSeq(int seq);
  // "" for an invalid seq; "7*->5*" for a wild 7 standing for a five.
  std::string toString() const;
  // Reads a card name ("A*", "z"); false and nothing changed when unknown.
  bool fromString(const std::string& text);
};
