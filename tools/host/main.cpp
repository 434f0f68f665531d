// Headless host: plays the engine's platform entry and the Java part against
// the bundled fake game server and prints what the screens show. Options:
// ddz_host --help (the same text as scripts/run.sh --help).
#include <cstdio>
#include <string>

#include "tools/host/HostJob.h"
#include "tools/host/HostOptions.h"

namespace {

constexpr int kBadUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string message;
  switch (parseHostOptions(argc, argv, options, message)) {
    case HostArgs::kHelp:
      std::fputs(hostUsage(), stdout);
      return 0;
    case HostArgs::kRefused:
      std::fprintf(stderr, "ddz_host: %s (see ddz_host --help)\n", message.c_str());
      return kBadUsage;
    case HostArgs::kRun:
      break;
  }
  return runHostJob(options, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
}
