/*
 * Checks that GamePropData keeps its own copies of seat users and props, and ignores seats and
 * prop ids it does not know.
 */
#include "app/state/GamePropData.h"

#include <gtest/gtest.h>

namespace {

TEST(GamePropDataTest, SeatsStartEmptyAndTakeCopies) {
  GamePropData d;
  EXPECT_EQ(d.getUserInfo(0).userId, 0);
  EXPECT_EQ(d.getUserInfo(3).sex, 'm');
  UserInfo p;
  p.userId = 77;
  p.nickname = "东家";
  // 2 to the power 35 cut to 32 bits would be 0, so this catches a narrowing copy.
  p.beans = 1LL << 35;
  d.updateUserInfo(2, p);
  d.updateUserInfo(-1, p);
  d.updateUserInfo(4, p);
  p.userId = 78;
  EXPECT_EQ(d.getUserInfo(2).userId, 77);
  EXPECT_EQ(d.getUserInfo(2).nickname, "东家");
  EXPECT_EQ(d.getUserInfo(2).beans, 1LL << 35);
  EXPECT_EQ(d.getUserInfo(1).userId, 0);
  EXPECT_EQ(d.getUserInfo(-1).userId, 0);
}

TEST(GamePropDataTest, PropCountsChangeOnlyForKnownProps) {
  GamePropData d;
  std::map<int, GameProp> props;
  props[4001] = GameProp{4001, 1, 2, 500, 3};
  d.updateGameProps(props);
  // Prop 4005 is not in the table, and a count update must not add it.
  d.updateGamePropNum(4005, 9);
  ASSERT_EQ(d.getGameProps().size(), 1u);
  d.updateGamePropNum(4001, 8);
  EXPECT_EQ(d.getGameProps().at(4001).count, 8);
  // Clearing the table before copying would lose everything when the source is the table itself.
  d.updateGameProps(d.getGameProps());  // its own map
  EXPECT_EQ(d.getGameProps().size(), 1u);
}

}  // namespace
