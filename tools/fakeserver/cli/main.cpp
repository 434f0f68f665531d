// The fake game server as a program: listens on 127.0.0.1 and answers from a
// JSON scenario until interrupted.
//   ddz_fake_server [--port N] [--scenario file.json]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/fakeserver/TableServer.h"

namespace {

// volatile sig_atomic_t is the type a signal handler may write while the main loop reads it.
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string scenarioPath;
  for (int i = 1; i < argc; ++i) {
    // An option without its value fails the second test and ends in the usage text, with status 2.
    if (!std::strcmp(argv[i], "--port") && i + 1 < argc) {
      port = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--scenario") && i + 1 < argc) {
      scenarioPath = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--port N] [--scenario file.json]\n", argv[0]);
      return 2;
    }
  }
  fake::TableServer server;
  if (!scenarioPath.empty()) {
    std::ifstream in(scenarioPath);
    // With exceptions turned off, bad JSON comes back as a discarded value. An unreadable file
    // gives empty input and ends the same way.
    nlohmann::json scenario = nlohmann::json::parse(in, nullptr, false);
    std::string error;
    if (scenario.is_discarded() || !server.load(scenario, &error)) {
      std::fprintf(stderr, "bad scenario %s: %s\n", scenarioPath.c_str(), error.c_str());
      return 1;
    }
  }
  // The range is tested before the cast, which would turn 65536 into 0. Port 0 asks the system for
  // a free port, hence the printed server.port().
  if (port < 0 || port > 65535 || !server.listen(static_cast<uint16_t>(port))) {
    std::fprintf(stderr, "cannot listen on port %d\n", port);
    return 1;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("listening on 127.0.0.1:%u\n", server.port());
  // Flushed at once so that a program reading through a pipe learns the port before the loop
  // starts.
  std::fflush(stdout);
  // Counts the requests already printed, so each is printed once as the list grows.
  size_t seen = 0;
  while (!g_stop) {
    server.step(50);
    for (; seen < server.requests().size(); ++seen) {
      const fake::Request& r = server.requests()[seen];
      std::printf("session %d: %s\n", r.session, r.name.c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}
