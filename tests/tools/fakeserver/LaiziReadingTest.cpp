// A play with a wild card read the same by the server's judge, the client's
// rules and the client's hint: 3 3 3 6 with the sixes wild (level 4) and the
// 6 standing for a 3 is a bomb of threes, which a trio with a single never
// beats.
#include <gtest/gtest.h>

#include <vector>

#include "rules/LizeCore.h"
#include "tools/fakeserver/BotPolicy.h"
#include "tools/fakeserver/ThreeRules.h"

namespace {

constexpr int kWildSix = 4;  // CardLevel of the six
constexpr int kAsThree = 1;  // CardLevel of the three

// seq = suit block * 13 + face number (1 A .. 13 K).
CardSeq seq(int suitBlock, int face) { return static_cast<CardSeq>(suitBlock * 13 + face); }

const std::vector<CardSeq> kSoftBomb = {seq(0, 3), seq(1, 3), seq(2, 3), seq(0, 6)};
const std::vector<int> kSubstitutes = {kAsThree};

TEST(LaiziReadingTest, ThreeThreesAndAWildSixAreABombOnBothSides) {
  fake::ThreeRules::ensureTables();
  const DdzCard server = fake::ThreeRules::classify({kSoftBomb, kSubstitutes}, kWildSix);
  EXPECT_TRUE(fake::ThreeRules::isBomb(server));
  const std::vector<signed char> cards(kSoftBomb.begin(), kSoftBomb.end());
  const signed char levels[] = {kAsThree};
  const int client = LizeCore::getCardTypeExt(cards, levels, kWildSix);
  EXPECT_EQ(client, static_cast<int>(server.type));
}

// The hand holds the fourth 3 and three 5s: 5 5 5 3 is a trio with a single,
// no answer to a bomb. Whatever the client's hint offers, the server takes.
TEST(LaiziReadingTest, TheClientsHintAnswersTheBombOnlyWithWhatTheServerTakes) {
  fake::ThreeRules::ensureTables();
  const std::vector<CardSeq> hand = {seq(3, 3), seq(0, 5), seq(1, 5), seq(2, 5), seq(0, 9), seq(1, 11),
                                     seq(2, 12), seq(3, 13), seq(1, 6), seq(0, 2)};
  const std::vector<signed char> handCodes(hand.begin(), hand.end());
  const std::vector<signed char> last(kSoftBomb.begin(), kSoftBomb.end());
  const signed char levels[] = {kAsThree};
  std::vector<DdzCard> found;
  LizeCore::promptOutCards(false, handCodes, found, kWildSix, last, levels);
  const DdzCard standing = fake::ThreeRules::classify({kSoftBomb, kSubstitutes}, kWildSix);
  for (const DdzCard& candidate : found) {
    const fake::ThreePlay play{fake::ThreeRules::seqsOf(candidate), fake::ThreeRules::substitutesOf(candidate, kWildSix)};
    EXPECT_TRUE(fake::ThreeRules::beats(fake::ThreeRules::classify(play, kWildSix), standing))
        << "the hint offers " << candidate.toString();
  }
  // The server's own seats answer it the same way.
  const fake::ThreePlay answer = fake::BotPolicy::threeFollow(hand, {kSoftBomb, kSubstitutes}, kWildSix);
  if (!answer.isPass()) {
    EXPECT_TRUE(fake::ThreeRules::beats(fake::ThreeRules::classify(answer, kWildSix), standing));
  }
}

}  // namespace
