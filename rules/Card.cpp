#include "rules/Card.h"

#include <type_traits>
#include <unordered_map>

// Candidate lists copy cards by the thousand: a card is a few bytes.
static_assert(std::is_trivially_copyable_v<Card>);

bool Card::isValidSeq(int s) { return isValidCardSeq(s); }

namespace {
// Every natural card, built once: cards are made from seqs all the time.
struct CardTable {
  Card cards[kCardSeqCount];
  CardTable() {
    for (int s = 1; s <= kCardSeqCount; ++s) {
      Card& c = cards[s - 1];
      c.seq = static_cast<CardSeq>(s);
      c.number = seqToNumber(s);
      c.suit = seqToSuit(s);
      c.level = numberToLevel(c.number);
    }
  }
};

// The names as strings, index 0 the empty one.
struct NameTable {
  std::string names[kCardSeqCount + 1];
  NameTable() {
    for (int s = 1; s <= kCardSeqCount; ++s) names[s] = g_cardNames[s - 1];
  }
};
const NameTable& nameTable() {
  static const NameTable table;
  return table;
}
const CardTable& cardTable() {
  static const CardTable table;
  return table;
}
}  // namespace

const std::string& Card::name() const { return nameTable().names[nameSeq_]; }

bool Card::fromSeq(int s) {
  if (!isValidSeq(s)) return false;
  const Card& c = cardTable().cards[s - 1];
  seq = c.seq;
  number = c.number;
  suit = c.suit;
  level = c.level;
  nameSeq_ = c.seq;
  return true;
}

std::string Card::toString() const {
  if (!isValidSeq(seq)) return "";
  if (!isRascal) return name();
  // The first-suit card of a number has the number as its seq.
  int replaced = levelToNumber(replaceLevel);
  if (replaceLevel < 1 || replaceLevel > kLevelTwo) return name();
  return name() + "->" + g_cardNames[replaced - 1];
}

bool Card::fromString(const std::string& text) {
  static const std::unordered_map<std::string, int> byName = [] {
    std::unordered_map<std::string, int> m;
    for (int i = 0; i < kCardSeqCount; ++i) m.emplace(g_cardNames[i], i + 1);
    return m;
  }();
  auto it = byName.find(text);
  if (it == byName.end()) return false;
  return fromSeq(it->second);
}
