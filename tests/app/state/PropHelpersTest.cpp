/*
 * Pins the edges of the id ranges behind getPropName and isThemePropById, with ids on either side
 * of a change.
 */
#include "app/state/PropHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(PropHelpersTest, PropNames) {
  struct Case {
    int id, count;
    const char* name;
  } cases[] = {
      {0, 12000, "1万金豆"},      {0, 10000, "10000金豆"},     {1011, 3, "3天记牌器"},
      {1004, 2, "2张周卡"},       {1005, 1, "1张月卡"},        {1013, 5, "5个看底牌"},
      {1014, 9, "9个兑换券"},     {3001, 1, "1张加送卡"},      {4008, 2, "2个互动道具"},
      {4010, 1, ""},              {1016, 5, ""},               {5199, 7, "7天精美主题"},
      {5200, 7, "7天精美牌面"},   {5599, 1, "1天精美头像框"},  {5600, 1, "1天精美闹钟"},
      {5999, 1, "1天精美聊天气泡"}, {6000, 1, ""},
  };
  // Coins are shortened only above 10000, and the rest is dropped: 12000 becomes 1万. Ids without a
  // name give an empty text.
  for (const Case& c : cases) EXPECT_EQ(getPropName(c.id, c.count), c.name) << c.id;
}

TEST(PropHelpersTest, ThemeKindsByRange) {
  EXPECT_TRUE(isThemePropById(2, 5599));
  EXPECT_FALSE(isThemePropById(2, 5600));
  EXPECT_TRUE(isThemePropById(0, 5000));
  EXPECT_FALSE(isThemePropById(0, 4999));
  EXPECT_TRUE(isThemePropById(4, 5999));
  EXPECT_FALSE(isThemePropById(5, 6000));
  // The ranges are 200 ids wide from 5000, so 5000 + 200 x kind would accept 4800 for kind -1 and
  // 6000 for kind 5. The kind itself must be limited to 0 to 4.
  EXPECT_FALSE(isThemePropById(-1, 4800));
}

}  // namespace
