/*
 * Exercises LizeCore's calls on raw card codes. Faces become codes, buildPlay turns codes into a
 * DdzCard, and the legality, type, comparison and hint calls work from codes plus a wild level. A
 * play that already contains wild cards also needs its replace levels, the levels those cards
 * stood for, since the codes alone do not tell. Output arguments are often reused or filled
 * beforehand, to show that old content is replaced.
 */
#include "rules/LizeCore.h"

#include <gtest/gtest.h>

#include "tests/rules/CardFixtures.h"
#include "tests/rules/CheckTables.h"

using fixtures::faces;
using fixtures::listed;
using T = DdzCardType::Value;

namespace {
constexpr int kFives = 3;
constexpr int kSevens = 5;

std::vector<signed char> codes(const std::string& faceList) {
  std::vector<signed char> out;
  for (int s : fixtures::seqs(faceList)) out.push_back(static_cast<signed char>(s));
  return out;
}

DdzCard built(const std::vector<signed char>& v) {
  DdzCard play;
  LizeCore::buildPlay(v, play);
  return play;
}
}  // namespace

using LizeCoreTest = WithCheckTables;

TEST_F(LizeCoreTest, BuildingAPlaySkipsRepeatedCodesAndKeepsOneEmptyCard) {
  // Six codes give three cards: the second 5 is dropped, and 0, 99 and 0 together leave one card
  // with seq 0.
  const std::vector<signed char> v{5, 5, 18, 0, 99, 0};
  DdzCard play = built(v);
  ASSERT_EQ(play.cards.size(), 3u);
  EXPECT_EQ(play.cards[0].seq, 5);
  EXPECT_EQ(play.cards[1].seq, 18);
  EXPECT_EQ(play.cards[2].seq, 0);
  EXPECT_EQ(play.type, T::None);
  // A null pointer with a count and a negative count both give an empty play, and the cards of the
  // earlier build must be gone.
  LizeCore::buildPlay({nullptr, 3}, play);
  EXPECT_TRUE(play.cards.empty());
  LizeCore::buildPlay({v.data(), -2}, play);
  EXPECT_TRUE(play.cards.empty());
}

TEST_F(LizeCoreTest, Legality) {
  struct Case { const char* cards; int wild; bool legal; };
  // The same cards change with the wild level: 7 9 is a pair when 7s are wild and no play when 5s
  // are, as it holds no 5. An empty selection is not legal.
  const Case cases[] = {
      {"5 5", 0, true},        {"3 4 5 6 7", 0, true}, {"7 5", 0, false},
      {"7 5", kSevens, true},  // the wild 7 reads as a five: a pair
      {"7 9", kFives, false},  {"z Z", 0, true},      {"", 0, false},
      {"7 9", kSevens, true},  {"3 9", kSevens, false},
  };
  for (const Case& c : cases) {
    auto v = codes(c.cards);
    EXPECT_EQ(LizeCore::getCardIsLegal(v, c.wild), c.legal) << c.cards << " wild " << c.wild;
  }
}

TEST_F(LizeCoreTest, AJokerLevelIsNoWildRank) {
  for (int level : {14, 15, 16, -1}) EXPECT_EQ(LizeCore::wildLevelOf(level), 0) << level;
  EXPECT_EQ(LizeCore::wildLevelOf(13), 13);
  // With the small joker's level as the wild level the joker stays a joker.
  auto v = codes("z 5");
  // A wild joker could pair with the 5. Since level 14 counts as no wild rank, the two cards make
  // no play.
  EXPECT_FALSE(LizeCore::getCardIsLegal(v, 14));
  const signed char levels[] = {kFives};
  auto joker = codes("z");
  DdzCard play;
  EXPECT_EQ(LizeCore::classifyPlay({joker.data(), 1}, {levels, 1}, 14, play), T::Solo);
  EXPECT_FALSE(play.cards[0].isRascal);
  EXPECT_EQ(play.level, 14);
}

TEST_F(LizeCoreTest, BeatingReadingsOfASelection) {
  std::vector<DdzCard> out{DdzCard()};
  DdzCard last = fixtures::hand("6 6");
  auto eights = codes("8 8");
  EXPECT_TRUE(LizeCore::isBiggerCards({eights.data(), 2}, 0, last, out));
  EXPECT_EQ(listed(out), "8 8");
  EXPECT_EQ(faces(last), "6 6");  // the caller's last play is untouched
  auto fours = codes("4 4");
  EXPECT_FALSE(LizeCore::isBiggerCards({fours.data(), 2}, 0, last, out));
  EXPECT_TRUE(out.empty());
  auto wild = codes("7 9");  // the 7 is wild: a pair of nines or of sevens
  EXPECT_TRUE(LizeCore::isBiggerCards({wild.data(), 2}, kSevens, last, out));
  // The form 7>9 is a 7 standing for a nine. That pair has level 7 and beats the sixes at level 4.
  EXPECT_EQ(listed(out), "9 7>9");
}

