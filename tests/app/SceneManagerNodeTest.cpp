/*
 * Tests the pump that runs in the director's loop and hands queued messages to the running scene,
 * calls the loopers, builds scenes by name and runs tasks posted from other threads. Each test
 * starts with a recording scene already running, posts or registers something, steps mainLoop() by
 * hand and compares what arrived. Within one frame the tests show tasks and messages handled first
 * and loopers after them.
 */
#include "app/SceneManagerNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "app/CLooper.h"
#include "app/ParentScene.h"
#include "app/SceneMessages.h"
#include "engine/Director.h"
#include "engine/TransitionFade.h"

namespace {

// Records what it is handed; a hook may post more from inside the handler.
class RecorderScene : public ParentScene {
 public:
  static RecorderScene* make() {
    auto* s = static_cast<RecorderScene*>(buildScene<RecorderScene>());
    s->autorelease();
    return s;
  }
  void onMessage(int id, void* data) override {
    // Recorded before the hook runs, so a message posted from inside the hook cannot appear ahead
    // of the one that caused it.
    got.emplace_back(id, sceneMsgDataInt(data));
    if (onHandle) onHandle(id);
  }
  std::vector<std::pair<int, long>> got;
  std::function<void(int)> onHandle;
};

struct CountingLooper : CLooper {
  void loop() override {
    // Counted before onLoop is called, so a hook that tests loops == 1 acts on the first pass
    // alone.
    ++loops;
    if (onLoop) onLoop();
  }
  int loops = 0;
  std::function<void()> onLoop;
};

int g_released = 0;
// The payloads here are integers carried in the pointer, so there is nothing to free and counting
// the calls is enough.
void countRelease(void*) { ++g_released; }

ParentScene* failingFactory() { return nullptr; }
ParentScene* firstFactory() { return buildScene<RecorderScene>(); }
// A type of its own lets the factory test see which of two registrations was used.
struct SecondScene : RecorderScene {};
ParentScene* secondFactory() { return buildScene<SecondScene>(); }

class SceneManagerNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    director = eng::Director::getInstance();
    director->reset();
    pump = SceneManagerNode::getInstance();
    // A global, because the release callback is a plain function; it is cleared so that counts do
    // not carry over between tests.
    g_released = 0;
    scene = RecorderScene::make();
    director->runWithScene(scene);
    // runWithScene takes effect in the main loop, so the scene is not running until this step.
    director->mainLoop();
    ASSERT_EQ(director->getRunningScene(), scene);
  }
  void TearDown() override {
    for (CLooper* l : added) pump->removeLooper(l);
    director->mainLoop();
    director->reset();
  }
  void addLooper(CLooper* l) {
    pump->addLooper(l);
    // Loopers are noted here because the pump is shared between tests and TearDown must take them
    // out. One added twice is also listed and removed twice, so removing an absent looper has to
    // be harmless.
    added.push_back(l);
  }

  eng::Director* director = nullptr;
  SceneManagerNode* pump = nullptr;
  RecorderScene* scene = nullptr;
  std::vector<CLooper*> added;
};

TEST_F(SceneManagerNodeTest, InstallsItselfAsTheNotificationNode) {
  EXPECT_EQ(director->getNotificationNode(), pump);
}

// Message 3 is posted while 1 is being handled and joins the end of the queue, behind 2. Delivery
// goes on until the queue is empty, so one frame gives 1, 2, 3.
TEST_F(SceneManagerNodeTest, MessagesPostedDuringDeliveryArriveInTheSamePass) {
  scene->onHandle = [&](int id) {
    if (id == 1) pump->PostSceneMessage(3, sceneMsgIntData(30));
  };
  pump->PostSceneMessage(1, sceneMsgIntData(10));
  pump->PostSceneMessage(2, sceneMsgIntData(20));
  director->mainLoop();
  std::vector<std::pair<int, long>> want{{1, 10}, {2, 20}, {3, 30}};
  EXPECT_EQ(scene->got, want);
  EXPECT_EQ(pump->pendingMessageCount(), 0u);
}

TEST_F(SceneManagerNodeTest, MessagesPostedByALooperWaitForTheNextFrame) {
  CountingLooper looper;
  looper.onLoop = [&] {
    // Posts on the first pass alone, so the second frame has exactly one message to deliver.
    if (looper.loops == 1) pump->PostSceneMessage(7);
  };
  addLooper(&looper);
  director->mainLoop();
  // The looper ran after this frame's delivery was over, which leaves its message pending.
  EXPECT_TRUE(scene->got.empty());
  EXPECT_EQ(pump->pendingMessageCount(), 1u);
  director->mainLoop();
  ASSERT_EQ(scene->got.size(), 1u);
  EXPECT_EQ(scene->got[0].first, 7);
}

