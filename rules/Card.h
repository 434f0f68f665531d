#pragma once
#include <string>

#include "rules/CardCodes.h"

// One card of the three-player rules. A plain value, copied as bytes:
// every field starts at zero and the name empty (the name is kept as the
// seq it was made from).
struct Card {
  CardSeq seq = 0;
  CardNumber number = 0;
  CardLevel level = 0;
  signed char suit = 0;  // 1..4 for suit blocks 0..3, 0 for the jokers
  bool isRascal = false;        // used as a wild card
  signed char replaceLevel = 0;  // the level a wild card stands for (1..13)

  // The card name of the seq fromSeq was last given; "" before that.
  const std::string& name() const;

  static bool isValidSeq(int seq);
  // Sets seq, number, suit, level and name; false and nothing changed for an
  // invalid seq. isRascal and replaceLevel are kept.
  bool fromSeq(int seq);
  // "" for an invalid seq; "7*->5*" for a wild 7 standing for a five.
  std::string toString() const;
  // Reads a card name ("A*", "z"); false and nothing changed when unknown.
  bool fromString(const std::string& text);

 private:
  CardSeq nameSeq_ = 0;
};
