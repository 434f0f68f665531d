#pragma once
#include <memory>
#include <vector>

#include "rules/CardCodes.h"

namespace tarvu_ddz {
class Tips;
}

// The four-player rules on CardSeq vectors, as the table, the voices and the
// animations hold cards.
namespace tarvu_ddz::client {

// 1 a beats b, -1 b beats a, 0 equal, -2 not comparable.
int compare(const std::vector<CardSeq>& a, const std::vector<CardSeq>& b);
// The CardsType of the cards (0 when they are no play).
int analyseType(const std::vector<CardSeq>& cards);

// The hint iterator over a hand and the play to beat (empty: the player leads).
class Tips {
 public:
  Tips(const std::vector<CardSeq>& hand, const std::vector<CardSeq>& lastPlay);
  ~Tips();
  Tips(const Tips&) = delete;
  Tips& operator=(const Tips&) = delete;

  // The next candidate, starting again after the last; empty when there is none.
  std::vector<CardSeq> next();
  // Back to the first candidate.
  void reset();

 private:
  std::unique_ptr<tarvu_ddz::Tips> tips;
};

}  // namespace tarvu_ddz::client
