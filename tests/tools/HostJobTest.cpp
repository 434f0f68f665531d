#include "tools/host/HostJob.h"
#include "tools/host/HostOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
  // Lines holding part, in order.
  std::vector<std::string> all(const std::string& part) const {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) out.push_back(line);
    }
    return out;
  }
  // Index of the first line at or after from holding part, or -1.
  int after(int from, const std::string& part) const {
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < lines.size(); ++i) {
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
      {broken.path, "is not JSON: at line 1, column 4"},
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

namespace {

// The table lines of a session, without their time stamps.
std::vector<std::string> tableLines(const JobRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.lines) {
    const size_t at = line.find("] table: ");
    if (at != std::string::npos) out.push_back(line.substr(at + 2));
  }
  return out;
}

// One round at a table kind, by hint, seed 1.
JobRun playOneRound(TableKind kind) {
  HostOptions options;
  options.table = kind;
  options.rounds = 1;
  return runJob(options);
}

}  // namespace

// Each round ends with its last play told as a play, then who went out and
// which side won, then what the others still hold, then the panel: a head
// line and one line a seat by the names the play lines use, each with its
// side, multiple and bean change.
TEST(HostJob, RoundEndsWithTheWinnerAndAPanelLineASeat) {
  const struct {
    TableKind kind;
    bool trustee;
    unsigned seed;
    int seats;
  } cases[] = {
      {TableKind::kClassic, false, 1, 3},
      {TableKind::kClassic, true, 7, 3},
      {TableKind::kLaizi, false, 2, 3},
      {TableKind::kFour, false, 1, 4},
  };
  for (const auto& c : cases) {
    HostOptions options;
    options.table = c.kind;
    options.trustee = c.trustee;
    options.seed = c.seed;
    options.rounds = 1;
    JobRun run = runJob(options);
    SCOPED_TRACE(std::string(tableKindWord(c.kind)) + (c.trustee ? " in trustee" : " by hint"));
    ASSERT_EQ(run.rc, 0) << run.all();
    const std::vector<std::string> lines = tableLines(run);
    size_t over = 0;
    while (over < lines.size() && lines[over].rfind("table: game over, multiple ", 0) != 0) ++over;
    ASSERT_LT(over, lines.size()) << run.all();
    ASSERT_GT(over, 0u);
    ASSERT_LT(over + 1, lines.size());
    // The play before the game over is the winner's, and the winner goes out.
    std::string last;
    for (size_t i = over; i-- > 0 && last.empty();) {
      if (lines[i].find(": plays ") != std::string::npos) last = lines[i];
    }
    ASSERT_FALSE(last.empty()) << run.all();
    const std::string winner = last.substr(7, last.find(':', 7) - 7);
    const std::string wentOut = lines[over + 1];
    EXPECT_EQ(wentOut.rfind("table: " + winner + (winner == "you" ? " go out: " : " goes out: "), 0), 0u)
        << wentOut << "\n" << run.all();
    EXPECT_TRUE(wentOut.find("the landlord wins") != std::string::npos ||
                wentOut.find("the farmers win") != std::string::npos)
        << wentOut;
    EXPECT_EQ(run.at("shows what is left"), -1) << run.all();

    const int panel = run.at("table: game-over panel: ");
    ASSERT_GE(panel, 0) << run.all();
    EXPECT_TRUE(run.lines[panel].find("you win; your beans ") != std::string::npos ||
                run.lines[panel].find("you lose; your beans ") != std::string::npos)
        << run.lines[panel];
    int landlords = 0;
    std::vector<std::string> seats;
    for (int i = 1; i <= c.seats; ++i) {
      ASSERT_LT(panel + i, static_cast<int>(run.lines.size()));
      const std::string& row = run.lines[panel + i];
      EXPECT_NE(row.find("table:   "), std::string::npos) << row;
      EXPECT_NE(row.find(", multiple "), std::string::npos) << row;
      EXPECT_NE(row.find(", beans "), std::string::npos) << row;
      landlords += row.find(": landlord, ") != std::string::npos ? 1 : 0;
      const size_t name = row.find("table:   ") + 9;
      seats.push_back(row.substr(name, row.find(' ', name) - name));
    }
    EXPECT_EQ(landlords, 1) << run.all();
    // Every seat by its name at the table, each once.
    std::sort(seats.begin(), seats.end());
    const std::vector<std::string> three{"left", "right", "you"};
    const std::vector<std::string> four{"left", "right", "top", "you"};
    EXPECT_EQ(seats, c.seats == 4 ? four : three) << run.all();
  }
}

// Messages handled in one frame are told one by one: at four players the
// pass that closes a trick is told before the next lead, and the own
// "nothing bigger" after the play it answers.
TEST(HostJob, EveryEventInTheOrderTheClientHandlesIt) {
  JobRun run = playOneRound(TableKind::kFour);
  ASSERT_EQ(run.rc, 0) << run.all();
  const std::vector<std::string> lines = tableLines(run);
  // Three passes in a row close a trick at four players; each is told.
  int closed = 0;
  int passes = 0;
  for (const std::string& line : lines) {
    if (line.find(": plays ") != std::string::npos) passes = 0;
    if (line.find(": passes") != std::string::npos && ++passes == 3) ++closed;
  }
  EXPECT_GT(closed, 0) << run.all();
  // The play it answers was told since the player's own last move.
  int answered = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "table: you: has nothing bigger") continue;
    bool play = false;
    for (size_t j = i; j-- > 0 && lines[j].rfind("table: you: ", 0) != 0 && !play;) {
      play = lines[j].find(": plays ") != std::string::npos;
    }
    EXPECT_TRUE(play) << "line " << i << "\n" << run.all();
    ++answered;
  }
  EXPECT_GT(answered, 0) << run.all();
}

