#pragma once
// The classic classification of a play given by its per-level counts, as
// the built check tables answer it, for searches that keep their cards as
// small arrays. The result depends on the counts only; the chain checks
// also sort the play highest level first, so the number of those sorts is
// reported for the caller to repeat on its own cards.
#include "rules/DdzCard.h"

// The level Card::fromSeq gives each seq 0..54 (0 for 0), as seqToLevel.
struct PlainLevels {
  signed char of[kCardSeqCount + 1] = {};
  constexpr PlainLevels() {
    for (int seq = 1; seq <= kCardSeqCount; ++seq) {
      const int number = (seq - 1) % 13 + 1;
      of[seq] = static_cast<signed char>(seq == kSmallJokerSeq ? kLevelSmallJoker
                                         : seq == kBigJokerSeq ? kLevelBigJoker
                                         : number <= 2         ? number + kLevelAce - 1
                                                               : number - 2);
    }
  }
};
inline constexpr PlainLevels kPlainLevels{};

// The level Card::fromSeq gives a seq; 0 for an invalid seq.
constexpr int plainLevelOf(int seq) { return seq >= 1 && seq <= kCardSeqCount ? kPlainLevels.of[seq] : 0; }

struct PlayClass {
  int type = DdzCardType::None;
  int length = 0;
  int level = 0;
};

// n cards whose levels (1..15) are counted in counts; highest is the
// highest level among them. *sorts receives the number of chain checks run.
PlayClass classifyCounts(const LevelCounts counts, int n, int highest, int* sorts);

// Classifies n cards as DdzCard::calcCardTypeRascal does with the tables
// built: own(i) is the level of card i, reading(i) the level it stands for.
// mixed tells whether the play mixes wild and natural cards (then the
// reading is classified, and a bomb is a BombMix); sorts as above.
template <class LevelAt, class ReadAt>
inline PlayClass classifyReading(int n, int wildLevel, LevelAt own, ReadAt reading, bool& mixed, int& sorts) {
  bool wild = false, natural = false;
  LevelCounts counts = {};
  int highest = 0;
  for (int i = 0; i < n; ++i) {
    const int l = own(i);
    if (wildLevel > 0 && l == wildLevel)
      wild = true;
    else if (l >= 1 && l <= kLevelBigJoker)
      natural = true;
  }
  mixed = wildLevel > 0 && wild && natural;
  for (int i = 0; i < n; ++i) {
    const int l = mixed ? reading(i) : own(i);
    ++counts[l];
    highest = std::max(highest, l);
  }
  PlayClass cls = classifyCounts(counts, n, highest, &sorts);
  if (mixed && cls.type == DdzCardType::Bomb) cls.type = DdzCardType::BombMix;
  return cls;
}

// DdzCard::calcCardTypeRascal with the check tables built, for a play whose
// cards are as Card::fromSeq makes them (wild ones may carry their replace
// levels); false, nothing changed, for any other play.
bool classifyPlay(DdzCard& play, int wildLevel, PlayClass& out);

// Whether a beats b, as DdzCard::isBigger.
inline bool beats(const PlayClass& a, const PlayClass& b) {
  if (a.type != b.type) return a.type > DdzCardType::kLowestBombType && a.type > b.type;
  return a.length == b.length && a.level > b.level;
}
