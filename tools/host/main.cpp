// Headless host: plays the engine's platform entry and the Java part against
// the bundled fake game server and prints what the screens show.
//
//   ddz_host [--width W] [--seconds S] [--scenario file.json] [--quiet] [--realtime]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/host/HostJob.h"

namespace {

bool parse(int argc, char** argv, HostOptions& options) {
  for (int i = 1; i < argc; ++i) {
    bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--width") == 0 && hasValue) {
      options.width = std::strtof(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
      options.seconds = std::strtof(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--scenario") == 0 && hasValue) {
      options.scenario = argv[++i];
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      options.showLog = false;
    } else if (std::strcmp(argv[i], "--realtime") == 0) {
      options.realTime = true;
    } else {
      std::fprintf(stderr, "usage: ddz_host [--width W] [--seconds S] [--scenario file.json] [--quiet] [--realtime]\n");
      return false;
    }
  }
  if (options.width < 1.f || options.seconds < 0.f) {
    std::fprintf(stderr, "ddz_host: width must be positive and seconds not negative\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  if (!parse(argc, argv, options)) return 2;
  return runHostJob(options, [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
}
