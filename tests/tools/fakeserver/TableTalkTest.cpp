/*
 * Feeds talk settings to TableTalk directly and to TableServer through a scenario, where a
 * malformed section must fail the load with an error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/fakeserver/TableServer.h"
#include "tools/fakeserver/TableTalk.h"

namespace {

TEST(TableTalkTest, AScenarioTalkSectionIsReadAndABadOneRefused) {
  fake::TableTalk talk;
  ASSERT_TRUE(talk.configure(nlohmann::json::parse(R"({"subsidyResult": -2, "props": {"1014": 30}})")));
  EXPECT_EQ(talk.subsidyResult, -2);
  EXPECT_EQ(talk.props.at(1014), 30);
  // The JSON leaves this key out, so configure() must keep the default.
  EXPECT_EQ(talk.subsidyBeans, 3000);
  std::string error;
  for (const char* bad : {R"(3)", R"({"propCount": "two"})", R"({"props": {"x": 1}})"}) {
    fake::TableServer server;
    EXPECT_FALSE(server.load(nlohmann::json::parse(std::string(R"({"talk": )") + bad + "}"), &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // An empty section is valid, since every key is optional.
  fake::TableServer server;
  EXPECT_TRUE(server.load(nlohmann::json::parse(R"({"talk": {}})"), &error)) << error;
}

}  // namespace
