#pragma once
// Byte-card rules behind smart selection: plain arrays of CardByte cards
// with a count beside each (at most 40 cards).
#include "rules/CardCodes.h"

namespace RuleCardType {
enum Value : int {
  Invalid = 0,
  Solo = 1,
  Pair = 2,
  Trio = 3,
  SoloChain = 4,
  PairChain = 5,
  TrioChain = 6,
  TrioWithSolo = 7,
  TrioWithPair = 8,
  FourWith2Solo = 9,
  FourWith2Pair = 10,
  Bomb = 11,
  Nuke = 12,
};
}  // namespace RuleCardType

constexpr int kMaxRuleCards = 40;
// Entries of the caller's candidate array of searchOutCard.
constexpr int kMaxOutCardResults = 255;

// The groups of a sorted card array, highest group first.
struct tagAnalyseResult {
  signed char fourCount = 0;
  signed char threeCount = 0;
  signed char doubleCount = 0;
  signed char singleCount = 0;
  CardByte fourCards[kMaxRuleCards] = {};
  CardByte threeCards[kMaxRuleCards] = {};
  CardByte doubleCards[kMaxRuleCards] = {};
  CardByte singleCards[kMaxRuleCards] = {};
};

// One candidate play.
struct tagOutCardResult {
  signed char cardCount = 0;
  CardByte resultCards[kMaxRuleCards] = {};
};

class DDZCardRule {
 public:
  DDZCardRule() = default;
  virtual ~DDZCardRule() = default;

  static const CardByte m_cbCardData[kCardSeqCount];
  static const CardSeq m_cbCardDataOld[kCardSeqCount];

  static CardLogicValue getCardLogicValue(CardByte card);
  static bool isValidCard(CardByte card);
  // Seq <-> byte; an invalid card maps to 0.
  static CardByte convertOldToNewData(CardSeq seq);
  static CardSeq convertNewToOldData(CardByte card);
  void convertOldToNew(CardByte* cards, int count) const;
  void convertNewToOld(CardByte* cards, int count) const;

  // Highest value first, equal values by byte highest first; mode 1 then
  // regroups fours, trios, pairs and singles.
  void sortCardList(CardByte* cards, int count, int mode) const;
  void analysebCardData(const CardByte* cards, int count, tagAnalyseResult& out) const;
  // The type of an array sorted highest first.
  int getCardType(const CardByte* cards, int count) const;
  // Takes every card of remove out of hand, or changes nothing.
  bool removeCard(const CardByte* remove, int removeCount, CardByte* hand, int handCount) const;
  // Same count and the same faces, whatever the suits.
  bool compareCardValue(const CardByte* first, const CardByte* second, int count1, int count2) const;
  bool isHaveBombCard(const CardByte* cards, int count, const tagAnalyseResult& hand, bool handHasNuke) const;

  // The lowest bomb that beats the turn, else the nuke.
  bool searchBomb(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                  tagOutCardResult& out) const;
  // The lowest non-bomb play of the turn's type that beats it; the lowest
  // group when leading (empty turn).
  bool searchNoBomb(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                    tagOutCardResult& out) const;
  // Every candidate into out (kMaxOutCardResults entries); their number,
  // -1 when more than kMaxOutCardResults - 1 are found.
  int searchOutCard(const CardByte* hand, int count, const CardByte* turn, int turnCount,
                    tagOutCardResult* out) const;
};
