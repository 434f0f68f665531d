/*
 * Pins how PayOrderGuard pairs answers with noted requests: an accepted answer, a refusal, old age
 * or a full list each use one up. The fixture makes the monotonic clock read the field now on each
 * call, so a test moves time just by adding to it.
 */
#include "app/java/PayOrderGuard.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "tests/support/EngineTest.h"

namespace {

class PayOrderGuardTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::clock::setMonotonicMs([this] { return now; });
  }

  int64_t now = 5000000;
  PayOrderGuard* guard = PayOrderGuard::getInstance();
};

TEST_F(PayOrderGuardTest, AnUnansweredRequestExpiresAfterAMinute) {
  guard->noteRequest(5);
  // Goods 5 is still counted one millisecond before its limit. At an age of exactly kRequestLifeMs
  // it is gone, while goods 6 is then 1 ms old.
  now += PayOrderGuard::kRequestLifeMs - 1;
  EXPECT_EQ(guard->outstanding(), 1u);
  guard->noteRequest(6);
  now += 1;
  EXPECT_FALSE(guard->acceptAnswer(5));
  EXPECT_TRUE(guard->acceptAnswer(6));  // asked for later, still within its minute
}

TEST_F(PayOrderGuardTest, ARefusedAnswerSettlesTheOldestRequestOfItsGoods) {
  guard->noteRequest(5);
  guard->noteRequest(7);
  guard->noteRequest(5);
  // Only one of the two goods 5 requests goes, so 7 and the later 5 are left.
  guard->settleRefused(5);
  EXPECT_EQ(guard->outstanding(), 2u);
  EXPECT_TRUE(guard->acceptAnswer(5));
  EXPECT_FALSE(guard->acceptAnswer(5));
  // A refusal naming no goods answers the oldest request of any goods.
  guard->noteRequest(8);
  guard->settleRefused(PayOrderGuard::kUnknownGoods);
  EXPECT_FALSE(guard->acceptAnswer(7));
  EXPECT_TRUE(guard->acceptAnswer(8));
  guard->settleRefused(PayOrderGuard::kUnknownGoods);  // nothing waits: nothing happens
  EXPECT_EQ(guard->outstanding(), 0u);
}

TEST_F(PayOrderGuardTest, TheOldestRequestGivesWayWhenTheListIsFull) {
  // The loop runs from 0 to kMaxOutstanding inclusive, one request too many, so only goods 0 is
  // pushed out.
  for (int goods = 0; goods <= static_cast<int>(PayOrderGuard::kMaxOutstanding); ++goods) guard->noteRequest(goods);
  EXPECT_EQ(guard->outstanding(), PayOrderGuard::kMaxOutstanding);
  EXPECT_FALSE(guard->acceptAnswer(0));
  EXPECT_TRUE(guard->acceptAnswer(1));
  EXPECT_TRUE(guard->acceptAnswer(static_cast<int>(PayOrderGuard::kMaxOutstanding)));
}

}  // namespace
