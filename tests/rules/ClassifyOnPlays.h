#pragma once
// The three-player classification spelled out on plays, the reference the
// compact classification is checked against: a play that mixes wild and
// natural cards is read as the cards its wild cards stand for (a bomb so
// read is a BombMix), any other play as it is.
#include "rules/DdzCard.h"

inline void classifyOnPlays(DdzCard& play, int wild) {
  if (wild == 0 || !DdzCard::mixRascalCard(play, wild)) {
    DdzCard::calcCardType(play);
    return;
  }
  DdzCard reading;
  DdzCard::getRascalCards(play, reading);
  DdzCard::calcCardType(reading);
  play.setTypeLenLevel(reading.type == DdzCardType::Bomb ? int{DdzCardType::BombMix} : reading.type, reading.length,
                       reading.level);
}
