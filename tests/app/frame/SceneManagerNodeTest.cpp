/*
 * Runs the scene message pump through whole director frames and checks what reaches a scene, a
 * looper or a queued task. The fixture puts a recording scene on the director, and each test then
 * posts, changes scenes or queues work and calls mainLoop() to see the effect. Record ownership is
 * followed through g_freed, which every counted record raises when it is destroyed. The pump is a
 * singleton that outlives each test, so loopers and watches that refer to test locals have to be
 * taken off it again.
 */
#include "app/frame/SceneManagerNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/frame/ParentScene.h"
#include "engine/Director.h"
#include "engine/TransitionFade.h"
#include "net/link/CLooper.h"
#include "net/link/SceneMessages.h"
#include "net/proto/QzDataX.h"

namespace {

// Records what it is handed; a hook may post more from inside the handler.
class RecorderScene : public ParentScene {
 public:
  static RecorderScene* make() {
    // The new scene is left to the autorelease pool, so a test must hand it to the director before
    // running the next frame.
    auto* s = static_cast<RecorderScene*>(buildScene<RecorderScene>());
    s->autorelease();
    return s;
  }
  // The value is stored before the hooks run, so it is noted even if onPayload takes the record.
  // onHandle runs first and onPayload second, an order the delivery watch test relies on.
  void onMessage(int id, ScenePayload& payload) override {
    got.emplace_back(id, payload.value());
    if (onHandle) onHandle(id);
    if (onPayload) onPayload(payload);
  }
  std::vector<std::pair<int, long>> got;
  std::function<void(int)> onHandle;
  std::function<void(ScenePayload&)> onPayload;
};

// A record that counts how often it is freed.
int g_freed = 0;
// The override makes deletion through a base pointer count as well. The counter is a plain int, so
// counted records must be created and freed on the test's own thread.
struct CountedRecord : QzDataX {
  ~CountedRecord() override { ++g_freed; }
};
// The payload takes over the bare pointer. Nothing here deletes it later, so g_freed shows whether
// the pump or the scene did.
ScenePayload countedRecord() { return ScenePayload::ofRecord(new CountedRecord()); }

struct CountingLooper : CLooper {
  void loop() override {
    // Raised before the hook, so a hook that tests for loops == 1 acts in the first pass and not
    // again.
    ++loops;
    if (onLoop) onLoop();
  }
  int loops = 0;
  std::function<void()> onLoop;
};


ParentScene* failingFactory() { return nullptr; }
ParentScene* firstFactory() { return buildScene<RecorderScene>(); }
// Adds nothing but a type of its own, by which a dynamic_cast can tell which factory built a
// scene.
struct SecondScene : RecorderScene {};
ParentScene* secondFactory() { return buildScene<SecondScene>(); }

class SceneManagerNodeTest : public ::testing::Test {
 protected:
  // runWithScene() is followed by a frame because the tests need the scene to be the running one
  // before they post: a message goes to the scene that runs at that moment. The counter is zeroed
  // here since it is shared by all tests.
  void SetUp() override {
    director = eng::Director::getInstance();
    director->reset();
    pump = SceneManagerNode::getInstance();
    g_freed = 0;
    scene = RecorderScene::make();
    director->runWithScene(scene);
    director->mainLoop();
    ASSERT_EQ(director->getRunningScene(), scene);
  }
  void TearDown() override {
    // The loopers are locals of the test body and are gone by now, so they must leave the pump
    // before the frame below would call them. A looper added twice or already removed is removed
    // again here, which the pump accepts.
    for (CLooper* l : added) pump->removeLooper(l);
    director->mainLoop();
    director->reset();
  }
  void addLooper(CLooper* l) {
    pump->addLooper(l);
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

// Handling 1 posts 3 behind the waiting 2, so the order is 1, 2, 3. One frame empties the queue,
// including what was added while it was being emptied.
TEST_F(SceneManagerNodeTest, MessagesPostedDuringDeliveryArriveInTheSamePass) {
  scene->onHandle = [&](int id) {
    if (id == 1) pump->PostSceneMessage(3, 30L);
  };
  pump->PostSceneMessage(1, 10L);
  pump->PostSceneMessage(2, 20L);
  director->mainLoop();
  std::vector<std::pair<int, long>> want{{1, 10}, {2, 20}, {3, 30}};
  EXPECT_EQ(scene->got, want);
  EXPECT_EQ(pump->pendingMessageCount(), 0u);
}

// Loopers run after the messages of a frame have been delivered. The 7 posted in the first frame
// therefore stays queued, with a pending count of 1, and arrives in the second.
TEST_F(SceneManagerNodeTest, MessagesPostedByALooperWaitForTheNextFrame) {
  CountingLooper looper;
  looper.onLoop = [&] {
    if (looper.loops == 1) pump->PostSceneMessage(7);
  };
  addLooper(&looper);
  director->mainLoop();
  EXPECT_TRUE(scene->got.empty());
  EXPECT_EQ(pump->pendingMessageCount(), 1u);
  director->mainLoop();
  ASSERT_EQ(scene->got.size(), 1u);
  EXPECT_EQ(scene->got[0].first, 7);
}

// The watch sees each handled message around its handler, the record
// still there before and gone after a handler that took it; a dropped
// message is never shown to it.
TEST_F(SceneManagerNodeTest, DeliveryWatchSeesEachHandledMessageAroundItsHandler) {
  std::vector<std::string> seen;
  // The pump calls this twice per handled message, with handled false and then true. The payload
  // is const here: a watch can look at the record but not take it.
  pump->setDeliveryWatch([&](int id, const ScenePayload& payload, bool handled) {
    seen.push_back(std::to_string(id) + (handled ? " after" : " before") + (payload.hasRecord() ? " record" : ""));
  });
  // The record taken is not stored, so it is destroyed at once and the call after the handler no
  // longer shows one.
  scene->onPayload = [](ScenePayload& payload) { payload.take(); };
  scene->onHandle = [&](int id) { seen.push_back("handler " + std::to_string(id)); };
  pump->PostSceneMessage(kSceneMsgChat, countedRecord());
  pump->PostSceneMessage(5, 1L);
  director->mainLoop();
  RecorderScene* covering = RecorderScene::make();
  // Posted to the first scene, which is covered before the next frame. It is dropped, so no entry
  // for 6 may appear in the list.
  pump->PostSceneMessage(6, 1L);
  director->pushScene(covering);
  director->mainLoop();
  // The watch holds a reference to the local list, so it has to be cleared before the test
  // returns.
  pump->setDeliveryWatch({});
  const std::string chat = std::to_string(kSceneMsgChat);
  EXPECT_EQ(seen, (std::vector<std::string>{chat + " before record", "handler " + chat, chat + " after", "5 before",
                                            "handler 5", "5 after"}));
}

// A message belongs to the scene that was running when it was posted. Once another scene is pushed
// on top, neither gets it, and the pump frees the record it carried.
TEST_F(SceneManagerNodeTest, MessageForACoveredSceneIsDroppedAndFreed) {
  pump->PostSceneMessage(kSceneMsgKicked, countedRecord());
  RecorderScene* table = RecorderScene::make();
  director->pushScene(table);
  director->mainLoop();
  EXPECT_TRUE(scene->got.empty());
  EXPECT_TRUE(table->got.empty());
  EXPECT_EQ(g_freed, 1);
}

TEST_F(SceneManagerNodeTest, MessagePostedDuringAFadeIsDroppedAtOnce) {
  RecorderScene* next = RecorderScene::make();
  director->replaceScene(eng::TransitionFade::create(0.2f, next));
  director->mainLoop();
  // During the fade the running scene is the transition itself, which is not a ParentScene, so
  // there is nobody to address a message to.
  ASSERT_EQ(dynamic_cast<ParentScene*>(director->getRunningScene()), nullptr);
  pump->PostSceneMessage(kSceneMsgChat, countedRecord());
  // Checked before any further frame: the message is refused and its record freed inside the post
  // call, not at a later delivery.
  EXPECT_EQ(pump->pendingMessageCount(), 0u);
  EXPECT_EQ(g_freed, 1);
  // The limit of 30 frames turns a fade that never ends into a failed assertion instead of a hang.
  for (int i = 0; i < 30 && director->getRunningScene() != next; ++i) director->mainLoop();
  ASSERT_EQ(director->getRunningScene(), next);
  pump->PostSceneMessage(kSceneMsgChat, countedRecord());
  director->mainLoop();
  EXPECT_EQ(next->got.size(), 1u);
  EXPECT_EQ(g_freed, 2);
}

// Who gets a message, and what it does with the record.
enum class Receiver { kHandlesNothing, kReads, kTakesAndFrees, kTakesAndKeeps, kCovered, kReplaced };

// The enum value is the index into the names, so both lists must keep the same order. Test names
// must also be unique and made of letters and digits.
std::string receiverName(const ::testing::TestParamInfo<Receiver>& info) {
  static const char* const names[] = {"HandlesNothing", "Reads", "TakesAndFrees", "TakesAndKeeps", "Covered", "Replaced"};
  return names[static_cast<int>(info.param)];
}

class PayloadOwnershipTest : public SceneManagerNodeTest, public ::testing::WithParamInterface<Receiver> {};

TEST_P(PayloadOwnershipTest, EveryRecordIsFreedExactlyOnce) {
  std::vector<std::unique_ptr<IDataX>> kept;
  ParentScene* receiver = nullptr;
  switch (GetParam()) {
    // A plain ParentScene runs the base class handler, which leaves the record to the pump. The
    // extra frame makes it the running scene before anything is posted.
    case Receiver::kHandlesNothing: {
      auto* plain = static_cast<ParentScene*>(buildScene<ParentScene>());
      plain->autorelease();
      director->replaceScene(plain);
      director->mainLoop();
      receiver = plain;
      break;
    }
    case Receiver::kReads:
      scene->onPayload = [](ScenePayload& p) {
        int marker = 0;
        if (p.hasRecord()) p.record()->GetInt(1, marker);
      };
      break;
    case Receiver::kTakesAndFrees:
      scene->onPayload = [](ScenePayload& p) { p.take(); };
      break;
    case Receiver::kTakesAndKeeps:
      scene->onPayload = [&](ScenePayload& p) {
        // Messages without a record give nothing to take. Skipping those keeps the size of kept
        // equal to the number of records delivered.
        if (auto record = p.take()) kept.push_back(std::move(record));
      };
      break;
    // Covered and Replaced use the recorder as it is; their scene change has to come after the
    // posting.
    default:
      break;
  }
  if (receiver == nullptr) receiver = scene;
  ASSERT_EQ(director->getRunningScene(), receiver);
  int records = 0;
  for (const SceneMessageKind& kind : sceneMessageKinds()) {
    // Every kind is given a record, even those that don't carry one, so both ways of freeing are
    // covered in one run.
    pump->PostSceneMessage(kind.id, countedRecord());
    if (kind.carriesRecord) ++records;
  }
  if (GetParam() == Receiver::kCovered) {
    director->pushScene(RecorderScene::make());
  } else if (GetParam() == Receiver::kReplaced) {
    director->replaceScene(RecorderScene::make());
  }
  director->mainLoop();
  director->mainLoop();
  EXPECT_EQ(pump->pendingMessageCount(), 0u);
  // A record under an id without one is freed when posted; the others once
  // the pump is done with them, unless the scene keeps them.
  const int total = static_cast<int>(sceneMessageKinds().size());
  const bool keeps = GetParam() == Receiver::kTakesAndKeeps;
  // With 10 kinds of which 6 carry a record, a keeping scene would leave 4 freed here and 6 in
  // kept.
  EXPECT_EQ(g_freed, keeps ? total - records : total);
  EXPECT_EQ(kept.size(), GetParam() == Receiver::kTakesAndKeeps ? static_cast<size_t>(records) : 0u);
  kept.clear();
  // After the kept ones go, the count must match the number of kinds: less means a leak, more
  // means a record freed twice.
  EXPECT_EQ(g_freed, static_cast<int>(sceneMessageKinds().size()));
}

INSTANTIATE_TEST_SUITE_P(Receivers, PayloadOwnershipTest,
                         ::testing::Values(Receiver::kHandlesNothing, Receiver::kReads, Receiver::kTakesAndFrees,
                                           Receiver::kTakesAndKeeps, Receiver::kCovered, Receiver::kReplaced),
                         receiverName);

// The record is freed while posting, before any frame, but the message itself is still delivered,
// with value 0 and no record.
TEST_F(SceneManagerNodeTest, ARecordUnderAnIdWithoutOneIsFreedAndTheMessageGoesOn) {
  pump->PostSceneMessage(kSceneMsgHint, countedRecord());
  EXPECT_EQ(g_freed, 1);
  bool sawRecord = true;
  scene->onPayload = [&](ScenePayload& p) { sawRecord = p.hasRecord(); };
  director->mainLoop();
  EXPECT_EQ(scene->got, (std::vector<std::pair<int, long>>{{kSceneMsgHint, 0}}));
  EXPECT_FALSE(sawRecord);
}

// The second add of the same looper is ignored, so 1 shows up once. The third looper joins behind
// the second during the pass and still gets its turn, giving 1, 2, 3.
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
  addLooper(&a);
  addLooper(&b);
  director->mainLoop();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  CountingLooper stranger;
  // Removing a looper that was never added must leave the others registered.
  pump->removeLooper(&stranger);
  pump->removeLooper(&a);
  order.clear();
  director->mainLoop();
  EXPECT_EQ(order, (std::vector<int>{2, 3}));
}

// A later registration under the same name replaces the earlier one. A null name is ignored, while
// a null factory, a factory that returns null and an unknown name all make getScene() return null.
TEST_F(SceneManagerNodeTest, SceneFactoriesByName) {
  pump->registerScene("TestScene", firstFactory);
  pump->registerScene("TestScene", secondFactory);
  pump->registerScene(nullptr, firstFactory);
  pump->registerScene("NullFactory", nullptr);
  pump->registerScene("Failing", failingFactory);
  eng::Scene* made = pump->getScene("TestScene");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<SecondScene*>(made), nullptr);
  EXPECT_EQ(static_cast<ParentScene*>(made)->getSceneName(), "TestScene");
  EXPECT_NE(pump->getScene("TestScene"), made);  // a new scene on every call
  EXPECT_EQ(pump->getScene("Failing"), nullptr);
  EXPECT_EQ(pump->getScene("NullFactory"), nullptr);
  EXPECT_EQ(pump->getScene("Unknown"), nullptr);
}

TEST_F(SceneManagerNodeTest, TasksFromAnotherThreadRunInOrderOnTheNextVisit) {
  std::thread java([&] {
    for (int state = 1; state <= 3; ++state) {
      // The state is captured by value, since the loop variable has moved on by the time the task
      // runs.
      SceneManagerNode::postMainThreadTask(
          [state] { SceneManagerNode::getInstance()->PostSceneMessage(kSceneMsgNetworkState, static_cast<long>(state)); });
    }
  });
  java.join();
  EXPECT_TRUE(scene->got.empty());
  // The tasks run before the messages of the same frame are delivered, so one frame is enough for
  // both steps.
  director->mainLoop();
  std::vector<std::pair<int, long>> want{{kSceneMsgNetworkState, 1}, {kSceneMsgNetworkState, 2}, {kSceneMsgNetworkState, 3}};
  EXPECT_EQ(scene->got, want);
}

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
  // 4 threads times 250 tasks make 1000, and a single frame must run them all. The counter is a
  // local taken by reference, so no task may be left for later.
  EXPECT_EQ(ran.load(), 1000);
}

}  // namespace