// The laizi table says its wild rank once the server names it.
TEST(HostJob, LaiziTableSaysItsWildRank) {
  JobRun run = playOneRound(TableKind::kLaizi);
  ASSERT_EQ(run.rc, 0) << run.all();
  const int wild = run.at("table: the wild rank is ");
  ASSERT_GE(wild, 0) << run.all();
  EXPECT_LT(run.at("table: your hand ("), wild);
  EXPECT_LT(wild, run.at("table: game over"));
}

// A server that refuses the connection ends the session within seconds, not
// at its time limit.
TEST(HostJob, AnUnreachableServerFailsFast) {
  HostOptions options;
  options.serverHost = "127.0.0.1";
  options.serverPort = 1;
  options.seconds = 900.f;
  const auto started = std::chrono::steady_clock::now();
  JobRun run = runJob(options);
  const auto took = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
  EXPECT_EQ(run.rc, 1) << run.all();
  EXPECT_TRUE(run.has("the server at 127.0.0.1:1 refused the connection 3 times")) << run.all();
  EXPECT_LT(took.count(), 120) << run.all();
}

// A round in which no seat's turn comes is given up after the bound, with
// what it waited for, instead of running to the time limit.
TEST(HostJob, AStuckRoundIsGivenUp) {
  HostOptions options;
  options.rounds = 1;
  options.botDelayMs = 3600 * 1000;
  options.seconds = 900.f;
  JobRun run = runJob(options);
  EXPECT_EQ(run.rc, 1) << run.all();
  const int stopped = run.at("no play at the table for 120 s, waiting for ");
  ASSERT_GE(stopped, 0) << run.all();
  EXPECT_EQ(stopped, static_cast<int>(run.lines.size()) - 1);
}

// The time limit asked for with --realtime ends the session without a failure.
TEST(HostJob, RealTimeLimitIsNoFailure) {
  HostOptions options;
  options.realTime = true;
  options.seconds = 1.f;
  JobRun run = runJob(options);
  EXPECT_EQ(run.rc, 0) << run.all();
  EXPECT_TRUE(run.has("the --seconds limit of 60 frames (1.00 s) was reached while waiting for ")) << run.all();
}

// Pictures of the table's moments: the deal, each own turn, the panel.
TEST(HostJob, SnapshotsAtTheDealEachOwnTurnAndTheGameOver) {
  char folder[] = "/tmp/host_moments_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  HostOptions options;
  options.rounds = 1;
  options.snapshots = folder;
  JobRun run = runJob(options);
  ASSERT_EQ(run.rc, 0) << run.all();
  std::vector<std::string> written;
  for (const std::string& line : run.all("snapshot: ")) written.push_back(line.substr(line.find("snapshot: ") + 10));
  int deals = 0, turns = 0, overs = 0;
  for (const std::string& path : written) {
    deals += path.find("-deal.png") != std::string::npos ? 1 : 0;
    turns += path.find("-turn.png") != std::string::npos ? 1 : 0;
    overs += path.find("-game-over.png") != std::string::npos ? 1 : 0;
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (file != nullptr) std::fclose(file);
    std::remove(path.c_str());
  }
  EXPECT_EQ(deals, 1) << run.all();
  EXPECT_GE(turns, 2) << run.all();
  EXPECT_EQ(overs, 1) << run.all();
  // Each own turn is told by the clock line that starts it.
  EXPECT_EQ(turns, static_cast<int>(run.all("table: clock on you, ").size())) << run.all();
  EXPECT_EQ(rmdir(folder), 0);
}

// A player who loses the last beans is sent to the hall with the subsidy
// and its notices; the session closes them and quick starts again. When the
// room still refuses the player, it stops and says why instead of waiting
// for its time limit.
TEST(HostJob, ALongSessionAnswersTheDialogsBetweenRoundsOrSaysWhyItStops) {
  HostOptions options;
  options.table = TableKind::kFour;
  options.beans = 1500;
  options.rounds = 4;
  options.seed = 3;
  JobRun run = runJob(options);
  const int bankrupt = run.at("bankrupt help");
  ASSERT_GE(bankrupt, 0) << run.all();
  EXPECT_GE(run.after(bankrupt, "player: taps quick start on the room list"), 0) << run.all();
  if (run.rc != 0) {
    EXPECT_EQ(run.rc, 1) << run.all();
    EXPECT_TRUE(run.has("player: stops: no next deal 30 s after continue, and nothing offered to go on with"))
        << run.all();
  } else {
    EXPECT_TRUE(run.has("4 rounds played, back in the hall")) << run.all();
  }
}
