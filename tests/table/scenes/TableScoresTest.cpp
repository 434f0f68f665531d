// The table's scores on their own: the parts of the multiple, the total's
// label, the base score and the room titles, drawn into bare widgets.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/state/AppGlobals.h"
#include "app/state/RoomData.h"
#include "app/state/TextHelpers.h"
#include "engine/Scene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "table/scenes/TableEvents.h"
#include "table/scenes/TableScores.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FrameDriver.h"

namespace {

constexpr const char* kUnit = ":;";

class TableScoresTest : public eng::test::EngineTest {
 protected:
  // The widgets are created and added to the scene before bind, which gets plain pointers to them.
  // The observer copies every breakdown, since the data is handed over by pointer only for the
  // length of the call.
  void SetUp() override {
    EngineTest::SetUp();
    eng::Scene* scene = runEmptyScene();
    base = eng::ui::TextAtlas::create();
    multiple = eng::ui::TextAtlas::create();
    title = eng::ui::ImageView::create();
    scene->addChild(base);
    scene->addChild(multiple);
    scene->addChild(title);
    scores.bind({base, multiple, title});
    eng::NotificationCenter::getInstance().addObserver(
        this, [this](void* data) { fresh.push_back(*static_cast<ScoreData*>(data)); }, table_events::kFreshScore);
  }
  void TearDown() override {
    // The observer captures this test, so it is removed before the engine goes down.
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    EngineTest::TearDown();
  }
  // Expected texts come from the number helper itself, so the tests check when the label changes,
  // not how a number is written.
  static std::string shown(int value) { return getNoPointNumberForWan(value, kUnit); }

  eng::ui::TextAtlas* base = nullptr;
  eng::ui::TextAtlas* multiple = nullptr;
  eng::ui::ImageView* title = nullptr;
  TableScores scores;
  std::vector<ScoreData> fresh;
};

// A factor of 0 leaves the part alone, so 3 stays 3. A product outside int stops at the nearer
// limit: half of INT_MAX times 4 gives INT_MAX, and -3 times INT_MIN is positive, so it ends at
// INT_MAX too. Each call posts exactly one breakdown.
TEST_F(TableScoresTest, APartGrowsWithinIntAndTheTableHearsTheBreakdown) {
  struct Case {
    int start;
    int factor;
    int expected;
  };
  const Case cases[] = {
      {1, 2, 2}, {3, 0, 3}, {2, -4, -8}, {INT_MAX / 2, 4, INT_MAX}, {INT_MIN / 2, 4, INT_MIN}, {-3, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " x " + std::to_string(c.factor));
    scores.bomb = c.start;
    fresh.clear();
    scores.multiply(scores.bomb, c.factor, false);
    EXPECT_EQ(scores.bomb, c.expected);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].bombMultiple, c.expected);
    EXPECT_EQ(fresh[0].lordFactor, 1);
  }
}

TEST_F(TableScoresTest, TheBreakdownCountsTheLandlordTwiceAndAResetPutsEveryPartBack) {
  scores.multiply(scores.bright, 2, true);
  scores.multiply(scores.callRob, 3, true);
  scores.multiply(scores.spring, 2, true);
  ASSERT_FALSE(fresh.empty());
  // The parts give 2 x 3 x 2 = 12, and the landlord's factor of 2 makes it 24.
  EXPECT_EQ(fresh.back().total(), 24);
  // Moved off its default, so that the check below proves reset() puts it back.
  g_selectPoke[1] = kDefaultPoke + 1;
  scores.reset();
  const ScoreData data = scores.data(false);
  EXPECT_EQ(data.total(), 1);
  EXPECT_EQ(g_selectPoke[1], kDefaultPoke);
}

TEST_F(TableScoresTest, ANewTotalShowsAtOnceWhenUnchangedOrOneAndAfterItsShakeOtherwise) {
  // A total of 0 is raised to 1, which is drawn without a shake.
  scores.setTotal(0);
  EXPECT_EQ(scores.total(), 1);
  EXPECT_EQ(multiple->getString(), shown(1));
  scores.setTotal(6);
  EXPECT_EQ(scores.total(), 6);
  // The total is already 6 while the label still reads 1; the new text comes only once the shake
  // has run, and the scale must then be back at 1.
  EXPECT_EQ(multiple->getString(), shown(1));
  eng::test::advance(2.f);
  EXPECT_EQ(multiple->getString(), shown(6));
  EXPECT_FLOAT_EQ(multiple->getScale(), 1.f);
  scores.setTotal(6);
  EXPECT_EQ(multiple->getString(), shown(6));
  scores.setTotal(1);
  EXPECT_EQ(multiple->getString(), shown(1));
}

// The hundreds pick the letter and the rest is the number: 0 to 99 is b, the 100s a, the 200s c
// and the 300s d, so 250 gives c50. Levels 400 and -1 lie outside the lists and leave the picture
// alone.
TEST_F(TableScoresTest, ARoomLevelShowsTheTitleOfItsList) {
  struct Case {
    int level;
    const char* picture;  // "": the title stays as it was
  };
  const Case cases[] = {
      {0, "gameScene/title/b0.png"},  {99, "gameScene/title/b99.png"}, {100, "gameScene/title/a0.png"},
      {250, "gameScene/title/c50.png"}, {399, "gameScene/title/d99.png"}, {400, ""}, {-1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string before = title->getPicture();
    scores.showTitle(c.level);
    EXPECT_EQ(title->getPicture(), *c.picture ? c.picture : before);
  }
}

TEST_F(TableScoresTest, TheBaseScoreIsTheRoomsAndNoLabelsDrawNothing) {
  RoomCellData room;
  room.roomId = 101;
  room.baseScore = 50;
  RoomData::getInstance()->setP3ListData({room});
  scores.updateBaseScore(101);
  EXPECT_EQ(scores.baseScore(), 50);
  EXPECT_EQ(base->getString(), "50");
  // Never bound, so it has no widgets: the values are still kept, and each drawing step has to
  // pass over the missing labels.
  TableScores bare;
  bare.updateBaseScore(101);
  bare.setTotal(4);
  bare.showTitle(3);
  EXPECT_EQ(bare.total(), 4);
  EXPECT_EQ(bare.baseScore(), 50);
}

}  // namespace
