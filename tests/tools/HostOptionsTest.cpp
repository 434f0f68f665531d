#include "tools/host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

HostArgs parse(std::vector<const char*> args, HostOptions& options, std::string& message) {
  args.insert(args.begin(), "ddz_host");
  return parseHostOptions(static_cast<int>(args.size()), args.data(), options, message);
}

TEST(HostOptions, ReadsPlainNumbersFlagsAndAScenarioPath) {
  HostOptions options;
  std::string message;
  ASSERT_EQ(parse({"--seconds", "2.5", "--width", "1334", "--quiet", "--realtime", "--scenario",
                   "tools/fakeserver/scenarios/quickstart.json"},
                  options, message),
            HostArgs::kRun)
      << message;
  EXPECT_FLOAT_EQ(options.seconds, 2.5f);
  EXPECT_FLOAT_EQ(options.width, 1334.f);
  EXPECT_FALSE(options.showLog);
  EXPECT_TRUE(options.realTime);
  // A relative path stays relative: the program reads it from where it runs.
  EXPECT_EQ(options.scenario, "tools/fakeserver/scenarios/quickstart.json");

  const struct {
    const char* seconds;
    float value;
  } bounds[] = {{"0", 0.f}, {"86400", 86400.f}, {".5", 0.5f}, {"3.", 3.f}, {"007", 7.f}};
  for (const auto& b : bounds) {
    HostOptions o;
    EXPECT_EQ(parse({"--seconds", b.seconds}, o, message), HostArgs::kRun) << b.seconds << ": " << message;
    EXPECT_FLOAT_EQ(o.seconds, b.value) << b.seconds;
  }
}

TEST(HostOptions, HelpNamesEveryOption) {
  HostOptions options;
  std::string message;
  EXPECT_EQ(parse({"--seconds", "1", "--help"}, options, message), HostArgs::kHelp);
  EXPECT_EQ(parse({"-h"}, options, message), HostArgs::kHelp);
  const std::string usage = hostUsage();
  for (const char* option : {"--seconds", "--width", "--scenario", "--quiet", "--realtime", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
