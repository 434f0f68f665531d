#include "tools/host/HostJob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct JobRun {
  int rc = -1;
  std::vector<std::string> lines;

  bool has(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  // Index of the first line holding part, or -1.
  int at(const std::string& part) const {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }
  std::string all() const {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }
};

JobRun runJob(const HostOptions& options) {
  JobRun run;
  run.rc = runHostJob(options, [&run](const std::string& line) { run.lines.push_back(line); });
  return run;
}

// A scenario file in a fresh temporary path, removed with the object.
struct ScenarioFile {
  std::string path;
  explicit ScenarioFile(const std::string& text) {
    char name[] = "/tmp/host_scenario_XXXXXX";
    int fd = mkstemp(name);
    path = name;
    if (fd >= 0) {
      ssize_t written = write(fd, text.data(), text.size());
      (void)written;
      ::close(fd);
    }
  }
  ~ScenarioFile() { std::remove(path.c_str()); }
};

}  // namespace

// The shipped scenario: the entry reaches the library, the connection comes
// up at the best address, the hall ping goes out and its answer arrives as a
// notification, in that order; the server saw the ping.
TEST(HostJob, HallPingRoundTripAgainstShippedScenario) {
  HostOptions options;
  options.showLog = false;
  JobRun run = runJob(options);
  ASSERT_EQ(run.rc, 0) << run.all();
  int entries = run.at("server entry handed over: port");
  int connected = run.at("connection: connected");
  int sent = run.at("request sent: hall ping (m77)");
  int answered = run.at("hall ping answered (HallPingResp)");
  ASSERT_GE(entries, 0) << run.all();
  EXPECT_LT(entries, connected) << run.all();
  EXPECT_LT(connected, sent) << run.all();
  EXPECT_LT(sent, answered) << run.all();
  EXPECT_TRUE(run.has("chosen address 127.0.0.1")) << run.all();
  EXPECT_TRUE(run.has("the fake server received: ") && run.has("hall ping (m77)")) << run.all();
  EXPECT_TRUE(run.has(", hall ping answered")) << run.all();
  EXPECT_TRUE(run.has("window 1500 x 750 points")) << run.all();
  // Fast mode: every time says it is virtual; states are named, not numbered.
  EXPECT_TRUE(run.has("[ 0.") && run.has(" s virtual] ")) << run.all();
  EXPECT_FALSE(run.has("s] ")) << run.all();
  EXPECT_FALSE(run.has("-> 1")) << run.all();
  EXPECT_TRUE(run.has("scene ")) << run.all();
}

// A server that never answers the ping, and one that cannot be set up, are
// failures of the job, not a quiet success.
TEST(HostJob, FailsWithoutAnAnswerOrAServer) {
  ScenarioFile silent(R"({"replies": {}})");
  ScenarioFile broken("{ not json");
  struct Case {
    std::string scenario;
    std::string expected;
  } cases[] = {
      {silent.path, "hall ping NOT answered"},
      {broken.path, "is not JSON"},
      {"/nonexistent/scenario.json", "cannot read"},
  };
  for (const Case& c : cases) {
    HostOptions options;
    options.showLog = false;
    options.seconds = 1.f;
    options.scenario = c.scenario;
    JobRun run = runJob(options);
    EXPECT_EQ(run.rc, 1) << c.scenario << "\n" << run.all();
    EXPECT_TRUE(run.has(c.expected)) << c.scenario << "\n" << run.all();
  }
}
