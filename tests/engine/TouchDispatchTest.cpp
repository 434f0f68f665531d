/*
 * Checks who hears a touch or the back key, in which order, and what happens when a listener
 * disappears halfway. Listeners are tied to nodes, so their order follows the scene graph,
 * front-most first. The return value of onTouchBegan decides whether a listener claims the touch;
 * only claimers get the later phases, and a swallowing claimer also hides the touch from those
 * behind. The fixture's listeners write "name:phase" into a journal, which each test compares
 * whole to catch calls that should not have come.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TouchHelpers.h"

namespace eng::test {
namespace {

using Journal = std::vector<std::string>;

class TouchDispatchTest : public EngineTest {
 protected:
  Scene* scene = nullptr;
  Journal journal;
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();

  void SetUp() override {
    EngineTest::SetUp();
    scene = runEmptyScene();
  }

  // A full-window node with a listener that records every phase and claims
  // the touch when `claim` is set.
  EventListenerTouchOneByOne* listen(Node* node, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    // Copied into the callbacks, so an entry can be written without touching the node, which may
    // be gone by then.
    const std::string name = node->getName();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this, name, claim](Touch*, Event*) {
      journal.push_back(name + ":began");
      return claim;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { journal.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { journal.push_back(name + ":ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { journal.push_back(name + ":cancelled"); };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  // The nodes cover the whole window, so position never decides who is asked, only the order and
  // the claims.
  Node* add(Node* parent, const std::string& name, int z = 0) {
    Node* n = Node::create();
    n->setContentSize(Size(1500, 750));
    parent->addChild(n, z, name);
    return n;
  }
};

// Drawing runs under, back, inner, later, front, and touches go through that list backwards. inner
// has z 1 but stays below later (z 0), because z only sorts siblings.
TEST_F(TouchDispatchTest, BeganGoesFrontMostFirstInDrawOrder) {
  Node* back = add(scene, "back", 0);
  Node* front = add(scene, "front", 5);
  Node* inner = add(back, "inner", 1);     // drawn over back, under front
  Node* under = add(back, "under", -1);    // drawn before back itself
  Node* later = add(scene, "later", 0);    // same z as back, arrives later: over it
  // Registered in an order that matches neither list, so the result must come from the tree. With
  // no claim, all five are asked and none hears the end.
  for (Node* n : {back, front, inner, under, later}) listen(n, false, false);
  tapAt(Vec2(10, 10));
  EXPECT_EQ(journal, (Journal{"front:began", "later:began", "inner:began", "back:began", "under:began"}));
}

TEST_F(TouchDispatchTest, ASwallowingClaimHidesTheTouchFromEveryoneBehind) {
  listen(add(scene, "back"), true, false);
  listen(add(scene, "front", 1), true, true);
  drag({Vec2(1, 1), Vec2(5, 5)});
  EXPECT_EQ(journal, (Journal{"front:began", "front:moved", "front:ended"}));
}

// middle is asked but refuses, so it drops out after began; the two claimers then get each later
// phase front first.
TEST_F(TouchDispatchTest, NonSwallowingClaimersAllGetTheRestOfTheTouch) {
  listen(add(scene, "back"), true, false);
  listen(add(scene, "middle", 1), false, false);
  listen(add(scene, "front", 2), true, false);
  drag({Vec2(1, 1), Vec2(5, 5)});
  EXPECT_EQ(journal, (Journal{"front:began", "middle:began", "back:began", "front:moved", "back:moved",
                              "front:ended", "back:ended"}));
}

// Swallowing takes effect only with a claim: front is set to swallow but refuses, so back is still
// asked.
TEST_F(TouchDispatchTest, RefusedBeganFallsThroughAndOnlyTheClaimerHearsTheRest) {
  listen(add(scene, "back"), true, true);
  listen(add(scene, "front", 1), false, true);
  pressThenCancel(Vec2(3, 3));
  EXPECT_EQ(journal, (Journal{"front:began", "back:began", "back:cancelled"}));
}

// A hidden ancestor silences a listener although its own node is visible, and so does having no
// parent. Both skipped listeners would claim and swallow, so one wrong call would also hide
// "visible".
TEST_F(TouchDispatchTest, HiddenOrOffStageListenersAreSkipped) {
  Node* hiddenParent = add(scene, "hiddenParent", 3);
  hiddenParent->setVisible(false);
  listen(add(hiddenParent, "child"), true, true);
  Node* offstage = Node::create();
  offstage->setName("offstage");
  listen(offstage, true, true);
  listen(add(scene, "visible"), false, false);
  tapAt(Vec2(1, 1));
  EXPECT_EQ(journal, (Journal{"visible:began"}));

  // A covered scene's listeners are off stage too.
  journal.clear();
  Director::getInstance()->pushScene(Scene::create());
  // Lets the scene change take effect before the tap.
  runFrames(1);
  tapAt(Vec2(1, 1));
  EXPECT_TRUE(journal.empty());
}

// Losing the claimer's visibility or enabled state suppresses moves, and the end arrives as a
// cancel. A widget can thus undo its pressed look without taking the release for a click.
TEST_F(TouchDispatchTest, AClaimerLostMidTouchHearsNoMoveAndACancelForTheEnd) {
  struct Case {
    const char* how;
    std::function<void(Node* holder, EventListener* l)> lose;
  };
  const std::vector<Case> cases{
      {"hidden ancestor", [](Node* holder, EventListener*) { holder->setVisible(false); }},
      {"disabled listener", [](Node*, EventListener* l) { l->setEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    journal.clear();
    Node* holder = add(scene, "holder");
    Node* claimer = add(holder, "claimer");
    EventListener* l = listen(claimer, true, true);
    touchBegin(Vec2(5, 5));
    c.lose(holder, l);
    touchMove(Vec2(8, 8));
    touchEnd(Vec2(8, 8));
    EXPECT_EQ(journal, (Journal{"claimer:began", "claimer:cancelled"}));
    // Takes the claimer and its listener away, so the next case starts with one listener only.
    holder->removeFromParent();
  }
}

TEST_F(TouchDispatchTest, TouchCarriesStartPreviousAndDelta) {
  Node* n = add(scene, "n");
  std::vector<Vec2> seen;
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    seen.push_back(t->getStartLocation());
    seen.push_back(t->getPreviousLocation());
    seen.push_back(t->getDelta());
  };
  l->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
  dispatcher->addEventListenerWithSceneGraphPriority(l, n);
  drag({Vec2(10, 10), Vec2(20, 15), Vec2(25, 30)});
  // Each move adds start, previous and delta. The first goes from (10, 10) to (20, 15), a delta of
  // (10, 5); the second goes on to (25, 30), a delta of (5, 15). The start stays (10, 10), and the
  // last entry is where the touch ended.
  EXPECT_EQ(seen, (std::vector<Vec2>{{10, 10}, {10, 10}, {10, 5}, {10, 10}, {20, 15}, {5, 15}, {25, 30}}));
}

TEST_F(TouchDispatchTest, AListenerRemovedDuringATouchHearsNoMore) {
  Node* dialog = add(scene, "dialog", 1);
  auto* l = listen(dialog, true, true);
  // Keeps the listener object valid for the hasListener check after its node is gone.
  l->retain();
  touchBegin(Vec2(1, 1));
  dialog->removeFromParent();
  touchMove(Vec2(2, 2));
  touchEnd(Vec2(2, 2));
  // Unlike hiding or disabling, removal brings no cancel, so code that removes a node mid-touch
  // must do its own tidying.
  EXPECT_EQ(journal, (Journal{"dialog:began"}));
  EXPECT_FALSE(dispatcher->hasListener(l));  // gone with its node
  l->release();
}

TEST_F(TouchDispatchTest, AListenerRemovedByAnotherDuringDispatchIsNotCalled) {
  Node* back = add(scene, "back");
  EventListenerTouchOneByOne* backListener = listen(back, true, true);
  auto* front = EventListenerTouchOneByOne::create();
  front->onTouchBegan = [&](Touch*, Event*) {
    journal.push_back("front:began");
    dispatcher->removeEventListener(backListener);  // its last reference
    return false;
  };
  dispatcher->addEventListenerWithSceneGraphPriority(front, add(scene, "front", 1));
  // Leaves the dispatcher as the sole owner of backListener, so the removal inside the callback
  // gives up the last reference while the dispatch is still under way.
  runFrames(1);  // the create references are gone
  tapAt(Vec2(1, 1));
  // front refuses the touch, so back would be next in line; the missing "back:began" shows that
  // the removal took effect within the same dispatch.
  EXPECT_EQ(journal, (Journal{"front:began"}));
}

TEST_F(TouchDispatchTest, UnknownTouchesAreIgnoredAndAStaleOneIsCancelled) {
  listen(add(scene, "n"), true, true);
  touchMove(Vec2(1, 1));
  touchEnd(Vec2(1, 1));
  EXPECT_TRUE(journal.empty());
  touchBegin(Vec2(1, 1));
  // A second began for the same touch cancels the old one first, so the listener always sees a
  // finished sequence before a new one.
  touchBegin(Vec2(2, 2));  // the first one's end was lost
  touchEnd(Vec2(2, 2));
  EXPECT_EQ(journal, (Journal{"n:began", "n:cancelled", "n:began", "n:ended"}));
}

TEST_F(TouchDispatchTest, BackKeyGoesFrontFirstUntilStopped) {
  // Builds a listener that writes the key's number and, if asked, stops the event from going
  // further back.
  auto keys = [this](Node* node, bool stop) {
    auto* l = EventListenerKeyboard::create();
    const std::string name = node->getName();
    l->onKeyReleased = [this, name, stop](EventKeyboard::KeyCode key, Event* e) {
      journal.push_back(name + ":" + std::to_string(static_cast<int>(key)));
      if (stop) e->stopPropagation();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
  };
  Node* hall = add(scene, "hall");
  Node* dialog = add(scene, "dialog", 11);
  Node* hidden = add(scene, "hidden", 20);
  hidden->setVisible(false);
  keys(hall, false);
  keys(dialog, false);
  keys(hidden, false);
  pressBack();
  // hidden has the highest z and would come first if it were visible. 6 is the number of the key
  // that pressBack sends.
  EXPECT_EQ(journal, (Journal{"dialog:6", "hall:6"}));

  journal.clear();
  dispatcher->removeEventListenersForTarget(dialog);
  Node* top = add(scene, "top", 12);
  keys(top, true);
  pressBack();
  // The dialog's listener has been removed, and top stops the event before it reaches hall.
  EXPECT_EQ(journal, (Journal{"top:6"}));
}

}  // namespace
}  // namespace eng::test
