/*
 * Compares the fast follow search and the compact classification with slower versions that work on
 * whole plays. Each seeded or hand-made deal goes through both paths, and the results are turned
 * into text holding each card field and the class, so a difference in order, suit or wild marking
 * fails too. WithCheckTables supplies the tables both paths need, and one case runs without them.
 */
#include "rules/FollowSearch.h"

#include <gtest/gtest.h>

#include "rules/ClientPrompt.h"
#include "tests/rules/CardFixtures.h"
#include "tests/rules/CheckTables.h"
#include "tests/rules/ClassifyOnPlays.h"
#include "tests/rules/SeededDeals.h"

namespace {

using deals::Rng;

// Every field of every card, and the class of each play.
std::string everything(const DdzCard& d) {
  std::string s;
  for (const Card& c : d.cards)
    s += std::to_string(c.seq) + "/" + std::to_string(c.number) + "/" + std::to_string(c.level) + "/" +
         std::to_string(c.suit) + "/" + c.name() + "/" + std::to_string(c.isRascal) + "/" +
         std::to_string(c.replaceLevel) + " ";
  return s + "= " + std::to_string(d.type) + "," + std::to_string(d.length) + "," + std::to_string(d.level);
}

std::string everything(const CandidateList& list) {
  std::string s;
  for (const DdzCard& d : list) s += everything(d) + "\n";
  return s;
}

// promptFollowCard against the searches on plays, with the last play as
// each leaves it.
void expectSameAsSearches(const DdzCard& last, const DdzCard& hand, int wild, const std::string& what) {
  // Both paths write a class into the last play, hence two copies. The blank entry in fast has to
  // be cleared by promptFollowCard, or it would show up as an extra candidate.
  DdzCard a = last, b = last;
  CandidateList fast{DdzCard()}, plays;
  ClientPrompt::promptFollowCard(a, hand, fast, wild);
  ClientPrompt::followBySearches(b, hand, plays, wild);
  EXPECT_EQ(everything(a), everything(b)) << what;
  EXPECT_EQ(everything(fast), everything(plays)) << what << " hand " << fixtures::sorted(hand) << " last "
                                                 << fixtures::sorted(last);
}

}  // namespace

using FollowSearch = WithCheckTables;

TEST_F(FollowSearch, SameCandidatesAsTheSearchesOnPlays) {
  // Classic and laizi deals with 0 to 4 wild cards, and late hands of trios.
  for (int i = 0; i < 6000; ++i) {
    // A seed per deal lets a failing index be run again alone.
    Rng rng(900000 + i);
    // Kinds 2 and 3 play with a wild level, and the odd kinds use dense hands.
    const int kind = i % 4;
    const int wild = kind >= 2 ? rng.between(1, kLevelTwo) : 0;
    const int w = rng.between(0, 4);
    DdzCard hand = kind % 2 ? deals::denseHand(rng, wild, w) : deals::dealHand(rng, deals::handSize(rng), wild, w);
    expectSameAsSearches(deals::randomPlay(rng, wild), hand, wild, "deal " + std::to_string(i));
    if (HasFailure()) return;
  }
}

TEST_F(FollowSearch, HandsOfOtherCardsGoToTheSearchesOnPlays) {
  // Besides jokers and forty cards, the hands cover a repeated seq, a card already marked wild,
  // and a level that does not fit its face.
  DdzCard repeated = fixtures::hand("3 3 5 5 9 9 9");
  repeated.addCard(repeated.cards[0], false);
  DdzCard marked = fixtures::hand("4 4 6 6 8 8 8");
  marked.cards[2].isRascal = true;
  DdzCard relevelled = fixtures::hand("4 4 6 6 8 8 8");
  relevelled.cards[0].level = 9;
  DdzCard jokers = fixtures::hand("z Z 3 5 5 6 6 6");
  DdzCard forty;
  for (int seq = 1; seq <= 40; ++seq) forty.addCard(deals::card(seq));
  for (const DdzCard* h : {&repeated, &marked, &relevelled, &jokers, &forty})
    for (const char* last : {"3", "3 3", "3 3 3 4", "3 4 5 6 7", "3 3 3 4 4 4 5 6"})
      for (int wild : {0, 5, static_cast<int>(kLevelBigJoker)}) expectSameAsSearches(fixtures::hand(last), *h, wild, last);
}

