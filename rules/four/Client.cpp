/*
 * Adapts the four-player rules to CardSeq: arguments are converted to ServerCard on the way in and
 * hints back to CardSeq on the way out.
 */
#include "rules/four/Client.h"

#include "rules/four/Cards.h"
#include "rules/four/ServerCard.h"
#include "rules/four/Tips.h"

namespace tarvu_ddz::client {

int compare(const std::vector<CardSeq>& a, const std::vector<CardSeq>& b) {
  return tarvu_ddz::compare(convertCardsCS(a), convertCardsCS(b));
}

int analyseType(const std::vector<CardSeq>& cards) {
  return tarvu_ddz::analyseType(convertCardsCS(cards));
}

Tips::Tips(const std::vector<CardSeq>& hand, const std::vector<CardSeq>& lastPlay)
    : tips(std::make_unique<tarvu_ddz::Tips>(convertCardsCS(hand), convertCardsCS(lastPlay))) {}

// Defined here, where the rules' Tips is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
Tips::~Tips() = default;

std::vector<CardSeq> Tips::next() { return convertCardsSC(tips->next()); }

void Tips::reset() { tips->reset(); }

}  // namespace tarvu_ddz::client
