/*
 * Checks the answers Tips offers for a hand against a last play: which ones, in what order, and
 * how next(), reset() and assign() move through them. A table fixes exact lists, and random
 * two-deck hands then check general rules by using compare() as an independent judge. Both parts
 * expect bombs at the end of the list.
 */
#include "rules/four/Tips.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/rules/four/FourCards.h"

namespace tarvu_ddz {
namespace {

using fourtest::cardsOf;
using fourtest::ranksOf;

// Neither the list nor the cards inside a candidate are sorted here, so a comparison with the
// table also checks both orders.
std::vector<std::string> candidateRanks(const Tips& tips) {
  std::vector<std::string> out;
  for (const std::vector<int>& c : tips.getOutputCards()) out.push_back(ranksOf(c));
  return out;
}

struct TipsCase {
  const char* hand;
  const char* last;
  std::vector<std::string> candidates;  // each sorted by rank
};

// Neighbouring rows show how one change in the hand alters the list. Against a 5, "3 6 8 8 9 9 9"
// gives 6, 8 and 9, breaking the pair and the trio; with an ace added it gives only 6 and A.
// Against five 7s, four kings are missing because a shorter bomb loses.
const TipsCase kTipsCases[] = {
    {"9 5 3 9", "", {"3"}},
    {"", "", {}},
    {"3 7 7 10 10 10 J J J J", "9", {"10", "J J J J"}},
    {"3 6 8 8 9 9 9", "5", {"6", "8", "9"}},
    {"3 6 8 8 9 9 9 A", "5", {"6", "A"}},
    {"3 s B", "2", {"s", "B"}},
    {"6 6 9 9 9", "5 5", {"6 6", "9 9"}},
    {"4 4 9 9 9 K K", "8 8", {"K K"}},
    {"8 8 8 Q Q Q", "7 7 7", {"8 8 8", "Q Q Q"}},
    {"5 5 5 9 9 9", "4 4 4 3 3", {"5 5 5 9 9", "5 5 9 9 9"}},
    {"3 3 5 5 5 9 9 9", "4 4 4 3 3", {"3 3 5 5 5", "3 3 9 9 9"}},
    {"9 9 9", "4 4 4 3 3", {}},
    {"4 5 6 7 8 9", "3 4 5 6 7", {"4 5 6 7 8", "5 6 7 8 9"}},
    {"3 4 5 6 7 9 10 J Q K", "6 7 8 9 10", {"9 10 J Q K"}},
    {"3 4 4 5 6 7 8 9", "3 4 5 6 7", {"4 5 6 7 8", "5 6 7 8 9"}},
    // The second deck's straight repeats a window already offered.
    {"4 4 5 5 6 6 7 7 8 8 9", "3 4 5 6 7", {"4 5 6 7 8", "5 6 7 8 9"}},
    {"3 3 4 4 4 5 5 6 6 7 7 Q Q", "3 3 4 4 5 5", {"4 4 5 5 6 6", "5 5 6 6 7 7"}},
    {"K K A A 2 2", "3 3 4 4 5 5", {}},
    {"3 3 3 4 4 4 5 5 5 6 6 6 K", "3 3 3 4 4 4", {"4 4 4 5 5 5", "5 5 5 6 6 6"}},
    {"5 5 5 6 6 6 7 7 7 9 9", "3 3 3 4 4 4 5 5 6 6",
     {"5 5 5 6 6 6 7 7 9 9", "5 5 6 6 6 7 7 7 9 9"}},
    {"4 4 4 5 5 5 8 8 9 9", "6 6 6 7 7 7 3 3 4 4", {}},
    {"3 3 3 7 7 7 8 8 8 J J", "4 4 4 5 5 5 9 9 10 10", {"3 3 7 7 7 8 8 8 J J"}},
    {"3 3 3 7 7 7 8 8 8", "4 4 4 5 5 5 9 9 10 10", {}},
    {"K K K K 8 8 8 8 8 3 3 3 3 3 3 s s B B", "7 7 7 7 7",
     {"8 8 8 8 8", "3 3 3 3 3 3", "s s B B"}},
    {"K K K K 6", "3 3 3 3 3 3 3 3", {}},
    {"s s B B 3 3 3 3 4", "4", {"3 3 3 3", "s s B B"}},
    {"s s B B 3 3 3 3", "s s B B", {}},
    {"3 4", "2", {}},
    {"3 4 5 6 7 8", "9 9 9 9 7", {}},
};

TEST(FourTips, OffersCandidatesInOrderEndingWithBombs) {
  for (const TipsCase& c : kTipsCases) {
    Tips tips(cardsOf(c.hand), cardsOf(c.last));
    EXPECT_EQ(candidateRanks(tips), c.candidates) << c.hand << " against " << c.last;
    for (const Cards& cand : tips.candidates()) {
      // compare() gives -2 against an empty play, so a lead has nothing to beat and counts as a
      // success.
      const int beats = tips.lastPlay().cards.empty() ? 1 : compare(cand, tips.lastPlay());
      EXPECT_EQ(beats, 1) << ranksOf(cand.cards) << " offered against " << c.last;
    }
  }
}

// One iterator rebuilt for hand after hand reuses the room of the lists
// before: each list is the one a new iterator makes, long after short and
// short after long, and the cursor starts again.
TEST(FourTips, AssignedAgainGivesWhatANewIteratorGives) {
  Tips reused(cardsOf("K K K K 8 8 8 8 8 3 3 3 3 3 3 s s B B"), cardsOf("3"));
  // next() is called on the reused iterator only here, so the first assign() below is the one that
  // must bring a used cursor back to 0.
  reused.next();
  // The second pass puts the first row after the last one, so the short lists at the top also
  // follow an already used iterator.
  for (int pass = 0; pass < 2; ++pass)
    for (const TipsCase& c : kTipsCases) {
      reused.assign(cardsOf(c.hand), cardsOf(c.last));
      const Tips fresh(cardsOf(c.hand), cardsOf(c.last));
      EXPECT_EQ(reused.getOutputCards(), fresh.getOutputCards()) << c.hand << " against " << c.last;
      EXPECT_EQ(reused.lastPlay().type, fresh.lastPlay().type) << c.last;
      EXPECT_EQ(reused.hand(), fresh.hand()) << c.hand;
      EXPECT_EQ(reused.cursor(), 0u);
      // getOutputCards() shows only the cards, so type and key left over from an earlier hand
      // would go unnoticed without this loop.
      for (size_t k = 0; k < fresh.candidates().size(); ++k) {
        EXPECT_EQ(reused.candidates()[k].type, fresh.candidates()[k].type) << c.hand;
        EXPECT_EQ(reused.candidates()[k].key, fresh.candidates()[k].key) << c.hand;
      }
    }
}

TEST(FourTips, NextCyclesThroughCandidatesAndStartsAgain) {
  Tips tips(cardsOf("3 6 8 8 9 9 9"), cardsOf("5"));
  std::vector<std::string> seen;
  // Seven calls over three candidates make two full rounds and one step, so the next call would
  // give 8 if reset() did nothing.
  for (int i = 0; i < 7; ++i) seen.push_back(ranksOf(tips.next()));
  EXPECT_EQ(seen, (std::vector<std::string>{"6", "8", "9", "6", "8", "9", "6"}));

  tips.reset();
  EXPECT_EQ(ranksOf(tips.next()), "6");
}

TEST(FourTips, LeadKeepsOfferingTheLowestCard) {
  Tips tips(cardsOf("K 3 9 s"), {});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ranksOf(tips.next()), "3");
}

TEST(FourTips, NothingToOfferGivesEmptyEveryTime) {
  Tips tips(cardsOf("3 4 5"), cardsOf("s s B B"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tips.next().empty());
}

// A random play of the given type from ranks drawn by rng (ServerCard ints).
std::vector<int> randomPlay(int type, std::mt19937& rng) {
  // Both ends are included: pick(3, 14) adds a remainder of 0 to 11 to 3.
  auto pick = [&rng](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
  std::vector<int> ranks;
  // Appends group cards of each rank in a run and returns where the run starts and its length. The
  // highest start is 14 - length + 1, so a run ends at the ace at the latest and never takes in a
  // 2: a run of 5 starts at 10 or lower.
  auto chain = [&](int group, int least) {
    const int length = pick(least, least + 3);
    const int start = pick(3, 14 - length + 1);
    for (int r = start; r < start + length; ++r) ranks.insert(ranks.end(), group, r);
    return std::make_pair(start, length);
  };
  switch (type) {
    case Single: ranks = {pick(3, 17)}; break;
    case Pair: ranks.assign(2, pick(3, 17)); break;
    case ThreeofaKind: ranks.assign(3, pick(3, 15)); break;
    case ThreeofaKindplusaPair: {
      const int t = pick(3, 15);
      int p = pick(3, 14);
      // A pair of the trio's own rank would make five equal cards, which is a Bomb, so p moves to
      // 3, or to 4 when the trio is 3s.
      if (p == t) p = t == 3 ? 4 : 3;
      ranks = {t, t, t, p, p};
      break;
    }
    case Straight: chain(1, 5); break;
    case PairStraight: chain(2, 3); break;
    case ThreeofaKindStraight: chain(3, 2); break;
    case ThreeofaKindStraightplusPairs: {
      const auto [start, length] = chain(3, 2);
      for (int k = 0; k < length; ++k) {
        // A pair that falls on a rank of the chain is drawn again. The chain covers at most five
        // of the thirteen ranks, so a free rank can always be found.
        int p = pick(3, 15);
        while (p >= start && p < start + length) p = pick(3, 15);
        ranks.insert(ranks.end(), {p, p});
      }
      break;
    }
    case Bomb: ranks.assign(static_cast<std::size_t>(pick(4, 8)), pick(3, 15)); break;
    case FourJokers: ranks = {16, 16, 17, 17}; break;
  }
  std::vector<int> cards;
  int seen[18] = {};
  // Suits run 1, 2, 3, 4 and then 1 again, so eight cards of a rank use each suit code twice, as
  // in two decks.
  for (int r : ranks) cards.push_back(r >= 16 ? r : (1 + seen[r]++ % 4) << 8 | r);
  return cards;
}

// Every candidate of a random two-deck hand is a play from the hand that beats
// the last play, and the bombs come last, weakest first.
TEST(FourTips, CandidatesOfRandomHandsAreLegalAnswers) {
  // The fixed seed repeats the same deals with the same standard library; std::shuffle may order
  // the deck differently in another one.
  std::mt19937 rng(99);
  std::vector<int> deck;
  for (int r = 3; r <= 15; ++r) {
    for (int c = 0; c < 8; ++c) deck.push_back((1 + c % 4) << 8 | r);
  }
  deck.insert(deck.end(), {16, 16, 17, 17});
  for (int trial = 0; trial < 400; ++trial) {
    std::shuffle(deck.begin(), deck.end(), rng);
    // Hands run from 20 to 33 cards.
    const std::vector<int> hand(deck.begin(), deck.begin() + 20 + trial % 14);
    // Types 1 to 10 take turns, 40 trials each. The assertion below ends the test if the built
    // play is not classified as the type asked for.
    const int type = 1 + trial % 10;
    Cards last(randomPlay(type, rng));
    last.analyse();
    ASSERT_EQ(last.type, type) << ranksOf(last.cards);

    Tips tips(hand, last.cards);
    // Counts full card codes, not ranks. The deck holds two of each suited card, so a candidate
    // may use a code twice only if the hand has both.
    std::map<int, int> inHand;
    for (int c : hand) ++inHand[c];
    bool bombsBegan = false;
    const Cards* previousBomb = nullptr;
    for (const Cards& cand : tips.candidates()) {
      EXPECT_EQ(compare(cand, last), 1) << ranksOf(cand.cards) << " against " << ranksOf(last.cards);
      std::map<int, int> used;
      for (int c : cand.cards) ++used[c];
      // Looking up a card missing from the hand inserts a count of 0, so a card from outside the
      // hand fails here too.
      for (const auto& [card, n] : used) EXPECT_LE(n, inHand[card]) << ranksOf(cand.cards);
      const bool bomb = cand.type == Bomb || cand.type == FourJokers;
      if (bombsBegan) {
        EXPECT_TRUE(bomb) << "a play after the bombs";
        if (bomb && previousBomb) {
          // Only -1 would mean a weaker bomb after a stronger one; a tie is accepted.
          EXPECT_NE(compare(cand, *previousBomb), -1);
        }
      }
      // Set after the checks, so the first bomb opens the tail of the list and only the candidates
      // behind it are held to the rule.
      bombsBegan = bombsBegan || bomb;
      if (bomb) previousBomb = &cand;
    }
  }
}

}  // namespace
}  // namespace tarvu_ddz
