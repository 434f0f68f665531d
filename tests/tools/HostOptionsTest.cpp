/*
 * Checks how command-line arguments turn into a HostOptions. Every parsing test goes through
 * parse(), which stands in for the program's argument list and hands back a HostArgs verdict,
 * while the values and any message come out through the two references. Accepted input is judged
 * by the fields it sets, refused input by the verdict and by a message that names the option. No
 * job is started here, so only the reading of the options is under test.
 */
#include "tools/host/HostOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list is taken by value, so a program name can be put at index 0, where argv carries it,
// without touching the caller's list; the first option under test then sits at index 1.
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
  // The library's log only on request.
  HostOptions plain;
  EXPECT_FALSE(plain.showLog);
  HostOptions verbose;
  EXPECT_EQ(parse({"--verbose"}, verbose, message), HostArgs::kRun);
  EXPECT_TRUE(verbose.showLog);
  EXPECT_TRUE(options.realTime);
  // A relative path stays relative: the program reads it from where it runs.
  EXPECT_EQ(options.scenario, "tools/fakeserver/scenarios/quickstart.json");

  // Both 0 and 1000000 are accepted. Digits may be missing on one side of the point, so ".5" gives
  // 0.5 and "3." gives 3, and leading zeros do not matter.
  const struct {
    const char* seconds;
    float value;
  } bounds[] = {{"0", 0.f}, {"1000000", 1000000.f}, {".5", 0.5f}, {"3.", 3.f}, {"007", 7.f}};
  for (const auto& b : bounds) {
    // A fresh object for each row, so a value left by the row before cannot pass for the one just
    // read.
    HostOptions o;
    EXPECT_EQ(parse({"--seconds", b.seconds}, o, message), HostArgs::kRun) << b.seconds << ": " << message;
    EXPECT_FLOAT_EQ(o.seconds, b.value) << b.seconds;
  }
}

TEST(HostOptions, ReadsTheSessionsTableRoundsSeedServerAndSnapshots) {
  HostOptions options;
  std::string message;
  // The seed and the port are the largest accepted: one more of either, 2147483648 or 65536, is
  // refused in RefusesBadSessionValues.
  ASSERT_EQ(parse({"--table", "four", "--rounds", "100", "--seed", "2147483647", "--server", "10.0.255.1:65535",
                   "--snapshots", "/tmp", "--trustee"},
                  options, message),
            HostArgs::kRun)
      << message;
  EXPECT_EQ(options.table, TableKind::kFour);
  EXPECT_EQ(options.rounds, 100);
  EXPECT_EQ(options.seed, 2147483647u);
  EXPECT_EQ(options.serverHost, "10.0.255.1");
  EXPECT_EQ(options.serverPort, 65535);
  EXPECT_EQ(options.snapshots, "/tmp");
  EXPECT_TRUE(options.trustee);

  // Without --seconds, a long session gets the time its rounds need.
  EXPECT_FLOAT_EQ(options.seconds, 100 * kSecondsPerRound);
  // Three rounds leave the default limit as it is; the round count raises it only for a longer
  // session.
  HostOptions few;
  ASSERT_EQ(parse({"--rounds", "3"}, few, message), HostArgs::kRun);
  EXPECT_FLOAT_EQ(few.seconds, kDefaultSeconds);
  // A limit given outright wins over the one worked out from the rounds: 100 rounds with 60
  // seconds keep 60.
  HostOptions given;
  ASSERT_EQ(parse({"--rounds", "100", "--seconds", "60"}, given, message), HostArgs::kRun);
  EXPECT_FLOAT_EQ(given.seconds, 60.f);

  HostOptions defaults;
  EXPECT_EQ(defaults.table, TableKind::kClassic);
  EXPECT_EQ(defaults.rounds, 2);
  EXPECT_TRUE(defaults.serverHost.empty());
  // The word for a kind has to read back as that same kind, so the two functions must change
  // together.
  for (TableKind kind : {TableKind::kClassic, TableKind::kLaizi, TableKind::kFour}) {
    TableKind read = TableKind::kClassic;
    ASSERT_TRUE(readTableKind(tableKindWord(kind), read));
    EXPECT_EQ(read, kind);
  }
}

// Each bad value is refused with a message naming its option.
TEST(HostOptions, RefusesBadSessionValues) {
  // Some rows lie just outside a range, such as port 0 or an address part of 256. Others have the
  // wrong form: a plus sign, a fraction, three or five address parts, an empty part, or four
  // digits in "0004". A folder under /dev/null cannot exist, because that path is a device.
  const struct {
    const char* option;
    const char* value;
  } cases[] = {
      {"--table", "three"},       {"--table", ""},           {"--rounds", "0"},
      {"--rounds", "5001"},        {"--rounds", "1.5"},       {"--rounds", "+3"},
      {"--seed", "2147483648"},   {"--seed", "-1"},          {"--seed", "12345678901"},
      {"--server", "a.b.c.d:1"},  {"--server", "1.2.3.4"},   {"--server", "1.2.3.4:0"},
      {"--server", "1.2.3.4:65536"}, {"--server", "1.2.3.256:7"}, {"--server", "1.2.3:7"},
      {"--server", "1.2.3.4.5:7"}, {"--server", "1..3.4:7"}, {"--server", ":7000"},
      {"--server", "1.2.3.0004:7"}, {"--snapshots", "/dev/null/snaps"}, {"--snapshots", ""},
  };
  for (const auto& c : cases) {
    HostOptions options;
    std::string message;
    EXPECT_EQ(parse({c.option, c.value}, options, message), HostArgs::kRefused) << c.option << " " << c.value;
    EXPECT_NE(message.find(c.option), std::string::npos) << message;
  }
}

TEST(HostOptions, HelpNamesEveryOption) {
  HostOptions options;
  std::string message;
  // Help is answered even when a valid option comes before it.
  EXPECT_EQ(parse({"--seconds", "1", "--help"}, options, message), HostArgs::kHelp);
  EXPECT_EQ(parse({"-h"}, options, message), HostArgs::kHelp);
  const std::string usage = hostUsage();
  // This list is kept by hand, so a new option is checked against the usage text only once it is
  // added here.
  for (const char* option : {"--seconds", "--width", "--scenario", "--verbose", "--realtime", "--help", "--table",
                             "--rounds", "--seed", "--server", "--snapshots", "--trustee"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
