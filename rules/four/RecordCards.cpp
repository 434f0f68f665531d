/*
 * Moves card lists between records and the CardSeq views, translating through ServerCard in both
 * directions.
 */
#include "rules/four/RecordCards.h"

#include "engine/core/Log.h"
#include "rules/four/ServerCard.h"

namespace tarvu_ddz {

bool getIntArray(const IDataX& record, unsigned short key, std::vector<int>& out) {
  int size = 0;
  // A size of zero or less counts as success too and leaves out untouched.
  if (!record.GetIntArraySize(key, size) || size <= 0) return true;
  out.reserve(out.size() + static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) {
    int32_t value = 0;
    if (!record.GetIntArrayElement(key, i, value)) return false;
    out.push_back(value);
  }
  return true;
}

bool getCards(const IDataX& record, unsigned short key, std::vector<CardSeq>& out) {
  // Elements are read into a local list, so a failure halfway cannot disturb out.
  std::vector<int> wire;
  if (!getIntArray(record, key, wire)) return false;
  std::vector<CardSeq> cards = convertCardsSC(wire);
  // The limit applies after conversion, so cards that were skipped as unknown do not use up
  // places.
  if (cards.size() > kMaxViewCards) {
    eng::log("four-player card list under key %u holds %zu cards, cut to %zu",
             static_cast<unsigned>(key), cards.size(), kMaxViewCards);
    cards.resize(kMaxViewCards);
  }
  out = std::move(cards);
  return true;
}

bool putCards(IDataX& record, unsigned short key, const std::vector<CardSeq>& cards) {
  const std::vector<ServerCard> wire = convertCardsCS(cards);
  return record.PutIntArray(key, wire.data(), static_cast<int>(wire.size()));
}

}  // namespace tarvu_ddz
