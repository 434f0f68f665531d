#include <gtest/gtest.h>

#include <numeric>

#include "net/proto/OGameMsgs.h"
#include "rules/LizeCore.h"
#include "rules/four/Client.h"
#include "tests/tools/fakeserver/TablesFixture.h"
#include "tools/fakeserver/ThreeRules.h"

namespace tabletest {
namespace {

using fake::TableKind;

// Every play the client saw obeys the client's own rules: a pass only when
// following, a play of a real type that beats the standing one.
void expectRulesHold(const std::vector<SeenPlay>& plays, TableKind kind, int wildLevel) {
  for (size_t i = 0; i < plays.size(); ++i) {
    const SeenPlay& p = plays[i];
    SCOPED_TRACE("play " + std::to_string(i) + " by chair " + std::to_string(p.chair));
    if (p.cards.empty()) {
      EXPECT_FALSE(p.lead) << "a pass while leading";
      continue;
    }
    if (kind == TableKind::Four) {
      EXPECT_NE(tarvu_ddz::client::analyseType(p.cards), 0);
      if (!p.lead) {
        EXPECT_EQ(tarvu_ddz::client::compare(p.cards, p.beaten), 1);
      }
      continue;
    }
    std::vector<signed char> levels(p.substitutes.begin(), p.substitutes.end());
    DdzCard play;
    ASSERT_NE(LizeCore::classifyPlay(p.cards, levels, wildLevel, play),
              -1);
    if (p.lead) continue;
    std::vector<signed char> lastLevels(p.beatenSubstitutes.begin(), p.beatenSubstitutes.end());
    DdzCard last;
    LizeCore::classifyPlay(p.beaten, lastLevels, wildLevel, last);
    EXPECT_TRUE(DdzCard::isBigger(play, last));
  }
}

class TableRoundTest : public TablesFixture, public ::testing::WithParamInterface<TableKind> {
 protected:
  void SetUp() override { fake::ThreeRules::ensureTables(); }
};

TEST_P(TableRoundTest, ScriptedClientPlaysToGameOverByTheRules) {
  const TableKind kind = GetParam();
  start(kind, 11);
  enter(roomOf(kind));
  ASSERT_TRUE(run([&] { return client->gameOver; })) << "no game over";
  fake::Table* t = table();
  ASSERT_NE(t, nullptr);

  // Seated: the table information leaves out the client's own chair.
  EXPECT_EQ(client->tableInfos, 1);
  EXPECT_EQ(client->ownChair, t->clientChair());
  EXPECT_EQ(client->roomId, roomOf(kind));
  EXPECT_TRUE(client->roundOverSeen);

  // Every play of every seat, the client's own included, by the rules.
  ASSERT_FALSE(client->plays.empty());
  expectRulesHold(client->plays, kind, LizeCore::wildLevelOf(client->laiziLevel));
  ASSERT_EQ(client->plays.size(), t->plays().size());
  for (size_t i = 0; i < client->plays.size(); ++i) {
    EXPECT_EQ(client->plays[i].chair, t->plays()[i].chair);
    EXPECT_EQ(client->plays[i].cards, t->plays()[i].cards);
    EXPECT_EQ(client->plays[i].substitutes, t->plays()[i].substitutes);
  }
  bool clientPlayed = std::any_of(t->plays().begin(), t->plays().end(), [](const fake::PlayRecord& p) {
    return p.byClient && !p.cards.empty();
  });
  EXPECT_TRUE(clientPlayed);

  // The scores add up: every change moves beans from one player to another.
  const int players = kind == TableKind::Four ? 4 : 3;
  ASSERT_EQ(client->end.players.size(), static_cast<size_t>(players));
  EXPECT_EQ(client->end.players.front().userId, kClientId);
  int sum = 0, lords = 0;
  for (const auto& line : client->end.players) {
    sum += line.value391;
    lords += line.marks == 1 || line.marks == 5;
    int64_t before = line.userId == kClientId ? kClientBeans : t->config().botBeans;
    EXPECT_EQ(line.beans, before + line.value391);
    EXPECT_NE(line.value391, 0);
  }
  EXPECT_EQ(sum, 0);
  EXPECT_EQ(lords, 1);
  // The landlord's stake is the farmers' together.
  const int stake = t->config().baseScore * t->totalMultiple();
  for (const auto& line : client->end.players) {
    bool lord = line.marks == 1;
    EXPECT_EQ(std::abs(line.value391), lord ? stake * (players - 1) : stake);
  }
  EXPECT_EQ(client->multiple, t->totalMultiple());
}

TEST_P(TableRoundTest, EverySeedOfASweepPlaysCleanly) {
  // The server's judge and the client's hints agree: the client's hint
  // plays are never refused, whoever bids.
  const TableKind kind = GetParam();
  int wildPlays = 0;
  for (uint64_t seed = 200; seed < 212; ++seed) {
    SCOPED_TRACE(seed);
    start(kind, seed);
    client->calls = seed % 3 != 0;
    client->robs = seed % 2 != 0;
    enter(roomOf(kind));
    ASSERT_TRUE(run([&] { return client->gameOver; }));
    expectRulesHold(client->plays, kind, LizeCore::wildLevelOf(client->laiziLevel));
    EXPECT_EQ(client->refusals, 0);
    int sum = 0;
    for (const auto& line : client->end.players) sum += line.value391;
    EXPECT_EQ(sum, 0);
    for (const auto& p : client->plays) wildPlays += !p.substitutes.empty();
    TearDown();
  }
  // Laizi rounds spend wild cards as other levels.
  if (kind == TableKind::Laizi) {
    EXPECT_GT(wildPlays, 0);
  } else {
    EXPECT_EQ(wildPlays, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TableRoundTest,
                         ::testing::Values(TableKind::Classic, TableKind::Laizi, TableKind::Four),
                         [](const ::testing::TestParamInfo<TableKind>& i) {
                           return i.param == TableKind::Four ? "Four" : i.param == TableKind::Laizi ? "Laizi" : "Classic";
                         });

}  // namespace
}  // namespace tabletest