// A message belongs to the scene that was running when it was posted. By delivery the table has
// taken over, so neither scene gets it and the payload is released once.
TEST_F(SceneManagerNodeTest, MessageForACoveredSceneIsDroppedAndReleased) {
  pump->PostSceneMessage(5, sceneMsgIntData(1), countRelease);
  RecorderScene* table = RecorderScene::make();
  director->pushScene(table);
  director->mainLoop();
  EXPECT_TRUE(scene->got.empty());
  EXPECT_TRUE(table->got.empty());
  EXPECT_EQ(g_released, 1);
}

TEST_F(SceneManagerNodeTest, MessagePostedDuringAFadeIsDroppedAtOnce) {
  RecorderScene* next = RecorderScene::make();
  director->replaceScene(eng::TransitionFade::create(0.2f, next));
  director->mainLoop();
  // During the fade the running scene is the transition, which is not a ParentScene, so a message
  // has no receiver.
  ASSERT_EQ(dynamic_cast<ParentScene*>(director->getRunningScene()), nullptr);
  pump->PostSceneMessage(9, sceneMsgIntData(1), countRelease);
  EXPECT_EQ(pump->pendingMessageCount(), 0u);
  EXPECT_EQ(g_released, 1);
  // A delivered payload belongs to the handler: no release.
  for (int i = 0; i < 30 && director->getRunningScene() != next; ++i) director->mainLoop();
  ASSERT_EQ(director->getRunningScene(), next);
  pump->PostSceneMessage(9, sceneMsgIntData(1), countRelease);
  director->mainLoop();
  EXPECT_EQ(next->got.size(), 1u);
  // Still 1 from the dropped message above.
  EXPECT_EQ(g_released, 1);
}

TEST_F(SceneManagerNodeTest, LoopersRunInOrderWithoutDuplicates) {
  std::vector<int> order;
  CountingLooper a, b, c;
  a.onLoop = [&] { order.push_back(1); };
  b.onLoop = [&] {
    order.push_back(2);
    // Added during the pass: runs in this pass.
    if (b.loops == 1) addLooper(&c);
  };
  c.onLoop = [&] { order.push_back(3); };
  addLooper(&a);
  // The second add must be ignored, or the order would begin with 1, 1.
  addLooper(&a);
  addLooper(&b);
  director->mainLoop();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  CountingLooper stranger;
  // Removing a looper that was never added must leave the others as they are.
  pump->removeLooper(&stranger);
  pump->removeLooper(&a);
  order.clear();
  director->mainLoop();
  EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

TEST_F(SceneManagerNodeTest, SceneFactoriesByName) {
  pump->registerScene("TestScene", firstFactory);
  // The later registration under the same name wins, which the SecondScene cast below confirms.
  pump->registerScene("TestScene", secondFactory);
  pump->registerScene(nullptr, firstFactory);
  pump->registerScene("NullFactory", nullptr);
  pump->registerScene("Failing", failingFactory);
  eng::Scene* made = pump->getScene("TestScene");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<SecondScene*>(made), nullptr);
  // The factory sets no name; the scene carries the one it was registered under.
  EXPECT_EQ(static_cast<ParentScene*>(made)->getSceneName(), "TestScene");
  EXPECT_NE(pump->getScene("TestScene"), made);  // a new scene on every call
  EXPECT_EQ(pump->getScene("Failing"), nullptr);
  EXPECT_EQ(pump->getScene("NullFactory"), nullptr);
  EXPECT_EQ(pump->getScene("Unknown"), nullptr);
}

TEST_F(SceneManagerNodeTest, TasksFromAnotherThreadRunInOrderOnTheNextVisit) {
  std::thread java([&] {
    for (int state = 1; state <= 3; ++state) {
      SceneManagerNode::postMainThreadTask(
          [state] { SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgNetworkState, sceneMsgIntData(state)); });
    }
  });
  // Joining first makes sure that all three tasks are queued. The recorder is still empty after
  // it, so posting alone delivers nothing.
  java.join();
  EXPECT_TRUE(scene->got.empty());
  // One frame is enough for both steps: the tasks run and post their messages, which are then
  // delivered in the same pass.
  director->mainLoop();
  std::vector<std::pair<int, long>> want{{kSceneMsgNetworkState, 1}, {kSceneMsgNetworkState, 2}, {kSceneMsgNetworkState, 3}};
  EXPECT_EQ(scene->got, want);
}

// Four threads post 250 tasks each, and a single frame after the joins must run all 1000. A lower
// count would mean that tasks were lost while threads were posting together.
TEST_F(SceneManagerNodeTest, TasksHandedOverConcurrentlyAllRun) {
  std::atomic<int> ran{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) SceneManagerNode::postMainThreadTask([&] { ++ran; });
    });
  }
  for (std::thread& t : threads) t.join();
  director->mainLoop();
  EXPECT_EQ(ran.load(), 1000);
}

}  // namespace