// The hint pressed again in one turn reuses the hand's compact form; any
// change to the hand or the wild level between presses must be seen.
TEST_F(FollowSearch, AHandChangedBetweenPressesIsReadAgain) {
  const DdzCard base = fixtures::hand("3 3 5 5 6 7 8 9 9 9 J J K K 2");
  DdzCard otherSuit = base;  // the first 5 swapped for a 5 of another suit: same levels
  // cards[2] is seq 5, so + 26 gives 31, the 5 of the third suit, which base does not hold yet.
  otherSuit.cards[2] = deals::card(base.cards[2].seq + 26);
  DdzCard shorter = base;
  shorter.cards.pop_back();
  DdzCard marked = base;
  marked.cards[4].isRascal = true;
  DdzCard reordered = base;
  std::swap(reordered.cards[0], reordered.cards[8]);
  const DdzCard empty;
  // base returns after each variant, so a form kept too long in either direction would give wrong
  // candidates. The doubled entries press twice with no change in between.
  const DdzCard* presses[] = {&base,  &base, &otherSuit, &base,      &shorter, &base,  &marked,
                              &base,  &reordered, &base, &empty, &empty, &base};
  // The wild level goes from 0 to 7 and back, so the same hands are also met right after a change
  // of wild level.
  for (const char* last : {"4", "4 4", "3 4 5 6 7", "4 4 4 3"})
    for (int wild : {0, 7, 0})
      for (const DdzCard* h : presses) {
        expectSameAsSearches(fixtures::hand(last), *h, wild, last);
        if (HasFailure()) return;
      }
}


TEST_F(FollowSearch, ClassifiesLikeThePlays) {
  for (int i = 0; i < 2000; ++i) {
    Rng rng(950000 + i);
    // Odd i plays with a wild level. Of each four cases, two are random plays and two are dealt
    // hands.
    const int wild = i % 2 ? rng.between(1, kLevelTwo) : 0;
    DdzCard play = i % 4 < 2 ? deals::randomPlay(rng, wild)
                             : deals::dealHand(rng, rng.between(1, 20), wild, wild ? rng.between(0, 4) : 0);
    // c is the reference; a takes the compact classification and b the one on DdzCard, and both
    // must leave the same cards and class behind.
    DdzCard a = play, b = play, c = play;
    PlayClass cls;
    ASSERT_TRUE(classifyPlay(a, wild, cls));
    DdzCard::calcCardTypeRascal(b, wild);
    classifyOnPlays(c, wild);
    ASSERT_EQ(everything(a), everything(c)) << i;
    ASSERT_EQ(everything(b), everything(c)) << i;
    EXPECT_EQ(cls.type, c.type);
  }
}

TEST(FollowSearchWithoutTables, ClassifiesNothing) {
  // Without tables the last play cannot be classified, so not even the 9 9 9 9 in the hand is
  // offered, and the blank entry is gone.
  ClearCheckFunc();
  DdzCard last = fixtures::hand("3 3 3 4 4 4 5 6");
  std::vector<DdzCard> list{DdzCard()};
  ClientPrompt::promptFollowCard(last, fixtures::hand("5 5 5 6 6 6 7 8 9 9 9 9"), list, 0);
  EXPECT_EQ(last.type, DdzCardType::None);
  EXPECT_TRUE(list.empty());
}

TEST_F(FollowSearch, TwentyCardTrioChainsWithWings) {
  // The chain is classified (and ordered) before its wings join it.
  struct Row {
    const char* last;
    // The first row follows five trios with five singles, the second four trios with four pairs,
    // 20 cards each. Wild level 11 turns the kings in the hand into wild cards.
    const char* hand;
  } rows[] = {
      {"3 3 3 4 4 4 5 5 5 6 6 6 7 7 7 9 10 J Q K", "8 4 4 4 K 5 5 5 6 6 6 Q 7 7 7 J 8 8 10 9 A 2"},
      {"3 3 3 4 4 4 5 5 5 6 6 6 9 9 10 10 J J Q Q", "Q 4 4 4 K 5 5 5 6 6 6 Q 7 7 7 J K 10 10 J 9 9"},
  };
  for (const Row& r : rows)
    for (int wild : {0, 11}) expectSameAsSearches(fixtures::hand(r.last), fixtures::hand(r.hand), wild, r.last);
}
