/*
 * Checks that notifications handed over by worker threads are posted on the thread that drains the
 * queue, in order and without losing or leaking their objects. Producers push counted payloads
 * into a TSNotificationQueue, or into a GameNetBean that offers the same hand-over, while the test
 * thread takes them out one at a time. Observers on the shared notification center count what
 * arrives, and the payload destructor counts what is freed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "net/GameNetBean.h"
#include "net/TSNotificationQueue.h"

namespace {

// Atomic so that a payload may be destroyed on any thread; SetUp sets it back to 0 for each test.
std::atomic<int> g_destroyed{0};

class Payload : public eng::Ref {
 public:
  Payload(int producer, int seq) : producer(producer), seq(seq) {}
  ~Payload() override { ++g_destroyed; }
  int producer;
  int seq;
};

class CrossThreadQueueTest : public ::testing::Test {
 protected:
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  void SetUp() override { g_destroyed = 0; }
  // The observers refer to locals of the finished test, so none may stay registered in the shared
  // center.
  void TearDown() override { nc.reset(); }
};

TEST_F(CrossThreadQueueTest, ManyProducersOneConsumerKeepEachProducersOrder) {
  constexpr int kProducers = 4;
  constexpr int kEach = 500;
  TSNotificationQueue queue;
  std::map<int, int> nextSeq;
  int received = 0;
  nc.addObserver(this, [&](void* object) {
    auto* p = static_cast<Payload*>(object);
    // A producer not seen before starts at 0 in the map, so its first payload has to carry 0 and
    // each later one the next number. Order between different producers is not checked.
    EXPECT_EQ(p->seq, nextSeq[p->producer]) << "producer " << p->producer;
    nextSeq[p->producer] = p->seq + 1;
    ++received;
    // An observer may hand the next one over from inside the post.
    if (p->seq == 0) queue.pushValue("inner", nullptr);
  }, "payload");
  int inner = 0;
  nc.addObserver(this, [&](void*) { ++inner; }, "inner");

  std::vector<std::thread> producers;
  for (int t = 0; t < kProducers; ++t) {
    producers.emplace_back([&queue, t] {
      for (int i = 0; i < kEach; ++i) {
        // Handed over: this thread never touches it again.
        queue.pushAdopted("payload", new Payload(t, i));
      }
    });
  }
  // The main thread drains while the producers run; bounded, no sleeps.
  long spins = 0;
  while (received < kProducers * kEach && spins < 100000000L) {
    if (!queue.postOne()) std::this_thread::yield();
    ++spins;
  }
  for (auto& t : producers) t.join();
  // The loop above stops at 2000 payloads, while "inner" entries pushed by observers may still be
  // waiting; this empties the queue before the counts are compared.
  while (queue.postOne()) {
  }
  EXPECT_EQ(received, kProducers * kEach);
  EXPECT_EQ(inner, kProducers);
  EXPECT_EQ(g_destroyed.load(), kProducers * kEach);
  EXPECT_EQ(queue.size(), 0u);
}

TEST_F(CrossThreadQueueTest, NamesAreCutAndWaitingObjectsReleased) {
  int cut = 0;
  // Observes the 63-character name, while the push below uses 70 characters; it is reached only if
  // the queue cuts the name to 63.
  nc.addObserver(this, [&](void*) { ++cut; }, std::string(63, 'n'));
  {
    TSNotificationQueue queue;
    std::thread([&] {
      queue.push(std::string(70, 'n').c_str(), nullptr);
      queue.pushAdopted("never posted", new Payload(0, 0));
    }).join();
    // On the main thread an autoreleased object is retained past the frame.
    auto* kept = new Payload(0, 1);
    kept->autorelease();
    queue.push("never posted", kept);
    // Drops the reference given up by autorelease. The payload survives only through the one the
    // queue took in push, which is why nothing is destroyed yet.
    eng::AutoreleasePool::getInstance().clear();
    // Takes out just the oldest entry, the cut name. The two "never posted" payloads stay behind
    // and account for the 2 destroyed after the block.
    EXPECT_TRUE(queue.postOne());
    EXPECT_EQ(cut, 1);
    EXPECT_EQ(g_destroyed.load(), 0);
  }
  // Entries left in a queue that goes away are released, not leaked.
  EXPECT_EQ(g_destroyed.load(), 2);
}

TEST_F(CrossThreadQueueTest, GameConnectionPostsOnePerLoopWhileThreadsHandOver) {
  GameNetBean bean{GameNetEnv()};
  constexpr int kThreads = 3;
  constexpr int kEach = 200;
  int received = 0;
  nc.addObserver(this, [&](void* object) {
    ++received;
    // Observers may hand over again from inside the post.
    if (static_cast<Payload*>(object)->seq == 0) bean.postNotificationValueThreadSafe("value", nullptr);
  }, "payload");
  int values = 0;
  nc.addObserver(this, [&](void*) { ++values; }, "value");
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&bean, t] {
      for (int i = 0; i < kEach; ++i) bean.postNotificationThreadSafeAdopted("payload", new Payload(t, i));
    });
  }
  long loops = 0;
  while (received < kThreads * kEach && loops < 100000000L) {
    int before = received + values;
    bean.loop();
    EXPECT_LE(received + values - before, 1);  // never more than one per step
    ++loops;
  }
  for (auto& t : threads) t.join();
  // All payloads have arrived, but up to three "value" entries may still wait, and each loop posts
  // at most one.
  for (int i = 0; i < kThreads + 1; ++i) bean.loop();
  EXPECT_EQ(received, kThreads * kEach);
  EXPECT_EQ(values, kThreads);
  EXPECT_EQ(g_destroyed.load(), kThreads * kEach);
}

}  // namespace