TEST_F(LizeCoreTest, ReceivedPlayTypeWithItsReplaceLevels) {
  auto v = codes("7 5");
  const signed char levels[] = {kFives};
  EXPECT_EQ(LizeCore::getCardTypeExt({v.data(), 2}, {levels, 1}, kSevens), T::Pair);
  // Without a replace level the 7 stays a 7, and without a wild level the given replace level has
  // no effect, so both calls find no pair.
  EXPECT_EQ(LizeCore::getCardTypeExt({v.data(), 2}, {}, kSevens), T::None);
  EXPECT_EQ(LizeCore::getCardTypeExt({v.data(), 2}, {levels, 1}, 0), T::None);
  auto bomb = codes("7 5 5 5");
  EXPECT_EQ(LizeCore::getCardTypeExt({bomb.data(), 4}, {levels, 1}, kSevens), T::BombMix);
  DdzCard play;
  EXPECT_EQ(LizeCore::classifyPlay({v.data(), 2}, {levels, 1}, kSevens, play), T::Pair);
  signed char replaced[4];
  // Starts at a value no count can have, so the call must be seen to write it.
  signed char n = -1;
  LizeCore::getRascalReplaced(play, replaced, n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(replaced[0], kFives);
  signed char origin[4];
  LizeCore::getOriginCards(play, origin, n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(origin[0], v[0]);
  EXPECT_EQ(origin[1], v[1]);
  LizeCore::getRascalReplaced(fixtures::hand("5 5 9"), replaced, n);
  EXPECT_EQ(n, 0);
}

TEST_F(LizeCoreTest, HintListLeadingAndFollowing) {
  std::vector<DdzCard> out;
  auto hand = codes("3 3 8 8 9 K");
  EXPECT_EQ(LizeCore::promptOutCards(true, hand, out, 0, {}, {}), 1);
  // Leading offers one play, a single 3, even though that splits the pair of 3s.
  EXPECT_EQ(listed(out), "3");
  auto last = codes("6 6");
  EXPECT_EQ(LizeCore::promptOutCards(false, hand, out, 0, {last.data(), 2}, {}), 1);
  EXPECT_EQ(listed(out), "8 8");
  // The last play's wild 7 stood for a king: only a pair above kings beats it.
  auto wildLast = codes("7 K");
  const signed char kings[] = {11};
  auto aces = codes("3 A A");
  EXPECT_EQ(LizeCore::promptOutCards(false, {aces.data(), 3}, out, kSevens, {wildLast.data(), 2}, {kings, 1}), 1);
  EXPECT_EQ(listed(out), "A A");
  EXPECT_EQ(LizeCore::promptOutCards(false, hand, out, kSevens, {wildLast.data(), 2}, {kings, 1}), 0);
}

TEST_F(LizeCoreTest, DisplayOrderGroupsByCountLargestFirst) {
  struct Case { const char* in; const char* out; };
  // Groups of equal size stay in rising level order, as with 3 3 3 before 4 4 4 and J before K.
  for (Case c : {Case{"5 9 9 9", "9 9 9 5"}, Case{"4 4 6 6 6", "6 6 6 4 4"}, Case{"3 3 4 4", "3 3 4 4"},
                 Case{"K 3 3 3 4 4 4 J", "3 3 3 4 4 4 J K"}}) {
    DdzCard out;
    // A stale type that sorting must reset to None.
    out.type = T::Pair;
    LizeCore::sortDdzCardByCount(fixtures::hand(c.in), out);
    EXPECT_EQ(faces(out), c.out) << c.in;
    EXPECT_EQ(out.type, T::None);
  }
  // A wild 7 standing for a nine joins the nines.
  DdzCard play = fixtures::hand("5 7 9 9");
  play.cards[1].isRascal = true;
  play.cards[1].replaceLevel = 7;  // nine
  DdzCard out;
  LizeCore::sortDdzCardByCount(play, out);
  EXPECT_EQ(faces(out), "7 9 9 5");
  // Two decks: equal codes are both kept.
  DdzCard twoDecks = fixtures::hand("5 9 9 9");
  // Makes two cards identical. Sorting has to keep both, unlike buildPlay, which drops a repeated
  // code.
  twoDecks.cards[2] = twoDecks.cards[1];
  LizeCore::sortDdzCardByCount(twoDecks, out);
  EXPECT_EQ(faces(out), "9 9 9 5");
}

TEST(LizeCoreOrder, ByTheLevelEachCardStandsFor) {
  Card five, wild;
  five.fromSeq(5);
  wild.fromSeq(7);
  // With no replace level set, the 7 counts at its own level. Setting replaceLevel to 2 is enough
  // to move it below the five.
  EXPECT_TRUE(LizeCore::outCardCmpByLevel(five, wild));
  wild.replaceLevel = 2;  // a four
  EXPECT_FALSE(LizeCore::outCardCmpByLevel(five, wild));
  EXPECT_TRUE(LizeCore::outCardCmpByLevel(wild, five));
  // The larger second number comes first. Equal seconds give false whatever the first numbers are,
  // as a strict sort order requires.
  EXPECT_TRUE(LizeCore::cmp_by_value({1, 3}, {2, 2}));
  EXPECT_FALSE(LizeCore::cmp_by_value({1, 2}, {2, 2}));
}
