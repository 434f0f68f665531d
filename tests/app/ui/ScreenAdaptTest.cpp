/*
 * Checks that a node moves right by a share of a negative global offset and stays put at zero or
 * above; the offset is zeroed at the end, as it outlives the test.
 */
#include "app/ui/ScreenAdapt.h"

#include <gtest/gtest.h>

#include "app/state/AppGlobals.h"
#include "engine/Node.h"
#include "tests/support/EngineTest.h"

namespace {

using ScreenAdaptTest = eng::test::EngineTest;

TEST_F(ScreenAdaptTest, PullsNodesInOnNarrowScreensOnly) {
  struct Case {
    float offset, factor, x;
  } cases[] = {{-83.f, 0.5f, 141.5f}, {-83.f, 1.f, 183.f}, {0.f, 0.5f, 100.f}, {62.f, 1.f, 100.f}};
  for (const Case& c : cases) {
    g_offsetWinSizeX = c.offset;
    eng::Node* node = eng::Node::create();
    node->setPosition(100, 30);
    addScreenAdapt(node, c.factor);
    // For offset -83 and factor 0.5 that is 100 + 41.5 = 141.5.
    EXPECT_FLOAT_EQ(node->getPositionX(), c.x) << c.offset << " " << c.factor;
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
  }
  addScreenAdapt(nullptr, 1.f);
  g_offsetWinSizeX = 0.f;
}

}  // namespace
