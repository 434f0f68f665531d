/*
 * Checks the player's data at its defaults and after a reset, and the lookup of owned props. A
 * reset is partial: most fields tested return to their defaults while a few keep their values. It
 * is tried both directly on local objects and through the engine's hooks on the shared instance.
 */
#include "app/state/UserData.h"

#include <gtest/gtest.h>

#include "app/state/UserPropData.h"
#include "engine/core/ResetHooks.h"

namespace {

TEST(UserDataTest, DefaultsBeforeAnyLogin) {
  UserData d;
  EXPECT_EQ(d.nickname, "未设置昵称");
  EXPECT_EQ(d.sex, 'm');
  EXPECT_EQ(d.payMode, -1);
  EXPECT_EQ(d.adAllowances, 1112);
  EXPECT_EQ(d.adAllowances2, 11425);
  EXPECT_EQ(d.headIndex, "0");
  EXPECT_EQ(d.redNotes.size(), 7u);
  EXPECT_EQ(d.dailyTaskRewards, -1);
  EXPECT_EQ(d.systemTaskRewards, -1);
  EXPECT_EQ(UserData::getInstance(), UserData::getInstance());
}

// This program never names the app's reset: linking the app registers it all the same.
TEST(UserDataTest, TheEnginesResetHooksPutThePlayerBack) {
  // The hooks act on the shared instance, so this test must change that one and not a local
  // object.
  UserData::getInstance()->userId = 42;
  UserData::getInstance()->nickname = "x";
  eng::runResetHooks();
  EXPECT_EQ(UserData::getInstance()->userId, 0);
  EXPECT_EQ(UserData::getInstance()->nickname, "未设置昵称");
}

TEST(UserDataTest, ResetKeepsTokenTicketsTaskCountsAndBeanCard) {
  UserData d;
  d.userId = 42;
  d.nickname = "x";
  // 2^40 does not fit 32 bits, so the bean count has to be a 64-bit field.
  d.beans = 1LL << 40;
  d.payMode = 3;
  d.headIndex = "7";
  d.newPlayerDay = 1;
  d.accountToken = "tok";
  d.tickets = 9;
  // These two default to -1, so finding 2 and 0 after the reset shows they were left alone.
  d.dailyTaskRewards = 2;
  d.systemTaskRewards = 0;
  d.cardKind = 4;
  d.cardDays = 30;
  d.resetData();
  EXPECT_EQ(d.userId, 0);
  EXPECT_EQ(d.nickname, "未设置昵称");
  EXPECT_EQ(d.beans, 0);
  EXPECT_EQ(d.payMode, -1);
  EXPECT_EQ(d.headIndex, "0");
  EXPECT_EQ(d.newPlayerDay, 5);
  EXPECT_EQ(d.accountToken, "tok");
  EXPECT_EQ(d.tickets, 9);
  EXPECT_EQ(d.dailyTaskRewards, 2);
  EXPECT_EQ(d.systemTaskRewards, 0);
  EXPECT_EQ(d.cardKind, 4);
  EXPECT_EQ(d.cardDays, 30);
}

TEST(UserDataTest, ResetBringsRedNotesToSevenKeepingContents) {
  UserData d;
  // Nine notes are cut to seven and the survivors keep their contents, so the last one still has
  // value 5.
  d.redNotes.assign(9, RedNote{1, 5, 1});
  d.resetData();
  ASSERT_EQ(d.redNotes.size(), 7u);
  EXPECT_EQ(d.redNotes[6].value, 5);

  // Three notes grow to seven: indexes 0 to 2 keep value 8 and the new ones from index 3 on are
  // zero.
  d.redNotes.assign(3, RedNote{1, 8, 0});
  d.resetData();
  ASSERT_EQ(d.redNotes.size(), 7u);
  EXPECT_EQ(d.redNotes[2].value, 8);
  EXPECT_EQ(d.redNotes[3].shown, 0);
  EXPECT_EQ(d.redNotes[6].value, 0);
}

TEST(UserPropDataTest, ValueOfAbsentPropIsZero) {
  UserPropData props;
  props.props[1011] = PropItem{1011, 3};
  EXPECT_EQ(props.getValue(1011), 3);
  // Prop 1013 was never stored, so callers need no presence check before asking for a count.
  EXPECT_EQ(props.getValue(1013), 0);
}

}  // namespace
