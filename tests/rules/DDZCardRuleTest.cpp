/*
 * Exercises DDZCardRule, which works on raw card bytes with separate counts, for classification,
 * sorting, removal, bomb search and candidate lists. Helpers turn face text into bytes and results
 * back into text, so expected values leave suits out while the order of candidates still counts.
 * The last two cases replace hand-written rows with seeded random cards and check the results with
 * standard library algorithms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "rules/DDZCardRule.h"
#include "tests/rules/CardFixtures.h"

using R = RuleCardType::Value;

namespace {
struct Bytes {
  CardByte c[kMaxRuleCards] = {};
  int n = 0;
};

// Repeated faces get different suits from seqs and so different bytes. The caller keeps the text
// within kMaxRuleCards cards, the size of the array.
Bytes bytes(const char* faces) {
  Bytes b;
  for (int s : fixtures::seqs(faces)) b.c[b.n++] = seqToByte(s);
  return b;
}

// Sorts a copy by value, so the order inside a result does not matter. The low four bits of a byte
// give the face: 0x4F & 15 = 15, which is Z.
std::string faceText(const CardByte* c, int n) {
  static const char* names[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "z", "Z"};
  std::vector<CardByte> v(c, c + n);
  std::sort(v.begin(), v.end(), [](CardByte a, CardByte b) {
    return byteToLogicValue(a) < byteToLogicValue(b);
  });
  std::string s;
  for (CardByte x : v) {
    if (!s.empty()) s += ' ';
    s += names[x & 15];
  }
  return s;
}

std::string candidates(const char* hand, const char* turn) {
  DDZCardRule rule;
  Bytes h = bytes(hand), t = bytes(turn);
  // searchOutCard is given no length for its output, so the vector has room for the full
  // kMaxOutCardResults.
  std::vector<tagOutCardResult> out(kMaxOutCardResults);
  int n = rule.searchOutCard(h.c, h.n, t.c, t.n, out.data());
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += " | ";
    s += faceText(out[i].resultCards, out[i].cardCount);
  }
  return s;
}

int typeOf(const char* faces) {
  DDZCardRule rule;
  Bytes b = bytes(faces);
  // Sorting first makes a row's order irrelevant: z Z and Z z reach getCardType as the same list.
  rule.sortCardList(b.c, b.n, 0);
  return rule.getCardType(b.c, b.n);
}
}  // namespace

TEST(DDZCardRule, CardTypes) {
  struct Row {
    const char* faces;
    // Trio chains with wings share the type of a single trio with its wing: 3 3 3 4 4 4 8 9 is
    // TrioWithSolo like 9 9 9 4. Wings may repeat a chain face, so 3 3 3 3 4 4 4 9 reads as 333
    // 444 with a 3 and a 9. A pair may serve as the two singles beside a four, and a 2 fits in no
    // chain.
    int type;
  } rows[] = {
      {"", R::Invalid},
      {"7", R::Solo},
      {"z Z", R::Nuke},
      {"Z z", R::Nuke},
      {"9 9", R::Pair},
      {"9 10", R::Invalid},
      {"9 9 9", R::Trio},
      {"10 J Q K A", R::SoloChain},
      {"J Q K A 2", R::Invalid},
      {"3 4 5 6 8", R::Invalid},
      {"3 3 4 4 5 5", R::PairChain},
      {"Q Q K K A A 2 2", R::Invalid},
      {"3 3 4 4 5 5 7", R::Invalid},
      {"9 9 9 9", R::Bomb},
      {"3 3 3 3 5 6", R::FourWith2Solo},
      {"3 3 3 3 5 5", R::FourWith2Solo},
      {"3 3 3 3 5 5 6 6", R::FourWith2Pair},
      {"3 3 3 3 5 5 5 5", R::Invalid},
      {"3 3 3 3 4 4 4 9", R::TrioWithSolo},
      {"A A A A 2 2 2 9", R::Invalid},
      {"9 9 9 4", R::TrioWithSolo},
      {"9 9 9 4 4", R::TrioWithPair},
      {"9 9 9 4 5", R::Invalid},
      {"3 3 3 4 4 4", R::TrioChain},
      {"3 3 3 4 4 4 5 5 5 6 6 6", R::TrioChain},
      {"K K K A A A 2 2 2", R::Invalid},
      {"3 3 3 4 4 4 8 9", R::TrioWithSolo},
      {"3 3 3 4 4 4 8 8 9 9", R::TrioWithPair},
      {"3 3 3 5 5 5 8 9", R::Invalid},
      {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 9", R::TrioWithSolo},
      {"3 3 3 4 4 4 5 5 5 K K K", R::TrioWithSolo},
      {"3 3 3 5 5 5 6 6 6 7 7 7 8 8 8 9", R::Invalid},
      {"2 2 2 K K K Q Q Q J J J 10 10 10 9", R::Invalid},
      {"6 6 6 7 7 7 8 8 8 9", R::Invalid},
      {"6 6 6 7 7 7 9 9 9 3 4 5", R::Invalid},
  };
  for (const Row& r : rows) EXPECT_EQ(typeOf(r.faces), r.type) << r.faces;
}

TEST(DDZCardRule, SortGroupAndConvert) {
  DDZCardRule rule;
  Bytes b = bytes("3 2 z 9 9 A 9 3");
  rule.sortCardList(b.c, b.n, 0);
  EXPECT_EQ(b.c[0], kSmallJokerByte);
  EXPECT_EQ(byteToLogicValue(b.c[b.n - 1]), 3);
  // Mode 1 orders by group size before value. The first single is the small joker, whose value is
  // 16.
  rule.sortCardList(b.c, b.n, 1);
  EXPECT_EQ(byteToLogicValue(b.c[0]), 9);   // the trio first
  EXPECT_EQ(byteToLogicValue(b.c[3]), 3);   // then the pair
  EXPECT_EQ(byteToLogicValue(b.c[5]), 16);  // then the singles, highest first

  tagAnalyseResult a;
  Bytes four = bytes("8 8 8 8 5 5 4");
  rule.sortCardList(four.c, four.n, 0);
  // Each group is counted once at its full size: the four eights add nothing to the pair count.
  rule.analysebCardData(four.c, four.n, a);
  EXPECT_EQ(a.fourCount, 1);
  EXPECT_EQ(a.doubleCount, 1);
  EXPECT_EQ(a.singleCount, 1);

  // Seqs 1 and 54 are the ends of the valid range; 0, 55 and -3 lie outside it and become 0 in
  // place.
  CardByte cards[] = {1, 54, 0, 55, -3};
  rule.convertOldToNew(cards, 5);
  EXPECT_EQ(cards[0], 0x01);
  EXPECT_EQ(cards[1], 0x4F);
  EXPECT_EQ(cards[2], 0);
  EXPECT_EQ(cards[3], 0);
  EXPECT_EQ(cards[4], 0);
  rule.convertNewToOld(cards, 2);
  EXPECT_EQ(cards[0], 1);
  EXPECT_EQ(cards[1], 54);
}

TEST(DDZCardRule, RemoveAndCompare) {
  DDZCardRule rule;
  Bytes h = bytes("3 4 5 6");
  Bytes gone = bytes("4 6");
  Bytes absent = bytes("4 4");
  // Removal is all or nothing: the hand has one 4, so asking for two fails and leaves that 4 where
  // it was.
  EXPECT_FALSE(rule.removeCard(absent.c, absent.n, h.c, h.n));
  EXPECT_EQ(faceText(h.c, h.n), "3 4 5 6");
  ASSERT_TRUE(rule.removeCard(gone.c, gone.n, h.c, h.n));
  // The remaining cards move to the front while h.n still says 4, so the caller works out the new
  // count, here 4 - 2 = 2.
  EXPECT_EQ(faceText(h.c, 2), "3 5");
  CardByte big[41] = {};
  EXPECT_FALSE(rule.removeCard(big, 1, big, 41));

  Bytes a = bytes("3 4 4"), b = bytes("4 3 4 4");
  EXPECT_TRUE(rule.compareCardValue(a.c, b.c + 1, 3, 3));  // other suits, same faces
  EXPECT_FALSE(rule.compareCardValue(a.c, b.c, 3, 4));
}

TEST(DDZCardRule, SingleSearches) {
  DDZCardRule rule;
  tagOutCardResult r;
  Bytes h = bytes("7 7 9 9 9 9"), five = bytes("5");
  // No lone card beats the 5, so the pair of sevens is split and the four nines stay whole.
  ASSERT_TRUE(rule.searchNoBomb(h.c, h.n, five.c, five.n, r));
  EXPECT_EQ(faceText(r.resultCards, r.cardCount), "7");

  Bytes bombs = bytes("5 5 5 5 9 9 9 9 J J J J"), eights = bytes("8 8 8 8");
  // The lowest sufficient bomb is chosen: against the eights the fives are too low and the jacks
  // more than needed. Against a pair the fives are enough, and when no four is high enough the
  // nuke answers.
  ASSERT_TRUE(rule.searchBomb(bombs.c, bombs.n, eights.c, eights.n, r));
  EXPECT_EQ(faceText(r.resultCards, r.cardCount), "9 9 9 9");
  Bytes pair = bytes("3 3");
  ASSERT_TRUE(rule.searchBomb(bombs.c, bombs.n, pair.c, pair.n, r));
  EXPECT_EQ(faceText(r.resultCards, r.cardCount), "5 5 5 5");
  Bytes low = bytes("5 5 5 5 z Z 3");
  ASSERT_TRUE(rule.searchBomb(low.c, low.n, eights.c, eights.n, r));
  EXPECT_EQ(faceText(r.resultCards, r.cardCount), "z Z");
  Bytes nuke = bytes("z Z"), two = bytes("z Z");
  EXPECT_FALSE(rule.searchBomb(two.c, two.n, nuke.c, nuke.n, r));
  EXPECT_FALSE(rule.searchBomb(bombs.c, bombs.n, nuke.c, nuke.n, r));
}

TEST(DDZCardRule, CandidateLists) {
  EXPECT_EQ(candidates("3 3 4 5 5 5", ""), "3 3 | 4 | 5 5 5");
  EXPECT_EQ(candidates("3 4 5 6 7 8 9", "3 4 5 6 7"), "4 5 6 7 8 | 5 6 7 8 9");
  // Trios go from low to high, and each takes loose singles before a card torn from another trio:
  // 5 5 5 gets 6, 9, then a 7, and 7 7 7 gets 6, 9, then a 5.
  EXPECT_EQ(candidates("5 5 5 6 7 7 7 9", "3 3 3 4"),
            "5 5 5 6 | 5 5 5 9 | 5 5 5 7 | 6 7 7 7 | 7 7 7 9 | 5 7 7 7");
  EXPECT_EQ(candidates("5 5 5 6 6 8 8", "3 3 3 4 4"), "5 5 5 6 6 | 5 5 5 8 8");
  // Exact groups first, then larger ones split; a split four goes last.
  EXPECT_EQ(candidates("4 5 5 6 6 6 7 7 7 7", "3 3"), "5 5 | 6 6 | 7 7 7 7 | 7 7");
  EXPECT_EQ(candidates("5 5 5 6 6 6 6 9 9 9", "3 3 3"), "5 5 5 | 9 9 9 | 6 6 6 6 | 6 6 6");
  EXPECT_EQ(candidates("4 4 5 5 6 6 7 7 7", "3 3 4 4 5 5"), "4 4 5 5 6 6 | 5 5 6 6 7 7");
  // Both trio chains need three of the four sixes, so the intact bomb comes before them.
  EXPECT_EQ(candidates("5 5 5 6 6 6 6 7 7 7", "3 3 3 4 4 4"), "6 6 6 6 | 5 5 5 6 6 6 | 6 6 6 7 7 7");
  // Against a four with two only bombs answer; nothing beats the nuke.
  EXPECT_EQ(candidates("5 5 5 5 9 9 9 z", "3 3 3 3 4 6"), "5 5 5 5");
  EXPECT_EQ(candidates("5 5 5 5 z Z", "z Z"), "");
  EXPECT_EQ(candidates("", "3"), "");
}

TEST(DDZCardRule, CandidatesBreakingABombOrTheNukeComeLastInTheirOrder) {
  // The loose 4 comes first and a 6 from the pair next, then the whole bomb and the nuke, then the
  // jokers torn from the nuke, and last an 8 torn from the bomb.
  const char* expected = "4 | 6 | 8 8 8 8 | z Z | z | Z | 8";
  EXPECT_EQ(candidates("4 8 8 8 8 z Z 6 6", "3"), expected);
  // The hand's order does not matter.
  EXPECT_EQ(candidates("8 Z 6 8 4 z 8 6 8", "3"), expected);
}

TEST(DDZCardRule, FortyCardSelectionsGiveBoundedListsOfHandCards) {
  DDZCardRule rule;
  std::mt19937 rng(11);
  const char* turns[] = {"", "3", "3 3", "3 3 3", "3 4 5 6 7", "3 3 4 4 5 5", "3 3 3 4",
                         "3 3 3 4 4", "3 3 3 4 4 4 5 6", "3 3 3 4 4 4 5 5 6 6", "3 3 3 3 4 5", "3 3 3 3"};
  std::vector<tagOutCardResult> out(kMaxOutCardResults);
  for (int round = 0; round < 20; ++round) {
    std::vector<CardByte> deck(DDZCardRule::m_cbCardData, DDZCardRule::m_cbCardData + kCardSeqCount);
    std::shuffle(deck.begin(), deck.end(), rng);
    for (const char* turn : turns) {
      Bytes t = bytes(turn);
      // The count ends the hand inside the full deck, so a search reading past it could return a
      // card that the find below does not see in the hand.
      int n = rule.searchOutCard(deck.data(), kMaxRuleCards, t.c, t.n, out.data());
      ASSERT_GE(n, 0) << turn;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < out[i].cardCount; ++j)
          ASSERT_NE(std::find(deck.begin(), deck.begin() + kMaxRuleCards, out[i].resultCards[j]),
                    deck.begin() + kMaxRuleCards);
    }
  }
  CardByte many[41] = {};
  EXPECT_EQ(rule.searchOutCard(many, 41, many, 0, out.data()), 0);
}

TEST(DDZCardRule, SortOrdersByValueThenByteForAnyBytes) {
  // Decks, repeated bytes and bytes that are no card all sort as the order
  // of (value, byte) says, highest first.
  std::mt19937 rng(11);
  DDZCardRule rule;
  for (int round = 0; round < 2000; ++round) {
    int n = 1 + static_cast<int>(rng() % kMaxRuleCards);
    std::vector<CardByte> cards;
    for (int i = 0; i < n; ++i) {
      // About one byte in ten is arbitrary. Even rounds draw the rest from twenty deck entries
      // instead of 54, which makes repeated bytes frequent.
      int pick = static_cast<int>(rng() % 10);
      cards.push_back(pick == 0 ? static_cast<CardByte>(rng() % 256)
                                : DDZCardRule::m_cbCardData[rng() % (round % 2 ? 54 : 20)]);
    }
    std::vector<CardByte> expected = cards;
    // Equal bytes are interchangeable, so this order has exactly one result and the two lists can
    // be compared directly.
    std::sort(expected.begin(), expected.end(), [](CardByte a, CardByte b) {
      int va = DDZCardRule::getCardLogicValue(a), vb = DDZCardRule::getCardLogicValue(b);
      return va != vb ? va > vb : a > b;
    });
    rule.sortCardList(cards.data(), n, 0);
    ASSERT_EQ(cards, expected) << round;
  }
}
