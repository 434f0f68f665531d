#pragma once
#include <string>
#include <vector>

#include "rules/Card.h"

// Play types of the three-player rules: ordered codes compared by value.
namespace DdzCardType {
enum Value : int {
  None = -1,
  Solo = 0x1,
  SoloChain = 0x2,
  Pair = 0x4,
  PairChain = 0x8,
  Trio = 0x10,
  TrioChain = 0x20,
  TrioWithSolo = 0x40,
  TrioWithPair = 0x80,
  TrioWithSoloChain = 0x100,
  TrioWithPairChain = 0x200,
  FourWith2Solo = 0x1000,
  FourWith2Pair = 0x2000,
  BombMix = 0x3000,  // four of a level made with 1 to 3 wild cards
  Bomb = 0x4000,
  Nuke = 0x8000,
};
// Types above this one are bombs: they beat every play of a lower type.
constexpr int kLowestBombType = 0x2FFF;
}  // namespace DdzCardType

// Per-level counts of a set of cards, indexed by CardLevel 0..15.
using LevelCounts = signed char[kLevelSlots];

// Clears counts, counts the cards per level and returns the number of
// distinct levels present. Cards with a level outside 0..15 are ignored.
int calcCardCnt(const std::vector<Card>& cards, LevelCounts counts);

// A hand, a selection or a play with its play type.
class DdzCard {
 public:
  std::vector<Card> cards;
  int type = DdzCardType::None;
  int length = 0;  // groups of a chain type, 0 otherwise
  int level = 0;   // top level of the play, 0 for the nuke and for no type

  void setTypeLenLevel(int t, int len, int lvl);
  // With unique set a card whose seq is already present is refused.
  bool addCard(const Card& card, bool unique = true);
  // Adds uniquely in order and stops at the first refusal.
  bool addCards(const std::vector<Card>& more);
  int haveThisCard(const Card& card) const;
  bool isSubSet(const DdzCard& other) const;
  // Moves the last card into the removed card's place.
  void delCard(const Card& card);
  void delCards(const std::vector<Card>& gone);
  int nukeCnt() const;
  int bombCnt() const;
  void sortByLevelDesc();
  void sortByLevelAsc();
  std::string toString() const;
  bool fromString(const std::string& text);

  // Appends to dst the first n (1..4) cards of src of the level (1..15)
  // that dst does not hold yet; true when n were appended.
  static bool getCardByLevel(const DdzCard& src, int n, int level, DdzCard& dst);
  static int getRascalCnt(const DdzCard& play, int wildLevel);
  static bool mixRascalCard(const DdzCard& play, int wildLevel);
  // Gives the wild cards, in card order, the listed levels (each 1..13).
  static bool replaceCard(DdzCard& play, int wildLevel, const std::vector<int>& levels);
  // The same from n levels in place.
  static bool replaceCard(DdzCard& play, int wildLevel, const int* levels, size_t n);
  static void getRascalReplaced(const DdzCard& play, std::vector<int>& out);
  // The play as the cards its wild cards stand for.
  static void getRascalCards(const DdzCard& play, DdzCard& out);
  static bool isBigger(const DdzCard& a, const DdzCard& b);

  // Classifies natural cards by the classic check tables; returns the type.
  static int calcCardType(DdzCard& play);
  // Classifies a play whose wild cards carry their replace levels; a bomb
  // made with wild cards is a BombMix. Wild level 0: no wild cards.
  static int calcCardTypeRascal(DdzCard& play, int wildLevel);
  // Every reading of a selection holding wild and natural cards.
  static bool listRascalCardType(const DdzCard& play, int wildLevel, std::vector<DdzCard>& out);
  // The readings (or the plain selection) that beat the last play.
  static bool ComplexOper(DdzCard& last, DdzCard& selection, int wildLevel,
                          std::vector<DdzCard>& out);
  static void splitString(const std::string& text, std::vector<std::string>& out, char separator,
                          size_t start = 0);
};
