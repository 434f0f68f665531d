#pragma once
// The classic classification of a play given by its per-level counts, as
// the built check tables answer it, for searches that keep their cards as
// small arrays. The result depends on the counts only; the chain checks
// also sort the play highest level first, so the number of those sorts is
// reported for the caller to repeat on its own cards.
#include "rules/DdzCard.h"

struct PlayClass {
  int type = DdzCardType::None;
  int length = 0;
  int level = 0;
};

// n cards whose levels (1..15) are counted in counts; highest is the
// highest level among them. *sorts receives the number of chain checks run.
PlayClass classifyCounts(const LevelCounts counts, int n, int highest, int* sorts);

// Whether a beats b, as DdzCard::isBigger.
inline bool beats(const PlayClass& a, const PlayClass& b) {
  if (a.type != b.type) return a.type > DdzCardType::kLowestBombType && a.type > b.type;
  return a.length == b.length && a.level > b.level;
}
