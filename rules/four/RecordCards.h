#pragma once
#include <cstddef>
#include <vector>

#include "net/proto/IDataX.h"
#include "rules/CardCodes.h"

namespace tarvu_ddz {

// Every card view holds at most this many cards; longer lists from the server
// are cut to it.
constexpr std::size_t kMaxViewCards = 40;

// Appends the INTARRAY item of the key to out (not cleared); an absent key adds
// nothing and is no failure. False when an element cannot be read, the elements
// before it left appended.
bool getIntArray(const IDataX& record, unsigned short key, std::vector<int>& out);
// The key's ServerCard list as CardSeq, replacing out; on failure out keeps
// its value. Unknown cards are skipped and the list is cut to kMaxViewCards.
bool getCards(const IDataX& record, unsigned short key, std::vector<CardSeq>& out);
// Puts the cards as an INTARRAY of ServerCard under the key.
bool putCards(IDataX& record, unsigned short key, const std::vector<CardSeq>& cards);

}  // namespace tarvu_ddz
