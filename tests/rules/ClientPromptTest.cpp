/*
 * Runs the hint searches on hands written as faces and compares the candidates, mainly as text, so
 * both content and order count. WithCheckTables fills the classification tables before each
 * ClientPromptTest case and empties them afterwards; the ClientPromptWithoutTables cases clear
 * them and check that the searches still end. promptFollowCard classifies the last play in place
 * and replaces the caller's list, while the follow functions take the level to beat and append.
 */
#include <gtest/gtest.h>

#include <random>

#include "rules/ClientPrompt.h"
#include "tests/rules/CardFixtures.h"
#include "tests/rules/CheckTables.h"

using fixtures::faces;
using fixtures::hand;
using fixtures::listed;
using T = DdzCardType::Value;

namespace {
// Wild arguments are levels, not faces: 3 is level 1 and K is level 11, so the sevens are level 5.
constexpr int kSevens = 5;
constexpr int kKings = 11;

// The last play gets a named copy because promptFollowCard writes its class into it. A wild of 0
// means no wild cards.
std::string follow(const char* last, const char* cards, int wild) {
  DdzCard l = hand(last);
  std::vector<DdzCard> list;
  ClientPrompt::promptFollowCard(l, hand(cards), list, wild);
  return listed(list);
}
}  // namespace

using ClientPromptTest = WithCheckTables;

