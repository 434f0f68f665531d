#include "platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/BoundedRecord.h"
#include "engine/core/Log.h"
#include "platform/JavaStandIn.h"
#include "tests/support/JavaStandInTest.h"

namespace {

using plat::JavaArgs;
using plat::JavaBridge;
using plat::JavaReply;
using plat::JavaStatus;

const char kCls[] = "com/example/Host";

class JavaBridgeTest : public eng::test::JavaStandInTest {};

TEST_F(JavaBridgeTest, MissingMethodGivesTheCallersDefaultAndIsLogged) {
  ASSERT_FALSE(JavaBridge::hasVm());
  auto r = JavaBridge::callStatic(kCls, "count", "()I");
  EXPECT_EQ(r.status, JavaStatus::Missing);
  EXPECT_EQ(r.intOr(-7), -7);
  EXPECT_TRUE(JavaBridge::callStatic(kCls, "ok", "()Z").boolOr(true));
  EXPECT_EQ(JavaBridge::callStatic(kCls, "name", "()Ljava/lang/String;").stringOr("dflt"), "dflt");
  auto calls = java.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].method, "count");
  // Calls without a handler are still recorded, marked as not handled.
  EXPECT_FALSE(calls[0].handled);
}

TEST_F(JavaBridgeTest, HandlerIsChosenBySignatureAndGetsTheArguments) {
  JavaArgs seen;
  java.setHandler(kCls, "pay", "(Ljava/lang/String;IJ)I", [&](const JavaArgs& a) {
    // The arguments are copied out so that they can be compared after the call has returned.
    seen = a;
    return JavaReply(42);
  });
  // Same name, other signature: not the handler above.
  auto other = JavaBridge::callStatic(kCls, "pay", "(Ljava/lang/String;I)I", {"x", 1});
  EXPECT_EQ(other.status, JavaStatus::Missing);

  // The explicit length of 8 keeps the NUL and the two characters after it; without it the string
  // would end after "order". The value 1LL << 40 does not fit in 32 bits, so it shows that a J
  // argument keeps its full width.
  auto r = JavaBridge::callStatic(kCls, "pay", "(Ljava/lang/String;IJ)I",
                                  {std::string("order\0xy", 8), 990, 1LL << 40});
  EXPECT_EQ(r.intOr(0), 42);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].asString(), std::string("order\0xy", 8));
  EXPECT_EQ(seen[1], plat::JavaValue(990));
  EXPECT_EQ(seen[2].asLong(), 1LL << 40);
  auto calls = java.callsTo("pay");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].handled);
  EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;IJ)I");
  EXPECT_EQ(calls[1].args, seen);
}

// A null string from Java counts as a successful answer, so the default is not used and the caller
// sees "".
TEST_F(JavaBridgeTest, NullStringIsEmptyTextNotTheDefault) {
  java.setHandler(kCls, "name", "()Ljava/lang/String;", [](const JavaArgs&) { return JavaReply(); });
  auto r = JavaBridge::callStatic(kCls, "name", "()Ljava/lang/String;");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.stringOr("dflt"), "");
}

TEST_F(JavaBridgeTest, ThrownExceptionGivesTheDefault) {
  java.setHandler(kCls, "count", "()I", [](const JavaArgs&) { return JavaReply::exception(); });
  auto r = JavaBridge::callStatic(kCls, "count", "()I");
  EXPECT_EQ(r.status, JavaStatus::Threw);
  EXPECT_EQ(r.intOr(5), 5);
}

TEST_F(JavaBridgeTest, CallsThatDoNotFitTheSignatureAreRejected) {
  int handled = 0;
  java.setHandler(kCls, "f", "(ILjava/lang/String;)V", [&](const JavaArgs&) {
    ++handled;
    return JavaReply();
  });
  const struct {
    const char* sig;
    JavaArgs args;
  } cases[] = {
      {"(ILjava/lang/String;)V", {1}},                // too few
      {"(ILjava/lang/String;)V", {"a", 1}},           // kinds swapped
      {"(ILjava/lang/String;)V", {1LL, "a"}},         // long for int
      {"(ILjava/lang/String;", {1, "a"}},             // no result type
      {"(ILjava/lang/Object;)V", {1, nullptr}},       // unsupported type
      {"I)V", {1}},                                   // no parenthesis
      {"(ILjava/lang/String;)VV", {1, "a"}},          // trailing text
  };
  for (const auto& c : cases) {
    auto r = JavaBridge::callStatic(kCls, "f", c.sig, c.args);
    EXPECT_EQ(r.status, JavaStatus::BadCall) << c.sig;
  }
  EXPECT_EQ(handled, 0);
  // Unlike calls to a missing method, refused calls leave no entry here; each writes one log line
  // instead.
  EXPECT_TRUE(java.calls().empty());
  EXPECT_EQ(logs.size(), std::size(cases));

  // A handler answering the wrong kind is a fault of the fake, not a value.
  java.setHandler(kCls, "g", "()I", [](const JavaArgs&) { return JavaReply("text"); });
  EXPECT_EQ(JavaBridge::callStatic(kCls, "g", "()I").intOr(-1), -1);
}

TEST_F(JavaBridgeTest, HandlersMayCallBackAndCallsFromThreadsAreAllLogged) {
  java.setHandler(kCls, "outer", "()I", [](const JavaArgs&) {
    return JavaReply(JavaBridge::callStatic(kCls, "inner", "()I").intOr(3) + 1);
  });
  EXPECT_EQ(JavaBridge::callStatic(kCls, "outer", "()I").intOr(0), 4);

  java.clearCalls();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) JavaBridge::callStatic(kCls, "tick", "(I)V", {t});
    });
  }
  for (auto& th : threads) th.join();
  // Four threads make 50 calls each. All 200 entries must also fit within the bound on the call
  // log, or this count falls short.
  EXPECT_EQ(java.callsTo("tick").size(), 200u);
}

// The product calls Java for a whole session: the log keeps only the newest.
TEST_F(JavaBridgeTest, CallLogStaysBoundedAndKeepsTheNewest) {
  // Enough calls to pass the bound several times: a bound of 100 would mean 302 calls, the last
  // with argument 301.
  const int calls = static_cast<int>(eng::kMaxRecord) * 3 + 2;
  for (int i = 0; i < calls; ++i) JavaBridge::callStatic(kCls, "tick", "(I)V", {i});
  const std::vector<plat::JavaCall> log = java.calls();
  EXPECT_LE(log.size(), eng::kMaxRecord);
  // Anything from half the bound up to the bound is accepted, which leaves room for dropping old
  // entries in blocks.
  EXPECT_GE(log.size(), eng::kMaxRecord / 2);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().args.at(0).asInt(), calls - 1);
}

}  // namespace
