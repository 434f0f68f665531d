#include "table/views/LizeHelper.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// CardByte codes from faces ("3 3 4 A 2"), repeated faces taking the next suit.
std::vector<CardByte> bytes(const std::string& faces) {
  std::map<std::string, int> used;
  std::vector<CardByte> out;
  std::istringstream in(faces);
  std::string f;
  while (in >> f) {
    int number = f == "A" ? 1 : f == "J" ? 11 : f == "Q" ? 12 : f == "K" ? 13 : f == "2" ? 2 : std::stoi(f);
    out.push_back(static_cast<CardByte>((used[f]++ << 4) | number));
  }
  return out;
}

// The faces of CardByte codes, lowest value first.
std::string faces(const CardByte* cards, int n) {
  static const char* names[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  std::vector<CardByte> v(cards, cards + n);
  std::sort(v.begin(), v.end(), [](CardByte a, CardByte b) {
    return DDZCardRule::getCardLogicValue(a) < DDZCardRule::getCardLogicValue(b);
  });
  std::string s;
  for (CardByte c : v) s += (s.empty() ? "" : " ") + std::string(names[c & 0x0F]);
  return s;
}

TEST(LizeHelperSmartSelection, LeadingFindsTheHeaviestRun) {
  struct Case { const char* selection; bool found; const char* out; };
  const Case cases[] = {
      {"3 4 5 6 7 7", true, "3 4 5 6 7"},
      {"3 3 4 4 5 5", false, ""},  // already a pair straight
      {"5 5 6 6 7 7 9", true, "5 5 6 6 7 7"},
      {"J Q K A 2", false, ""},      // a 2 joins no run
      {"3 4 5 6 7 8 9 9 10 10 J J", true, "3 4 5 6 7 8 9 10 J"},  // 9 singles beat 3 pairs
      {"3 4 5 6 7 8 K K Q Q J J", true, "3 4 5 6 7 8"},  // 6 singles and 3 pairs weigh 6: singles first
      {"8 8 8 9 9 9 4", true, "8 8 8 9 9 9"},
      {"3 5 7 9", false, ""},
  };
  for (const Case& c : cases) {
    auto sel = bytes(c.selection);
    CardByte out[kMaxRuleCards];
    int n = -1;
    EXPECT_EQ(LizeHelper::smartSelectCards(sel.data(), static_cast<int>(sel.size()), out, n), c.found) << c.selection;
    if (c.found) {
      EXPECT_EQ(faces(out, n), c.out) << c.selection;
    }
  }
}

TEST(LizeHelperSmartSelection, FollowingTakesTheFirstBeatingPlayUnlessTheSelectionIsOne) {
  CardByte out[kMaxRuleCards];
  int n = -1;
  auto sel = bytes("K 9 9 5 4");
  auto sixes = bytes("6 6");
  EXPECT_TRUE(LizeHelper::smartSelectCards(sel.data(), 5, sixes.data(), 2, out, n));
  EXPECT_EQ(faces(out, n), "9 9");
  auto pairOfNines = bytes("9 9");
  EXPECT_FALSE(LizeHelper::smartSelectCards(pairOfNines.data(), 2, sixes.data(), 2, out, n));
  auto straight = bytes("3 4 5 6 7 8");
  auto lowStraight = bytes("3 4 5 6 7");
  // 4..8 beats it, but so does the whole selection? No: six cards are not a
  // five-card play; the candidate of the selection's own size is absent.
  EXPECT_TRUE(LizeHelper::smartSelectCards(straight.data(), 6, lowStraight.data(), 5, out, n));
  EXPECT_EQ(faces(out, n), "4 5 6 7 8");
  auto sameSize = bytes("4 5 6 7 8");
  EXPECT_FALSE(LizeHelper::smartSelectCards(sameSize.data(), 5, lowStraight.data(), 5, out, n));
  EXPECT_FALSE(LizeHelper::smartSelectCards(sel.data(), 5, sixes.data(), 0, out, n));
  auto aces = bytes("A A");
  EXPECT_FALSE(LizeHelper::smartSelectCards(sel.data(), 5, aces.data(), 2, out, n));
}

TEST(LizeHelperSmartSelection, TheHeavierRunStaysOnlyWhenStrictlyHeavier) {
  std::vector<SERIAL_DATA> list;
  SERIAL_DATA singles{0, 6, 3, 8}, pairs{1, 3, 11, 13}, trios{2, 3, 3, 5}, bad{5, 9, 3, 11};
  LizeHelper::maintainSerialDataSet(list, singles);
  LizeHelper::maintainSerialDataSet(list, pairs);  // 6 == 6: singles stay
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].kind, 0);
  LizeHelper::maintainSerialDataSet(list, bad);
  EXPECT_EQ(list[0].kind, 0);
  LizeHelper::maintainSerialDataSet(list, trios);  // 9 > 6
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].kind, 2);
}

TEST(LizeHelperSmartSelection, AFifthCardOfOneValueIsCountedButNotOutput) {
  // Two decks: five sevens in a singles run.
  std::vector<CardByte> sel = bytes("3 4 5 6 7 7 7 7");
  sel.push_back(0x07);
  CardByte out[kMaxRuleCards];
  int n = -1;
  EXPECT_TRUE(LizeHelper::smartSelectCards(sel.data(), static_cast<int>(sel.size()), out, n));
  EXPECT_EQ(faces(out, n), "3 4 5 6 7");
}

}  // namespace

// The table's array-and-count forms read a missing array or a count of 0 or
// less as no cards, as the core does.
TEST(LizeHelperTableForms, AMissingArrayOrACountOfNoneIsNoPlay) {
  const signed char pair[] = {5, 18};
  std::vector<DdzCard> out;
  EXPECT_FALSE(LizeHelper::getCardIsLegal(nullptr, 2, 0));
  EXPECT_FALSE(LizeHelper::getCardIsLegal(pair, -1, 0));
  EXPECT_EQ(LizeHelper::getCardTypeExt(nullptr, 2, pair, 1, 5), -1);
  EXPECT_FALSE(LizeHelper::isBiggerCards(pair, 0, 0, DdzCard(), out));
  EXPECT_EQ(LizeHelper::promptOutCards(false, nullptr, 3, out, 0, pair, 2, nullptr, 4), 0);
}
