/*
 * Converts one card between its codes: seq, face number, suit, level, byte and logic value. The
 * seq is the hub: levels come from it through the face number, and bytes convert to and from it
 * directly. Each conversion tests its input first and gives 0 for a code outside its range, so 0
 * can travel on as no card.
 */
#include "rules/CardCodes.h"

// The order is the seq order, 13 faces per suit block and then the jokers, since lookups use seq -
// 1. The names must stay distinct, as Card::fromString maps them back to seqs.
const char* const g_cardNames[kCardSeqCount] = {
    "A*", "2*", "3*", "4*", "5*", "6*", "7*", "8*", "9*", "|*", "J*", "Q*", "K*",
    "A#", "2#", "3#", "4#", "5#", "6#", "7#", "8#", "9#", "|#", "J#", "Q#", "K#",
    "A$", "2$", "3$", "4$", "5$", "6$", "7$", "8$", "9$", "|$", "J$", "Q$", "K$",
    "A^", "2^", "3^", "4^", "5^", "6^", "7^", "8^", "9^", "|^", "J^", "Q^", "K^",
    "z",  "Z",
};

namespace {
constexpr int kFacesPerSuit = 13;
}

CardLevel numberToLevel(int number) {
  if (number == 1) return kLevelAce;
  if (number == 2) return kLevelTwo;
  if (number >= 3 && number <= 13) return static_cast<CardLevel>(number - 2);
  if (number == 14 || number == 15) return static_cast<CardLevel>(number);
  return 0;
}

CardNumber levelToNumber(int level) {
  if (level >= 1 && level <= 11) return static_cast<CardNumber>(level + 2);
  if (level == kLevelAce) return 1;
  if (level == kLevelTwo) return 2;
  if (level == kLevelSmallJoker || level == kLevelBigJoker) return static_cast<CardNumber>(level);
  return 0;
}

bool isValidCardSeq(int seq) { return seq >= 1 && seq <= kCardSeqCount; }

CardNumber seqToNumber(int seq) {
  if (!isValidCardSeq(seq)) return 0;
  // 53 and 54 become 14 and 15, the joker numbers.
  if (seq > 52) return static_cast<CardNumber>(seq - 39);
  // A king is a multiple of 13, so its remainder 0 is turned back into 13: seq 26 is the king of
  // the second block.
  int n = seq % kFacesPerSuit;
  return static_cast<CardNumber>(n == 0 ? kFacesPerSuit : n);
}

signed char seqToSuit(int seq) {
  if (!isValidCardSeq(seq) || seq > 52) return 0;
  return static_cast<signed char>(seq / kFacesPerSuit + (seq % kFacesPerSuit != 0 ? 1 : 0));
}

CardLevel seqToLevel(int seq) { return numberToLevel(seqToNumber(seq)); }

bool isValidCardByte(int byte) {
  // The jokers have high nibble 4 and would fail the range test below.
  if (byte == kSmallJokerByte || byte == kBigJokerByte) return true;
  int hi = byte >> 4, lo = byte & 15;
  return byte >= 0 && hi <= 3 && lo >= 1 && lo <= 13;
}

CardByte seqToByte(int seq) {
  if (!isValidCardSeq(seq)) return 0;
  if (seq == kSmallJokerSeq) return kSmallJokerByte;
  if (seq == kBigJokerSeq) return kBigJokerByte;
  // Counting from 0 keeps a king in its own block: seq 26 gives block 1, face 13, byte 0x1D.
  int block = (seq - 1) / kFacesPerSuit;
  int face = (seq - 1) % kFacesPerSuit + 1;
  return static_cast<CardByte>(block << 4 | face);
}

CardSeq byteToSeq(int byte) {
  if (!isValidCardByte(byte)) return 0;
  if (byte == kSmallJokerByte) return kSmallJokerSeq;
  if (byte == kBigJokerByte) return kBigJokerSeq;
  return static_cast<CardSeq>((byte >> 4) * kFacesPerSuit + (byte & 15));
}

CardLogicValue byteToLogicValue(int byte) {
  if (!isValidCardByte(byte)) return 0;
  int lo = byte & 15;
  // Only jokers have high nibble 4 here; their low nibbles 14 and 15 become 16 and 17.
  if ((byte >> 4) == 4) return static_cast<CardLogicValue>(lo + 2);
  if (lo == 1 || lo == 2) return static_cast<CardLogicValue>(lo + 13);
  return static_cast<CardLogicValue>(lo);
}

const char* cardSeqName(int seq) { return isValidCardSeq(seq) ? g_cardNames[seq - 1] : ""; }
