#include "net/SockAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(SockAddressTest, TextAndPortConversions) {
  struct Case {
    const char* ip;
    const char* shown;
  } cases[] = {
      {"127.0.0.1", "127.0.0.1"},
      {"10.1.2.3", "10.1.2.3"},
      {"example.invalid", "255.255.255.255"},  // names are not resolved here
      {"300.1.1.1", "255.255.255.255"},
      {"", "255.255.255.255"},
  };
  for (const Case& c : cases) {
    SockAddress a(c.ip, 40123);
    EXPECT_EQ(a.getIp(), c.shown) << c.ip;
    EXPECT_EQ(a.getPort(), 40123);
    EXPECT_EQ(a.sin_family, AF_INET);
  }
  SockAddress empty;
  EXPECT_EQ(empty.getIp(), "0.0.0.0");
  EXPECT_EQ(empty.getPort(), 0);
  EXPECT_EQ(empty.getLength(), 16u);
  // The temporary lives until the end of this statement, so the pointer is still valid while the
  // constructor reads it.
  SockAddress copy(static_cast<const sockaddr*>(SockAddress("1.2.3.4", 5)));
  EXPECT_EQ(copy.getIp(), "1.2.3.4");
  EXPECT_EQ(copy.getPort(), 5);
}

TEST(SockAddressTest, HostResolutionKeepsTheAddressOnFailure) {
  SockAddress a("1.2.3.4", 1);
  EXPECT_FALSE(a.setHost("no-such-host.invalid"));
  EXPECT_EQ(a.getIp(), "1.2.3.4");
  EXPECT_TRUE(a.setHost("localhost"));
  EXPECT_EQ(a.getIp(), "127.0.0.1");
}

}  // namespace
