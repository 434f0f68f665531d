#include "app/java/OEntries.h"

#include <gtest/gtest.h>

#include "platform/JavaStandIn.h"

namespace {

class OEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override { java.reset(); }
  void TearDown() override { java.reset(); }
  void provider(int code) {
    // The code is captured by value because the handler runs later, after this method has
    // returned.
    java.setHandler("com/velnor/ddz/activity/MainActivity", "getNetworkProvider", "()I",
                    [code](const plat::JavaArgs&) { return plat::JavaReply(code); });
  }
  plat::JavaStandIn& java = plat::JavaStandIn::getInstance();
};

TEST_F(OEntriesTest, NothingBeforeTheJavaPartHandsTheEntryOver) {
  OEntries e;
  EXPECT_EQ(e.getEntryPort(), -1);
  EXPECT_EQ(e.getBestEntryIp(), "");
  for (int i = 0; i < OEntries::kEntryCount; ++i) EXPECT_EQ(e.getEntryIp(OEntries::EntryType(i)), "");
}

TEST_F(OEntriesTest, BestAddressByNetworkProvider) {
  OEntries e;
  e.setEntries(8001, "10.0.0.1", "10.0.0.2", "10.0.0.3", false, "");
  EXPECT_EQ(e.getEntryPort(), 8001);
  struct Case {
    int provider;
    const char* ip;
  } cases[] = {{1, "10.0.0.1"}, {2, "10.0.0.2"}, {3, "10.0.0.3"}, {0, "10.0.0.3"}};
  // Provider 0 is none of the codes 1 to 3 and still expects the third address, so that row pins
  // the default.
  for (const Case& c : cases) {
    provider(c.provider);
    EXPECT_EQ(e.getBestEntryIp(), c.ip) << c.provider;
  }
  java.reset();  // no such Java method: provider 0
  EXPECT_EQ(e.getBestEntryIp(), "10.0.0.3");
}

TEST_F(OEntriesTest, DomainIsResolvedFirstAndFallsBackToTheStoredAddress) {
  OEntries e;
  e.setEntries(8001, "10.0.0.1", "10.0.0.2", "10.0.0.3", true, "127.0.0.1");
  EXPECT_EQ(e.getEntryIp(OEntries::kEntrySecond), "127.0.0.1");
  // The explicit length 7 keeps the zero byte in the string; a plain literal would end at "no".
  // This domain gives no address, so the stored second one must come back.
  e.setEntries(8001, "10.0.0.1", "10.0.0.2", "10.0.0.3", true, std::string("no\0host", 7));
  EXPECT_EQ(e.getEntryIp(OEntries::kEntrySecond), "10.0.0.2");
  e.setEntries(8001, "10.0.0.1", "10.0.0.2", "10.0.0.3", true, "");
  EXPECT_EQ(e.getEntryIp(OEntries::kEntryThird), "10.0.0.3");
  EXPECT_EQ(e.getEntryIp(OEntries::EntryType(7)), "");
}

}  // namespace
