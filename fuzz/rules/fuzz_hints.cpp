// Hints on any cards: the follow hint on the compact hand gives exactly
// what the searches on plays give (hands with repeated, invalid or marked
// cards included), the classification is the one spelled out on plays,
// every smart-selection candidate is made of the selection's cards, and
// the four-player iterator offers only hand cards.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "rules/CardCheck.h"
#include "rules/ClientPrompt.h"
#include "rules/DDZCardRule.h"
#include "rules/RascalCheck.h"
#include "rules/four/Tips.h"
#include "tests/rules/ClassifyOnPlays.h"

namespace {

std::string everything(const DdzCard& d) {
  std::string s;
  for (const Card& c : d.cards) {
    s += std::to_string(c.seq) + "/" + std::to_string(c.level) + "/" + std::to_string(c.number) + "/" +
         std::to_string(c.suit) + "/" + c.name() + "/" + std::to_string(c.isRascal) + "/" +
         std::to_string(c.replaceLevel) + " ";
  }
  return s + "=" + std::to_string(d.type) + "," + std::to_string(d.length) + "," + std::to_string(d.level);
}

std::string everything(const std::vector<DdzCard>& list) {
  std::string s;
  for (const DdzCard& d : list) s += everything(d) + "\n";
  return s;
}

// A card from one input byte: mostly plain cards, now and then an invalid
// code, a card marked wild (with the low bits as its replace level) or a
// card whose level is not its code's.
Card cardOf(uint8_t b, uint8_t mark) {
  Card c;
  c.fromSeq(b % 56);
  if (mark % 29 == 1) c.isRascal = true, c.replaceLevel = static_cast<signed char>(mark % 16);
  if (mark % 31 == 2) c.level = static_cast<signed char>(mark % 17);
  return c;
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool tables = [] {
    initcheckDDZFunc();
    initcheckDDZLZFunc();
    return true;
  }();
  (void)tables;
  if (size < 4) return 0;
  const int wild = data[0] % 16;
  const size_t handN = data[1] % 41, lastN = data[2] % 21;
  const bool marks = data[3] & 1;
  size_t at = 4;
  auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
  DdzCard hand, last;
  for (size_t i = 0; i < handN && at < size; ++i) {
    uint8_t b = next();
    hand.addCard(cardOf(b, marks ? next() : 0), false);
  }
  for (size_t i = 0; i < lastN && at < size; ++i) {
    uint8_t b = next();
    Card c = cardOf(b, marks ? next() : 0);
    if (c.level == wild && wild > 0 && c.level <= kLevelTwo) c.isRascal = true, c.replaceLevel = 1 + b % 13;
    last.addCard(c, false);
  }

  DdzCard a = last, b = last;
  std::vector<DdzCard> fast, plays;
  ClientPrompt::promptFollowCard(a, hand, fast, wild);
  ClientPrompt::followBySearches(b, hand, plays, wild);
  if (everything(a) != everything(b) || everything(fast) != everything(plays)) std::abort();
  DdzCard spelled = last, classified = last;
  classifyOnPlays(spelled, wild);
  DdzCard::calcCardTypeRascal(classified, wild);
  if (everything(spelled) != everything(classified)) std::abort();

  std::vector<CardByte> handBytes, lastBytes;
  for (const Card& c : hand.cards) handBytes.push_back(seqToByte(c.seq));
  for (const Card& c : last.cards) lastBytes.push_back(seqToByte(c.seq));
  std::vector<tagOutCardResult> out(kMaxOutCardResults);
  DDZCardRule rule;
  int n = rule.searchOutCard(handBytes.data(), static_cast<int>(handBytes.size()), lastBytes.data(),
                             static_cast<int>(lastBytes.size()), out.data());
  for (int i = 0; i < n; ++i) {
    std::vector<CardByte> left = handBytes;
    if (!rule.removeCard(out[i].resultCards, out[i].cardCount, left.data(), static_cast<int>(left.size())))
      std::abort();
  }

  std::vector<int> fourHand, fourLast;
  for (size_t i = 4; i < size; ++i) (i % 3 ? fourHand : fourLast).push_back((data[i] % 5) << 8 | data[i] % 18);
  tarvu_ddz::Tips tips(fourHand, fourLast);
  for (const std::vector<int>& c : tips.getOutputCards()) {
    std::vector<int> left = fourHand;
    for (int card : c) {
      auto it = std::find(left.begin(), left.end(), card);
      if (it == left.end()) std::abort();
      left.erase(it);
    }
  }
  return 0;
}
