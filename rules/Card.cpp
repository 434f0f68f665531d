#include "rules/Card.h"

#include <unordered_map>

bool Card::isValidSeq(int s) { return isValidCardSeq(s); }

bool Card::fromSeq(int s) {
  if (!isValidSeq(s)) return false;
  seq = static_cast<CardSeq>(s);
  number = seqToNumber(s);
  suit = seqToSuit(s);
  level = numberToLevel(number);
  name = g_cardNames[s - 1];
  return true;
}

std::string Card::toString() const {
  if (!isValidSeq(seq)) return "";
  if (!isRascal) return name;
  // The first-suit card of a number has the number as its seq.
  int replaced = levelToNumber(replaceLevel);
  if (replaceLevel < 1 || replaceLevel > kLevelTwo) return name;
  return name + "->" + g_cardNames[replaced - 1];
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
