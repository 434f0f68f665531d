/*
 * Registers lambdas that append to a shared call log, posts events through the process-wide center
 * and compares the log with the expected order. The addresses of the fixture's ints serve as
 * observer and sender identities. The center outlives each test, so teardown resets it before
 * lambdas holding a dead fixture can be called.
 */
#include "engine/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NotificationCenterTest : public ::testing::Test {
 protected:
  eng::NotificationCenter& nc = eng::NotificationCenter::getInstance();
  void TearDown() override { nc.reset(); }
  std::vector<std::string> calls;
  int a = 0, b = 0, c = 0;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithSenderFilter) {
  nc.addObserver(&a, [&](void*) { calls.push_back("a"); }, "ev");
  nc.addObserver(&b, [&](void*) { calls.push_back("b"); }, "ev", &c);
  nc.addObserver(&c, [&](void*) { calls.push_back("c"); }, "ev");
  // A null sender skips b, which is bound to &c; the later post from &c reaches all three.
  nc.postNotification("ev", nullptr);
  nc.postNotification("ev", &c);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "a", "b", "c"}));
}

TEST_F(NotificationCenterTest, RemovedDuringPostIsNotCalledAndAddedWaits) {
  nc.addObserver(&a, [&](void*) {
    calls.push_back("a");
    nc.removeObserver(&b, "ev");
    nc.addObserver(&c, [&](void*) { calls.push_back("c"); }, "ev");
  }, "ev");
  nc.addObserver(&b, [&](void*) { calls.push_back("b"); }, "ev");
  nc.postNotification("ev");
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  calls.clear();
  // Without this, the second post would run a's lambda again and log "a" before "c".
  nc.removeAllObservers(&a);
  nc.postNotification("ev");
  EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(NotificationCenterTest, ObserverRemovesItselfAndPostsNested) {
  nc.addObserver(&a, [&](void*) {
    calls.push_back("a");
    nc.removeObserver(&a, "ev");
    nc.postNotification("inner");
  }, "ev");
  nc.addObserver(&b, [&](void*) { calls.push_back("inner"); }, "inner");
  nc.postNotification("ev");
  // Logs nothing, since a removed itself during the first post.
  nc.postNotification("ev");
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "inner"}));
  EXPECT_FALSE(nc.hasObserver(&a, "ev"));
}

TEST_F(NotificationCenterTest, CarriesSmallIntegersUntouched) {
  void* seen = nullptr;
  nc.addObserver(&a, [&](void* o) { seen = o; }, "n");
  nc.postNotification("n", reinterpret_cast<void*>(intptr_t{7}));
  EXPECT_EQ(reinterpret_cast<intptr_t>(seen), 7);
}

}  // namespace
