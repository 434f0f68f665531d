/*
 * Exercises the scene graph through a small running scene: draw order, lookup, enter and exit,
 * lifetime, refused children, transforms and cascaded opacity and colour. Nodes report events as
 * strings into one journal that a test compares whole, so a wrong order or an extra event fails as
 * surely as a missing one. Drawing and the draining of the autorelease pool happen in a frame, so
 * tests about either must call runFrames between the change and the check. A parent owns its
 * children by reference count, and a freshly created node belongs only to the pool until it is
 * added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestNodes.h"
#include "tests/support/CaseNames.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecorderScene.h"
#include "tests/support/TouchHelpers.h"

namespace eng::test {
namespace {

using Journal = std::vector<std::string>;

// Nodes keep a raw pointer to journal, and ProbeNode writes to it from its destructor, so the
// nodes must be freed before this fixture goes away.
class NodeTest : public EngineTest {
 protected:
  Journal journal;
  Scene* scene = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    scene = runEmptyScene();
  }
};

// Records enter/exit/cleanup per node.
class LifeNode : public Node {
 public:
  // The reference from new goes to the pool, so the caller owns nothing: add the node to a parent,
  // or retain it, before the next frame drains the pool.
  static LifeNode* create(const std::string& name, Journal* j) {
    auto* n = new LifeNode();
    n->setName(name);
    n->journal = j;
    n->autorelease();
    return n;
  }
  // The base call cascades to the children and runs first here, so a child's entry comes before
  // its parent's: "kid:enter", then "top:enter".
  void onEnter() override {
    Node::onEnter();
    journal->push_back(getName() + ":enter");
  }
  // Written before the base call passes the exit on to the children, so the parent's entry comes
  // first: "top:exit", then "kid:exit".
  void onExit() override {
    journal->push_back(getName() + ":exit");
    Node::onExit();
  }
  // Same order as onExit: the entry must precede the base call for the journal to read parent
  // first.
  void cleanup() override {
    journal->push_back(getName() + ":cleanup");
    Node::cleanup();
  }
  // Used without a check in the three hooks, so create sets it before the node can be added
  // anywhere.
  Journal* journal = nullptr;
};

// Children sort by z, and equal z keeps the order of arrival. Here b and e (-1) go before the
// root, then the root itself, then a and d (0) and c (2); a child at z 0 is therefore drawn over
// its parent.
TEST_F(NodeTest, DrawsNegativeZThenItselfThenTheRestInArrivalOrder) {
  ProbeNode* root = ProbeNode::create("root", &journal);
  root->recordDraws = true;
  const std::vector<std::pair<std::string, int>> kids = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
  for (const auto& k : kids) {
    ProbeNode* kid = ProbeNode::create(k.first, &journal);
    kid->recordDraws = true;
    root->addChild(kid, k.second);
  }
  // Gives root an owner besides the pool. Without it the frame's drain would free the whole tree,
  // and the journal would hold "destroyed" entries.
  scene->addChild(root);
  runFrames(1);
  EXPECT_EQ(journal, (Journal{"b:draw", "e:draw", "root:draw", "a:draw", "d:draw", "c:draw"}));

  journal.clear();
  root->reorderChild(root->getChildByName("a"), 0);  // a arrives again: after d
  // A hidden child keeps its place in the tree but writes no draw entry, so c drops off the end of
  // the expected list.
  root->getChildByName("c")->setVisible(false);
  runFrames(1);
  EXPECT_EQ(journal, (Journal{"b:draw", "e:draw", "root:draw", "d:draw", "a:draw"}));
}

TEST_F(NodeTest, LookupByTagAndNameFindsTheFirstMatchAndTagZeroCounts) {
  Node* parent = Node::create();
  Node* zero = Node::create();
  Node* named = Node::create();
  Node* twin = Node::create();
  // The type of the third argument picks the overload: an integer sets the tag, a string sets the
  // name.
  parent->addChild(zero, 0, 0);
  parent->addChild(named, 0, "title");
  parent->addChild(twin, 0, "title");
  EXPECT_EQ(parent->getChildByTag(0), zero);
  EXPECT_EQ(parent->getChildByName("title"), named);
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  EXPECT_EQ(parent->getChildByName<Scene*>("title"), nullptr);  // wrong class
  // Removes only the first match, which is why the next lookup finds twin. With the tag 0 node
  // gone as well, one of the three children is left.
  parent->removeChildByName("title");
  EXPECT_EQ(parent->getChildByName("title"), twin);
  parent->removeChildByTag(0);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, EnterAndExitCascadeWhenASubtreeJoinsOrLeavesTheRunningScene) {
  LifeNode* top = LifeNode::create("top", &journal);
  LifeNode* kid = LifeNode::create("kid", &journal);
  top->addChild(kid);
  EXPECT_TRUE(journal.empty());  // the parent is not running
  scene->addChild(top);
  EXPECT_TRUE(kid->isRunning());
  EXPECT_EQ(journal, (Journal{"kid:enter", "top:enter"}));

  journal.clear();
  // Passing false takes the subtree off stage without cleanup, so no cleanup entries appear. No
  // frame has run since create, so the pool still holds top and it can be added again without a
  // retain.
  top->removeFromParentAndCleanup(false);
  EXPECT_EQ(journal, (Journal{"top:exit", "kid:exit"}));
  EXPECT_FALSE(kid->isRunning());

  journal.clear();
  scene->addChild(top);
  // The default also cleans up, and only after the whole subtree has exited; both passes go from
  // parent to child.
  top->removeFromParent();
  EXPECT_EQ(journal, (Journal{"kid:enter", "top:enter", "top:exit", "kid:exit", "top:cleanup", "kid:cleanup"}));
}

// Follows the count: create leaves 1 with the pool, addChild makes it 2, and the first drain
// brings it back to 1. Removal must hand that last reference to the pool instead of freeing at
// once, because n is still read on the lines after it.
TEST_F(NodeTest, RemovedNodeLivesUntilThePoolDrains) {
  ProbeNode* n = ProbeNode::create("n", &journal);
  scene->addChild(n);
  runFrames(1);  // the create reference is gone; the parent holds it
  EXPECT_EQ(n->getReferenceCount(), 1u);
  n->removeFromParent();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(n->getParent(), nullptr);
  runFrames(1);
  EXPECT_EQ(journal, (Journal{"n:destroyed"}));

  journal.clear();
  ProbeNode* kept = ProbeNode::create("kept", &journal);
  scene->addChild(kept);
  kept->removeFromParent();
  scene->addChild(kept);  // re-added before the drain: survives
  // The drain drops the pool's references to kept and leaves the one from the second addChild. The
  // second frame shows that no later drain takes that one too.
  runFrames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(kept->getParent(), scene);
}

TEST_F(NodeTest, NodeRemovingItselfInsideItsOwnCallbacksStaysUsable) {
  // From an action, a timer and a touch handler: the node is read after removal.
  ProbeNode* a = ProbeNode::create("a", &journal);
  ProbeNode* b = ProbeNode::create("b", &journal);
  ProbeNode* c = ProbeNode::create("c", &journal);
  for (ProbeNode* n : {a, b, c}) {
    n->setContentSize(Size(100, 100));
    scene->addChild(n);
  }
  // Drops the create references so that the scene is the sole owner. Otherwise the pool would keep
  // each node alive through its callback, and the test would pass whatever removal did.
  runFrames(1);
  std::vector<std::string> seen;
  a->runAction(CallFunc::create([&] {
    a->removeFromParent();
    seen.push_back(a->getName());
  }));
  b->scheduleOnce([&](float) {
    b->removeFromParent();
    seen.push_back(b->getName());
  }, 0.f, "k");
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event*) {
    c->removeFromParent();
    seen.push_back(c->getName());
    return true;
  };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, c);
  // All three callbacks have run and all three nodes are freed when this returns, so it covers a
  // frame as well as the touch. The expected order is touch first, then timers, then actions.
  touchBegin(Vec2(50, 50));
  EXPECT_EQ(seen, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(journal, (Journal{"c:destroyed", "b:destroyed", "a:destroyed"}));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A refused add changes neither node and is logged. The four bad calls are a child that has a
// parent, a null, an ancestor and the node itself, hence the count of 4.
TEST_F(NodeTest, AddingAParentedChildANullOrAnAncestorIsRefused) {
  Node* n = Node::create();
  scene->addChild(n);
  Node* other = Node::create();
  other->addChild(n);
  other->addChild(nullptr);
  Node* grandchild = Node::create();
  n->addChild(grandchild);
  grandchild->addChild(scene);  // a cycle
  grandchild->addChild(grandchild);
  EXPECT_EQ(n->getParent(), scene);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(grandchild->getChildrenCount(), 0u);
  EXPECT_EQ(logs->count("Node::addChild"), 4u);
}

// The rows below fill this by position, so a field moved or inserted here shifts the meaning of
// every row.
struct TransformCase {
  const char* what;
  Vec2 position;
  Vec2 anchor;
  Size size;
  float scaleX, scaleY, rotation;
  Vec2 local;     // a point in the node
  Vec2 world;     // where it lands (parent is the scene at the origin)
  Rect box;       // bounding box in the parent
};

// Combines the running scene of NodeTest with a parameter per case.
class TransformTest : public NodeTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, MapsPointsBothWaysAndBoundsTheBox) {
  const TransformCase& c = GetParam();
  Node* n = Node::create();
  n->setContentSize(c.size);
  n->setAnchorPoint(c.anchor);
  n->setPosition(c.position);
  n->setScale(c.scaleX, c.scaleY);
  n->setRotation(c.rotation);
  scene->addChild(n);
  // The point is mapped out and back, so a wrong inverse fails even when the forward mapping is
  // right. The tolerance absorbs float rounding, which a rotation cannot avoid.
  EXPECT_TRUE(n->convertToWorldSpace(c.local).fuzzyEquals(c.world, 1e-3f)) << c.what;
  EXPECT_TRUE(n->convertToNodeSpace(c.world).fuzzyEquals(c.local, 1e-3f)) << c.what;
  Rect box = n->getBoundingBox();
  EXPECT_TRUE(box.origin.fuzzyEquals(c.box.origin, 1e-3f)) << c.what;
  EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3f) << c.what;
  EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3f) << c.what;
}

// World is position + rotate(scale * (local - anchor * size)). For "scaled", the anchor lies at
// (50, 25), so local (100, 50) is (50, 25) away, doubled to (100, 50), and lands at (200, 150). A
// mirrored node turns the offset (50, -25) into (-50, -25), giving (50, 75), and its box keeps a
// positive width. With y pointing up, a clockwise quarter turn sends (100, 0) to (0, -100) and
// swaps the box's sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(
        TransformCase{"origin anchor", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, {0, 0}, {10, 20}, {10, 20, 100, 50}},
        TransformCase{"centre anchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, {50, 25}, {100, 100},
                      {50, 75, 100, 50}},
        TransformCase{"scaled", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, {100, 50}, {200, 150},
                      {0, 50, 200, 100}},
        TransformCase{"mirrored", {100, 100}, {0.5f, 0.5f}, {100, 50}, -1, 1, 0, {100, 0}, {50, 75},
                      {50, 75, 100, 50}},
        TransformCase{"rotated 90 clockwise", {0, 0}, {0, 0}, {100, 50}, 1, 1, 90, {100, 0}, {0, -100},
                      {0, -100, 50, 100}}),
    NameByWhat());

TEST_F(NodeTest, NestedTransformsCompose) {
  Node* parent = Node::create();
  parent->setPosition(200, 100);
  parent->setScale(2.f);
  Node* child = Node::create();
  child->setPosition(10, 10);
  child->setContentSize(Size(20, 20));
  parent->addChild(child);
  scene->addChild(parent);
  // Local (5, 5) is (15, 15) in the parent, doubled to (30, 30), then moved by (200, 100) to (230,
  // 130).
  EXPECT_TRUE(child->convertToWorldSpace(Vec2(5, 5)).fuzzyEquals(Vec2(230, 130), 1e-3f));
  EXPECT_TRUE(child->convertToNodeSpace(Vec2(230, 130)).fuzzyEquals(Vec2(5, 5), 1e-3f));
  // On screen the child covers x from 220 to 260 and y from 120 to 160, because the parent's scale
  // doubles its 20 by 20 size. So x 259 hits and 261 misses.
  EXPECT_TRUE(child->hitTest(Vec2(259, 159)));
  EXPECT_FALSE(child->hitTest(Vec2(261, 159)));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereAsked) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  child->setOpacity(128);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  parent->setCascadeOpacityEnabled(true);
  // The displayed value multiplies the node's own opacity by its parent's: 128 * 128 / 255 is 64
  // after truncation. Enabling the cascade late updates children that are already attached.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
  parent->setColor(Color3B(255, 0, 0));
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));

  scene->addChild(parent);
  parent->runAction(FadeOut::create(0.1f));
  advance(0.1f);
  EXPECT_EQ(parent->getOpacity(), 0);
  EXPECT_EQ(child->getDisplayedOpacity(), 0);
  // The fade reaches the child only through the displayed value. Its own opacity stays 128, so it
  // would show again if the parent faded back in.
  EXPECT_EQ(child->getOpacity(), 128);
}

// The layer takes the window's size without being told. The alpha of its Color4B becomes the
// node's opacity and the other three channels its colour, so both can be changed later like those
// of a plain node.
TEST_F(NodeTest, SceneAndLayersFillTheWindowAndFoundNodesCastToTheirClass) {
  LayerColor* mask = LayerColor::create(Color4B(0, 0, 0, 180));
  scene->addChild(mask, 0, "mask");
  EXPECT_EQ(mask->getContentSize(), Size(1500, 750));
  EXPECT_EQ(mask->getOpacity(), 180);
  EXPECT_EQ(mask->getColor(), Color3B::BLACK);
  EXPECT_EQ(mask->getBoundingBox().origin, Vec2::ZERO);
  EXPECT_NE(dynamic_cast<Layer*>(scene->getChildByName("mask")), nullptr);
  EXPECT_EQ(mask->getScene(), scene);
}

}  // namespace
}  // namespace eng::test
