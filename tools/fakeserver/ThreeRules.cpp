/*
 * Turns card numbers into a DdzCard, has the project's rules name its type, and compares plays by
 * that reading. A play that cannot be read gets DdzCardType::None, which beats() refuses.
 * classify() fills the check tables itself before it reads a type.
 */
#include "tools/fakeserver/ThreeRules.h"

#include <algorithm>
#include <set>

#include "rules/CardCheck.h"
#include "rules/RascalCheck.h"

namespace fake {

void ThreeRules::ensureTables() {
  if (g_len2checkDDZFunc.empty()) initcheckDDZFunc();
  if (g_len2checkDDZ_LZFunc.empty()) initcheckDDZLZFunc();
}

DdzCard ThreeRules::toPlay(const Cards& cards) {
  DdzCard play;
  for (CardSeq seq : cards) {
    Card c;
    if (c.fromSeq(seq)) play.addCard(c, false);
  }
  return play;
}

DdzCard ThreeRules::classify(const ThreePlay& play, int wildLevel) {
  ensureTables();
  DdzCard out = toPlay(play.cards);
  // toPlay() drops a number that fromSeq() refuses, so a shorter result means an unknown card and
  // the whole play is rejected.
  if (out.cards.size() != play.cards.size()) {
    out.setTypeLenLevel(DdzCardType::None, 0, 0);
    return out;
  }
  if (wildLevel > 0 && !play.substitutes.empty() && !DdzCard::replaceCard(out, wildLevel, play.substitutes)) {
    out.setTypeLenLevel(DdzCardType::None, 0, 0);
    return out;
  }
  DdzCard::calcCardTypeRascal(out, wildLevel);
  return out;
}

bool ThreeRules::beats(const DdzCard& play, const DdzCard& standing) {
  return play.type != DdzCardType::None && DdzCard::isBigger(play, standing);
}

bool ThreeRules::holds(const Cards& hand, const Cards& cards) {
  std::set<CardSeq> seen;
  for (CardSeq c : cards) {
    // The insert fails on a repeat, which the search below would miss: it finds the same card in
    // the hand both times.
    if (!seen.insert(c).second) return false;
    if (std::find(hand.begin(), hand.end(), c) == hand.end()) return false;
  }
  return true;
}

bool ThreeRules::isBomb(const DdzCard& play) { return play.type > DdzCardType::kLowestBombType; }

std::vector<int> ThreeRules::substitutesOf(const DdzCard& play, int wildLevel) {
  // The receiver hands the levels to the wild cards in card order, so a wild
  // card taken as itself before a replaced one carries its own level.
  std::vector<int> out;
  size_t replaced = 0;
  for (const Card& c : play.cards) {
    if (wildLevel <= 0 || c.level != wildLevel) continue;
    bool stands = c.isRascal && c.replaceLevel != 0;
    out.push_back(stands ? c.replaceLevel : wildLevel);
    // Wild cards after the last replaced one are cut. At wild level 5, wild cards read as 5, 9, 5
    // leave replaced at 2, so 5 9 is returned; with none replaced the list is empty.
    if (stands) replaced = out.size();
  }
  out.resize(replaced);
  return out;
}

Cards ThreeRules::seqsOf(const DdzCard& play) {
  Cards out;
  for (const Card& c : play.cards) out.push_back(c.seq);
  return out;
}

}  // namespace fake
