#pragma once
#include <vector>

#include "rules/CardCodes.h"
#include "rules/four/Cards.h"

namespace tarvu_ddz {

// One card on the four-player wire: bits 0..7 the rank (3..13, A 14, 2 15,
// small joker 16, big joker 17), bits 8..15 the suit code (4, 3, 2, 1 for the
// CardSeq blocks 0, 1, 2, 3); the jokers carry no suit code.
using ServerCard = int;

constexpr int kServerLowestRank = 3;
constexpr int kServerHighestRank = 17;

// CardSeq -> ServerCard; codes outside 1..54 are skipped.
std::vector<ServerCard> convertCardsCS(const std::vector<CardSeq>& cards);
// ServerCard -> CardSeq; cards of a rank outside 3..17 or, below the jokers,
// of an unknown suit code are skipped.
std::vector<CardSeq> convertCardsSC(const std::vector<ServerCard>& cards);

}  // namespace tarvu_ddz
