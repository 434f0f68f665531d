/*
 * Checks the lookup helpers that other tests use to reach nodes by path, name, tag or class, on a
 * chain of three nodes below the scene.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NodeLookup.h"

namespace eng::test {
namespace {

class SupportTest : public EngineTest {};

TEST_F(SupportTest, NamePathsTagsAndClassesFindNodesOrNull) {
  Scene* scene = runEmptyScene();
  Node* panel = Node::create();
  Layer* list = Layer::create();
  Node* button = Node::create();
  scene->addChild(panel, 0, "panel");
  panel->addChild(list, 0, "list");
  list->addChild(button, 0, "ok");
  button->setTag(12);
  EXPECT_EQ(findInScene("panel/list/ok"), button);
  // Empty parts of a path are skipped. Each remaining part must name a direct child, so "panel/ok"
  // finds nothing, while findByName searches the whole subtree.
  EXPECT_EQ(findNode(scene, "panel//list/ok/"), button);
  EXPECT_EQ(findInScene("panel/ok"), nullptr);
  EXPECT_EQ(findNode(nullptr, "panel"), nullptr);
  EXPECT_EQ(findByName(scene, "ok"), button);
  EXPECT_EQ(findByTag(scene, 12), button);
  EXPECT_EQ(findByClass<Layer>(scene), list);
}

}  // namespace
}  // namespace eng::test
