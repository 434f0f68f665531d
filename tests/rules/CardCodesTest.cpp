/*
 * Checks the conversions between the ways a card is coded, and the Card object filled from them.
 * Tables of rows pin values at the borders between suits and at the jokers, and loops over all 54
 * seqs check that a conversion and its reverse agree. Input outside the range has to give 0, an
 * empty name or false.
 */
#include <gtest/gtest.h>

#include "rules/Card.h"
#include "rules/CardCodes.h"
#include "rules/PlayClass.h"

// Levels order cards by strength: 3 to K are the number minus 2, ace and 2 follow as 12 and 13,
// and the jokers keep 14 and 15.
TEST(CardCodes, LevelAndNumberConvertBothWaysAndRefuseOutsideTheTable) {
  struct Row {
    int number, level;
  } rows[] = {{1, 12}, {2, 13}, {3, 1}, {10, 8}, {13, 11}, {14, 14}, {15, 15}};
  for (auto r : rows) {
    EXPECT_EQ(numberToLevel(r.number), r.level) << r.number;
    EXPECT_EQ(levelToNumber(r.level), r.number) << r.level;
  }
  for (int bad : {0, -1, 16, 200}) {
    EXPECT_EQ(numberToLevel(bad), 0) << bad;
    EXPECT_EQ(levelToNumber(bad), 0) << bad;
  }
}

// The high half of the byte counts suits from 0 and the low half is the number: seq 14 is the
// second suit's ace, 0x11.
TEST(CardCodes, SeqByteAndLogicValueTable) {
  struct Row {
    int seq, byte, logic;
  } rows[] = {{1, 0x01, 14}, {2, 0x02, 15}, {3, 0x03, 3},  {13, 0x0D, 13}, {14, 0x11, 14},
              {26, 0x1D, 13}, {27, 0x21, 14}, {52, 0x3D, 13}, {53, 0x4E, 16}, {54, 0x4F, 17}};
  for (auto r : rows) {
    EXPECT_EQ(seqToByte(r.seq), r.byte) << r.seq;
    EXPECT_EQ(byteToSeq(r.byte), r.seq) << r.seq;
    EXPECT_EQ(byteToLogicValue(r.byte), r.logic) << r.seq;
  }
  for (int s = 1; s <= 54; ++s) EXPECT_EQ(byteToSeq(seqToByte(s)), s);
}

TEST(CardCodes, OutOfRangeSeqsAndBytesMapToNoCard) {
  for (int seq : {0, -1, 55, 127, -128}) {
    EXPECT_EQ(seqToByte(seq), 0) << seq;
    EXPECT_EQ(seqToNumber(seq), 0) << seq;
    EXPECT_STREQ(cardSeqName(seq), "") << seq;
  }
  // Several of these have a plausible suit half but a number half that suit lacks, such as 0x0E
  // and 0x4D.
  for (int byte : {0x00, 0x0E, 0x10, 0x40, 0x4D, 0x50, 0x7F, -1}) {
    EXPECT_EQ(byteToSeq(byte), 0) << byte;
    EXPECT_EQ(byteToLogicValue(byte), 0) << byte;
  }
}

// Suits hold 13 seqs each: for 40, (40 - 1) / 13 + 1 gives suit 4 and number 1. Jokers have suit
// 0.
TEST(Card, FromSeqFillsEveryFieldAndRefusesInvalidSeqs) {
  struct Row {
    int seq, suit, number, level;
    const char* name;
  } rows[] = {{1, 1, 1, 12, "A*"},   {10, 1, 10, 8, "|*"},  {13, 1, 13, 11, "K*"},
              {14, 2, 1, 12, "A#"},  {39, 3, 13, 11, "K$"}, {40, 4, 1, 12, "A^"},
              {52, 4, 13, 11, "K^"}, {53, 0, 14, 14, "z"},  {54, 0, 15, 15, "Z"}};
  for (auto r : rows) {
    Card c;
    ASSERT_TRUE(c.fromSeq(r.seq));
    EXPECT_EQ(c.suit, r.suit) << r.seq;
    EXPECT_EQ(c.number, r.number) << r.seq;
    EXPECT_EQ(c.level, r.level) << r.seq;
    EXPECT_EQ(c.name(), r.name) << r.seq;
  }
  Card c;
  // A valid card is loaded first to show that a refused seq leaves it unchanged.
  c.fromSeq(5);
  for (int bad : {0, 55, -3}) {
    EXPECT_FALSE(c.fromSeq(bad));
    EXPECT_EQ(c.seq, 5);
    EXPECT_EQ(c.name(), "5*");
  }
}

TEST(Card, NamesReadBackAndWildCardsShowWhatTheyStandFor) {
  for (int s = 1; s <= 54; ++s) {
    Card a, b;
    a.fromSeq(s);
    ASSERT_TRUE(b.fromString(a.toString()));
    EXPECT_EQ(b.seq, s);
  }
  Card wild;
  wild.fromSeq(7);
  wild.isRascal = true;
  // The replacement level sets the face after the arrow, and the suit stays that of the real card.
  wild.replaceLevel = 3;  // a five
  EXPECT_EQ(wild.toString(), "7*->5*");
  EXPECT_EQ(Card().toString(), "");
  Card c;
  EXPECT_FALSE(c.fromString("X*"));
  EXPECT_FALSE(c.fromString(""));
  EXPECT_EQ(c.seq, 0);
}

TEST(CardCodes, InlineLevelOfEverySeq) {
  for (int seq = -2; seq <= kCardSeqCount + 2; ++seq) EXPECT_EQ(plainLevelOf(seq), seqToLevel(seq)) << seq;
}
