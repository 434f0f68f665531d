#pragma once
// Card codes shared by the three-player rules, the four-player rules, the
// table views, the sounds and the animations, with their conversions.


// 1..54, 0 = none. 1..52 = suit block 0..3 times 13 plus the face number
// (1 A, 2..10, 11 J, 12 Q, 13 K); 53 small joker; 54 big joker.
using CardSeq = signed char;
// 1 A, 2..10, 11 J, 12 Q, 13 K, 14 small joker, 15 big joker.
using CardNumber = signed char;
// Rank order: 3..K = 1..11, A = 12, 2 = 13, small joker 14, big joker 15.
using CardLevel = signed char;
// Rank value of the byte-card rules: faces 3..13, A 14, 2 15, jokers 16, 17.
using CardLogicValue = signed char;
// High nibble = suit block 0..3, low nibble = face number 1..13;
// small joker 0x4E, big joker 0x4F.
using CardByte = signed char;

constexpr int kCardSeqCount = 54;
constexpr CardSeq kSmallJokerSeq = 53;
constexpr CardSeq kBigJokerSeq = 54;
constexpr CardLevel kLevelAce = 12;
constexpr CardLevel kLevelTwo = 13;
constexpr CardLevel kLevelSmallJoker = 14;
constexpr CardLevel kLevelBigJoker = 15;
// The highest level a chain may reach (A).
constexpr CardLevel kChainTopLevel = kLevelAce;
constexpr CardByte kSmallJokerByte = 0x4E;
constexpr CardByte kBigJokerByte = 0x4F;
// Entries of the per-level count arrays (index = CardLevel 0..15).
constexpr int kLevelSlots = 16;

// Level <-> face number; anything outside the tables gives 0.
CardLevel numberToLevel(int number);
CardNumber levelToNumber(int level);

bool isValidCardSeq(int seq);
// Face number 1..15 and suit 1..4 (0 for the jokers) of a seq; 0 when invalid.
CardNumber seqToNumber(int seq);
signed char seqToSuit(int seq);
CardLevel seqToLevel(int seq);

// Seq <-> byte; an invalid seq or byte maps to 0 (no card).
bool isValidCardByte(int byte);
CardByte seqToByte(int seq);
CardSeq byteToSeq(int byte);
// 0 for an invalid byte.
CardLogicValue byteToLogicValue(int byte);

// The 54 card names indexed by seq - 1 ("A*", "|#", "z", "Z"...).
extern const char* const g_cardNames[kCardSeqCount];
// The name of a seq, "" when invalid.
const char* cardSeqName(int seq);
