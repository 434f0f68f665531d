#include "tools/host/HostJob.h"
#include "tools/host/HostOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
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

// Each run in a child process, so the library's singletons start afresh as
// they do in the program.
JobRun runJob(const HostOptions& options) {
  JobRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    FILE* out = fdopen(pipeEnds[1], "w");
    const int rc = runHostJob(options, [out](const std::string& line) { std::fprintf(out, "%s\n", line.c_str()); });
    std::fclose(out);
    _exit(rc);
  }
  close(pipeEnds[1]);
  FILE* in = fdopen(pipeEnds[0], "r");
  char buffer[4096];
  std::string line;
  while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      run.lines.push_back(line);
      line.clear();
    }
  }
  std::fclose(in);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.rc = WEXITSTATUS(status);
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

// Each table kind: launch, login, the hall, the kind's room list, quick
// start and its table scene, in that order; the round played by hint, the
// game-over panel, play again once, back to the hall, status 0.
TEST(HostJob, SessionPlaysEachTableKind) {
  const struct {
    TableKind kind;
    const char* button;
    const char* scene;
  } cases[] = {
      {TableKind::kClassic, "middleNode/threeBtn", "scene GameThreeScene"},
      {TableKind::kLaizi, "middleNode/laiziBtn", "scene GameThreeScene"},
      {TableKind::kFour, "middleNode/fourBtn", "scene GameFourScene"},
  };
  for (const auto& c : cases) {
    HostOptions options;
    options.showLog = false;
    options.table = c.kind;
    JobRun run = runJob(options);
    SCOPED_TRACE(c.scene);
    const int login = run.at("scene LoginScene");
    const int hall = run.at("scene HallScene");
    const int kind = run.at(std::string("player: taps the ") + tableKindWord(c.kind) + " tables (" + c.button);
    const int quick = run.at("player: taps quick start on the room list");
    const int table = run.at(c.scene);
    ASSERT_GE(login, 0) << run.all();
    EXPECT_LT(login, hall) << run.all();
    EXPECT_LT(hall, kind) << run.all();
    EXPECT_LT(kind, quick) << run.all();
    EXPECT_LT(quick, table) << run.all();
    EXPECT_TRUE(run.has(" s virtual] ")) << run.all();
    EXPECT_EQ(run.rc, 0) << run.all();
    EXPECT_TRUE(run.has("2 rounds played, back in the hall")) << run.all();
    EXPECT_TRUE(run.has("table: your hand (")) << run.all();
    EXPECT_TRUE(run.has("table: the landlord is ")) << run.all();
    EXPECT_TRUE(run.has("player: taps hint")) << run.all();
    EXPECT_LT(table, run.at("table: game-over panel: ")) << run.all();
    EXPECT_LT(run.at("table: game-over panel: "), run.at("player: taps continue on the game-over panel")) << run.all();
    EXPECT_LT(run.at("player: taps continue"), run.at("player: taps back to leave the table")) << run.all();
  }
}

// A server that never lets the session on, and one that cannot be set up,
// are failures of the job, not a quiet success.
TEST(HostJob, FailsWithoutAnAnswerOrAServer) {
  ScenarioFile silent(R"({"replies": {}})");
  ScenarioFile broken("{ not json");
  struct Case {
    std::string scenario;
    std::string expected;
  } cases[] = {
      {silent.path, "stopped after 240 frames (4.00 s virtual) waiting for "},
      {broken.path, "is not JSON"},
      {"/nonexistent/scenario.json", "cannot read"},
  };
  for (const Case& c : cases) {
    HostOptions options;
    options.showLog = false;
    options.seconds = 4.f;
    options.scenario = c.scenario;
    JobRun run = runJob(options);
    EXPECT_EQ(run.rc, 1) << c.scenario << "\n" << run.all();
    EXPECT_TRUE(run.has(c.expected)) << c.scenario << "\n" << run.all();
  }
}

// A picture of each scene as it comes on screen, numbered in order.
TEST(HostJob, SnapshotsAtEachSceneChange) {
  char folder[] = "/tmp/host_snapshots_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  HostOptions options;
  options.showLog = false;
  options.seconds = 4.f;
  options.snapshots = folder;
  JobRun run = runJob(options);
  const std::string login = std::string(folder) + "/001-LoginScene.png";
  const std::string hall = std::string(folder) + "/002-HallScene.png";
  EXPECT_TRUE(run.has("snapshot: " + login)) << run.all();
  EXPECT_TRUE(run.has("snapshot: " + hall)) << run.all();
  for (const std::string& path : {login, hall}) {
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr) << path;
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, file), 4u);
    std::fclose(file);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    std::remove(path.c_str());
  }
  for (int i = 3; i < 10; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "/%03d-", i);
    for (const char* scene : {"GameThreeScene", "HallScene"}) std::remove((folder + std::string(name) + scene + ".png").c_str());
  }
  rmdir(folder);
}