TEST_F(ClientPromptTest, LeadingOffersOneCardOfTheLowestLevel) {
  DdzCard h = hand("3 3 5 K");
  // Two stale entries show that the list is emptied before the single candidate goes in.
  std::vector<DdzCard> list{DdzCard(), DdzCard()};
  ClientPrompt::promptGiveCard(h, list, 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(faces(list[0]), "3");
  EXPECT_EQ(list[0].type, T::None);
  EXPECT_EQ(faces(h), "K 5 3 3");
  DdzCard empty;
  ClientPrompt::promptGiveCard(empty, list, 0);
  EXPECT_TRUE(list.empty());
}

TEST_F(ClientPromptTest, FollowOrderForEveryPlayType) {
  struct Row {
    int wild;
    const char* last;
    const char* hand;
    // Plays in the order they must be offered, with 7>9 for a wild 7 played as a 9. Against 3 3,
    // the hand 4 4 9 7 7 gives the natural pair 4 4, then 9 7>9 and 4 7>4 with one wild card each,
    // then the sevens as themselves, and the soft bomb 4 4 7>4 7>4 last.
    const char* expected;
  } rows[] = {
      {0, "Z", "4 5 z", ""},
      {0, "2", "4 5 z Z", "z | Z | z Z"},
      {kSevens, "9", "10 7 7 J J", "10 | J | J J 7>J 7>J"},
      {0, "3 4 5 6 7", "4 5 6 7 8 9 9 9 9", "4 5 6 7 8 | 5 6 7 8 9 | 9 9 9 9"},
      {0, "3 4 5 6 7", "3 4 5 6 7 8", "4 5 6 7 8"},
      {0, "5 5", "6 6 7 7 7 8 8 8 8 z Z", "6 6 | 7 7 | 8 8 8 8 | z Z"},
      {kSevens, "3 3", "4 4 9 7 7", "4 4 | 9 7>9 | 4 7>4 | 7>7 7>7 | 4 4 7>4 7>4"},
      {kSevens, "3 3 4 4 5 5", "4 4 5 5 6 6 8 8 9 7", "4 4 5 5 6 6 | 4 4 5 5 6 6"},
      {kSevens, "3 3 3", "4 4 4 6 6 9 7", "4 4 4 | 6 6 7>6 | 4 4 7>4 | 4 4 4 7>4"},
      {kSevens, "3 3 3 4 4 4", "5 5 5 6 6 6 8 8 9 7",
       "5 5 5 6 6 6 | 5 5 5 6 6 6 | 5 5 5 7>5 | 6 6 6 7>6"},
      {kSevens, "3 3 3 4", "4 4 4 6 9 9 7",
       "4 4 4 6 | 4 4 4 7 | 6 9 9 7>9 | 4 4 7>4 6 | 4 4 4 7>4"},
      {kSevens, "3 3 3 4 4", "4 4 4 6 6 9 9 7",
       "4 4 4 6 6 | 4 4 4 6 7>6 | 4 4 4 9 7>9 | 6 6 7>6 9 9 | 6 6 9 9 7>9 | 4 4 7>4 6 6 | 4 4 4 7>4"},
      {kSevens, "3 3 3 4 4 4 9 10", "5 5 5 6 6 6 8 8 8 J Q 7",
       "5 5 5 6 6 6 J Q | 5 5 5 6 6 6 8 8 | 5 5 5 7>5 | 6 6 6 7>6 | 8 8 8 7>8"},
      {kSevens, "3 3 3 4 4 4 9 9 10 10", "5 5 5 6 6 6 8 8 J J Q 7",
       "5 5 5 6 6 6 8 8 J J | 5 5 5 6 6 6 8 8 J J | 5 5 5 7>5 | 6 6 6 7>6"},
      {kSevens, "3 3 3 3 4 5", "6 6 6 6 8 9 J J J 7",
       "6 6 6 6 8 9 | 6 6 6 6 7 J | 6 6 J J J 7>J | J J J 7>J | 6 6 6 6"},
      {kSevens, "3 3 3 3 4 4 5 5", "6 6 6 6 8 8 9 9 J J J 7",
       "6 6 6 6 8 8 9 9 | 6 6 6 6 8 8 9 9 | 6 6 8 8 J J J 7>J | J J J 7>J | 6 6 6 6"},
      // A trio with a single made of the 7 as itself; bombs of every kind follow.
      {kSevens, "8 8 8 7", "9 9 9 6 6 6 6 7 7 7 z Z",
       "9 9 9 z | 7 9 9 9 | 9 9 7>9 z | 9 7>9 7>9 z | 9 9 9 7>9 | 9 9 7>9 7>9 | 9 7>9 7>9 7>9 | 6 6 6 6 | z Z"},
      {0, "9 9 9 9", "4 4 4 4 J J J J z Z", "J J J J | z Z"},
      // Four wild kings beat no bomb here, and the hint never offers them.
      {kKings, "5 5 5 5", "K K K K 3", ""},
      {0, "z Z", "3 3 3 3 2 2 2 2", ""},
      {0, "3 4", "5 5 5 5", ""},
  };
  for (const Row& r : rows) EXPECT_EQ(follow(r.last, r.hand, r.wild), r.expected) << r.last << " / " << r.hand;
}

TEST_F(ClientPromptTest, FollowSearchesAppendToTheCallersList) {
  // Only the two entry points clear the list; every search below them appends.
  const DdzCard h = hand("3 3 3 4 4 4 5 5 6 6 8 8 8 8 9 10 J 7 7 7 z Z");
  // Level 99 lies outside the real levels 1 to 15, so no search produces it; finding it at the
  // front proves that earlier entries were kept.
  DdzCard mark;
  mark.setTypeLenLevel(T::Solo, 0, 99);
  using Group = void (*)(const DdzCard&, int, int, CandidateList&);
  using Chain = void (*)(const DdzCard&, int, int, int, CandidateList&);
  for (int wild : {0, kSevens}) {
    for (Group f : {followSolo, followPair, followTrio, followTrioWithSolo, followTrioWithPair,
                    followFourWith2Solo, followFourWith2Pair, followBombMix, followBomb}) {
      CandidateList list{mark};
      // Level 0 is below the lowest card, so nothing is dropped as too low, and the size check
      // makes sure the search really added something.
      f(h, 0, wild, list);
      ASSERT_GT(list.size(), 1u) << wild;
      EXPECT_EQ(list.front().level, 99) << wild;
    }
    for (int length : {2, 3, 5}) {
      for (Chain f : {followSoloChain, followPairChain, followTrioChain, followTrioWithSoloChain,
                      followTrioWithPairChain}) {
        CandidateList list{mark};
        f(h, 0, length, wild, list);
        ASSERT_GT(list.size(), 1u) << wild << " " << length;
        EXPECT_EQ(list.front().level, 99) << wild << " " << length;
      }
    }
  }
  CandidateList direct{mark};
  // To beat level 1 the five-card chain must start at 4 or higher, and in 3 to 8 only 4 5 6 7 8
  // does.
  followSoloChain(hand("3 4 5 6 7 8"), 1, 5, 0, direct);
  ASSERT_EQ(direct.size(), 2u);
  EXPECT_EQ(fixtures::sorted(direct[1]), "4 5 6 7 8");
}

TEST_F(ClientPromptTest, AfterASoftBombOnlyHigherSoftBombsAndEveryBomb) {
  DdzCard last = hand("9 9 9 7");
  // The 7 reads as level 7, a 9, so the last play is a soft bomb of nines. The eights at level 6
  // fall short, the jacks at level 9 beat it with one, two or three wild cards, and the hard 3 3 3
  // 3 beats it despite its low level.
  DdzCard::replaceCard(last, kSevens, {7});
  std::vector<DdzCard> list;
  ClientPrompt::promptFollowCard(last, hand("8 8 8 J J J 3 3 3 3 7 7 7 7"), list, kSevens);
  EXPECT_EQ(last.type, T::BombMix);
  EXPECT_EQ(listed(list), "J J J 7>J | J J 7>J 7>J | J 7>J 7>J 7>J | 3 3 3 3");
  // Four wild cards count as a hard bomb only below their own level.
  DdzCard low = hand("4 4 4 7");
  // Here the 7 reads as a 4, level 2, which four sevens at level 5 exceed; against the nines the
  // same four cards were not offered.
  DdzCard::replaceCard(low, kSevens, {2});
  ClientPrompt::promptFollowCard(low, hand("7 7 7 7"), list, kSevens);
  EXPECT_EQ(listed(list), "7>7 7>7 7>7 7>7");
  EXPECT_EQ(list[0].type, T::Bomb);
}

TEST_F(ClientPromptTest, TrustedCandidatesAlwaysBeatTheLastPlay) {
  // Wild 7s: the trio chain 666 777 888 could only take K K K as its wings.
  DdzCard last = hand("3 3 3 4 4 4 5 5 5 9 10 J");
  std::vector<DdzCard> list;
  ClientPrompt::promptFollowCard(last, hand("6 6 6 7 7 7 8 8 8 K K K"), list, kSevens);
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(fixtures::sorted(list[0]), "6 6 6 7>6");
  for (const DdzCard& c : list) EXPECT_TRUE(DdzCard::isBigger(c, last)) << fixtures::sorted(c);
}

TEST_F(ClientPromptTest, TrioChainWingsThatFallShortDoNotEndTheSearch) {
  // 555 666 has only the 8 for its wings; 666 777 takes the 8 and a 5.
  EXPECT_EQ(follow("3 3 3 4 4 4 9 10", "5 5 5 6 6 6 7 7 7 7 8", 0), "5 6 6 6 7 7 7 8 | 7 7 7 7");
  EXPECT_EQ(follow("3 3 3 4 4 4 9 9 10 10", "5 5 5 6 6 6 7 7 7 7 8 8", 0), "5 5 6 6 6 7 7 7 8 8 | 7 7 7 7");
}

TEST_F(ClientPromptTest, PressCountsAlwaysSelectACandidate) {
  struct Row {
    long long presses;
    size_t size;
    // Presses wrap around the list in both directions: 4 of 3 gives 1, and -7 gives 2 because -7 =
    // -3 * 3 + 2. An empty list gives -1. The last row is an odd number next to the smallest long
    // long, so two candidates give 1.
    int index;
  } rows[] = {{0, 3, 0}, {4, 3, 1}, {-1, 3, 2}, {-7, 3, 2}, {5, 0, -1}, {-9223372036854775807LL, 2, 1}};
  for (auto r : rows) EXPECT_EQ(ClientPrompt::candidateIndex(r.presses, r.size), r.index) << r.presses;
}

TEST(ClientPromptWithoutTables, NothingIsOfferedAndNothingHangs) {
  ClearCheckFunc();
  DdzCard last = hand("3 3 3 4 4 4 5 6");
  // A class set beforehand must not survive: with no tables to classify the play, promptFollowCard
  // has to leave None here instead of searching on the old class.
  last.setTypeLenLevel(T::TrioWithSoloChain, 2, 2);
  std::vector<DdzCard> list{DdzCard()};
  ClientPrompt::promptFollowCard(last, hand("5 5 5 6 6 6 7 7 7 8 8 8 9 9 z Z 7"), list, kSevens);
  EXPECT_EQ(last.type, T::None);
  EXPECT_TRUE(list.empty());
}

TEST_F(ClientPromptTest, FortyCardHandsGiveCandidatesFromTheHandOnly) {
  std::mt19937 rng(7);
  const char* lasts[] = {"3", "3 4 5 6 7", "3 3", "3 3 4 4 5 5", "3 3 3", "3 3 3 4 4 4", "3 3 3 4",
                         "3 3 3 4 4", "3 3 3 4 4 4 5 6", "3 3 3 4 4 4 5 5 6 6", "3 3 3 3 4 5",
                         "3 3 3 3 4 4 5 5", "3 3 3 3"};
  for (int round = 0; round < 20; ++round) {
    std::vector<int> deck(54);
    for (int i = 0; i < 54; ++i) deck[i] = i + 1;
    std::shuffle(deck.begin(), deck.end(), rng);
    DdzCard h;
    for (int i = 0; i < 40; ++i) {
      Card c;
      c.fromSeq(deck[i]);
      h.addCard(c);
    }
    for (const char* l : lasts) {
      DdzCard last = hand(l);
      std::vector<DdzCard> list;
      // The wild level runs from 1 to 13 over the first thirteen rounds and then starts again, so
      // the jokers are never wild.
      ClientPrompt::promptFollowCard(last, h, list, 1 + round % 13);
      for (const DdzCard& c : list) {
        ASSERT_TRUE(c.isSubSet(h)) << l;
        ASSERT_TRUE(DdzCard::isBigger(c, last)) << l;
      }
    }
  }
}

TEST(ClientPromptWithoutTables, EveryFollowSearchEndsOnAFortyCardHand) {
  ClearCheckFunc();
  DdzCard h;
  // Seqs 1 to 40 are three full suits and one more ace, so the hand holds three of each face, a
  // fourth ace and no joker.
  for (int seq = 1; seq <= 40; ++seq) {
    Card c;
    c.fromSeq(seq);
    h.addCard(c);
  }
  using Group = void (*)(const DdzCard&, int, int, CandidateList&);
  using Chain = void (*)(const DdzCard&, int, int, int, CandidateList&);
  for (int wild : {0, kSevens}) {
    for (Group f : {followSolo, followPair, followTrio, followTrioWithSolo, followTrioWithPair,
                    followFourWith2Solo, followFourWith2Pair, followBombMix, followBomb}) {
      CandidateList list;
      f(h, 0, wild, list);
      EXPECT_LT(list.size(), 500u);
    }
    for (Chain f : {followSoloChain, followPairChain, followTrioChain, followTrioWithSoloChain,
                    followTrioWithPairChain}) {
      CandidateList list;
      f(h, 0, 2, wild, list);
      EXPECT_LT(list.size(), 500u);
    }
  }
}
