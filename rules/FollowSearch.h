#pragma once
// The follow hint on a hand read into its compact form: the same
// candidates, in the same order and with the same cards, as the searches
// on DdzCard (HintSearch.h, RascalHintSearch.h) give, classified and kept
// only when they beat the last play. No heap allocation.
#include "rules/PlayClass.h"
#include "rules/SearchHand.h"

// Every candidate that beats the last play (its class), in hint order.
// False when the search cannot answer here (wild cards in the hand, or
// more candidates than the buffer holds): the searches on DdzCard serve.
bool searchFollow(const SearchHand& hand, const PlayClass& last, CandidateBuffer& out);

// Classifies the candidate as DdzCard::calcCardTypeRascal does with the
// check tables built, and orders its cards as that classification leaves
// them.
void classifyCandidate(const SearchHand& hand, FastCandidate& c);
