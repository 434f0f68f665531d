// The soak: one long session of a table kind through the screens against the
// fake server on virtual time, as fast as the machine allows, with a server
// fault every few rounds; every round checked against the server. Prints a
// progress line every so many rounds and a summary with the client's
// resident memory at round 100 and at the end. ddz_soak --help for options.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

#include "tools/host/HostOptions.h"
#include "tools/roundcheck/RoundCheck.h"

namespace {

constexpr int kBadUsage = 2;
constexpr int kFailed = 1;
constexpr int kMemoryRound = 100;
constexpr int kMaxRoundsAsked = 1000000;
// Stays below 2147483647, so the limit also fits where long is 32 bits.
constexpr long kMaxBeans = 2000000000;
constexpr const char* kUsage =
    "usage: ddz_soak [options]\n"
    "  --table classic|laizi|four  the table kind (classic)\n"
    "  --rounds N                  rounds to play (1000)\n"
    "  --seed N                    the fake server's seed (1)\n"
    "  --fault-every N             a server fault every N rounds, cycling through every kind; 0: none (5)\n"
    "  --fault-play N              the play count a fault hangs on (3)\n"
    "  --faults LIST               the faults taken in turn, comma separated, from: cut, outage, forget,\n"
    "                              unstable, drop-then-outage, bid-cut, reveal-cut, gameover-outage, gap\n"
    "                              (all of them)\n"
    "  --beans N                   the player's beans at the start (20000000)\n"
    "  --trustee                   trustee once dealt instead of the hint\n"
    "  --log                       the library's log lines as well\n"
    "  --progress N                a progress line every N rounds (50)\n"
    "  --max-growth PCT            fail when resident memory grows more than PCT percent from round 100\n"
    "                              to the end (off)\n"
    "  --help                      this text\n"
    "Exit status: 0 when every round finished with no difference from the server and no more refusals than\n"
    "reconnects (and memory within --max-growth), 1 otherwise, 2 for a bad option.\n";

// Takes the second field of statm, the resident page count, and scales it by the page size: 2500
// pages of 4096 bytes give 2500 * 4 = 10000 kB. Returns -1 when the file can't be opened or either
// number fails to parse, so callers must treat a negative result as no reading.
long residentKb() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return -1;
  long pages = 0, resident = 0;
  const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// The whole text must be one decimal number: "12x" stops before its end and an empty text never
// moves end, so both fail. A value too large for long comes back clamped to LONG_MAX, which the
// range test refuses as long as high is below that. On failure out keeps its old value.
bool number(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  out = v;
  return true;
}

// "cut,outage": each a fault's name; false for an empty list or an unknown name.
bool readFaults(const std::string& list, std::vector<check::ServerFault>& out) {
  // Names collect in a local list first, so a bad name halfway through leaves the caller's list as
  // it was.
  std::vector<check::ServerFault> read;
  size_t start = 0;
  // Equality is let through on purpose: after "cut," start is 4, the size of the list, and the
  // empty name behind the comma still goes to the name check instead of being dropped silently.
  // For "cut,outage" the passes take "cut" from 0 and "outage" from 4, then stop for want of a
  // comma.
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    check::ServerFault fault = check::ServerFault::kNone;
    if (!check::faultFromName(name, fault) || fault == check::ServerFault::kNone) return false;
    read.push_back(fault);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  out = read;
  return !out.empty();
}

}  // namespace

int main(int argc, char** argv) {
  check::RoundCheckOptions options;
  options.rounds = 1000;
  options.faultEvery = 5;
  options.faultPlay = 3;
  long progress = 50;
  std::vector<check::ServerFault> faults(std::begin(check::kAllFaults), std::end(check::kAllFaults));
  double maxGrowth = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Null when the option is the last argument; the branches below the flags rely on that case
    // being caught before they read it.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long n = 0;
    bool ok = true;
    // Options without a value are tested ahead of the null check, so they work as the last
    // argument, and they continue past the extra step at the loop's end that skips a value.
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--trustee") {
      options.trustee = true;
      continue;
    } else if (arg == "--log") {
      options.log = [](const std::string& line) { std::printf("log: %s\n", line.c_str()); };
      continue;
    } else if (value == nullptr) {
      ok = false;
    } else if (arg == "--table") {
      ok = readTableKind(value, options.table);
    } else if (arg == "--rounds") {
      ok = number(value, 1, kMaxRoundsAsked, n);
      // On a failed parse n is still 0 and gets stored, but the check of ok after the chain exits
      // before the options are used.
      options.rounds = static_cast<int>(n);
    } else if (arg == "--seed") {
      ok = number(value, 0, kMaxSeed, n);
      options.seed = static_cast<unsigned>(n);
    } else if (arg == "--fault-every") {
      ok = number(value, 0, kMaxRoundsAsked, n);
      options.faultEvery = static_cast<int>(n);
    } else if (arg == "--faults") {
      ok = readFaults(value, faults);
    } else if (arg == "--fault-play") {
      ok = number(value, 1, 100, n);
      options.faultPlay = static_cast<int>(n);
    } else if (arg == "--beans") {
      ok = number(value, 0, kMaxBeans, n);
      options.clientBeans = n;
    } else if (arg == "--progress") {
      // The lower bound of 1 matters because the round callback divides by this number.
      ok = number(value, 1, kMaxRoundsAsked, progress);
    } else if (arg == "--max-growth") {
      ok = number(value, 0, 1000, n);
      // From here a limit of 0 is a real one, allowing no growth; the initial -1 is what means no
      // limit.
      maxGrowth = static_cast<double>(n);
    } else {
      std::fprintf(stderr, "ddz_soak: unknown option %s (see ddz_soak --help)\n", arg.c_str());
      return kBadUsage;
    }
    if (!ok) {
      std::fprintf(stderr, "ddz_soak: bad or missing value for %s (see ddz_soak --help)\n", arg.c_str());
      return kBadUsage;
    }
    ++i;
  }

  // With --fault-every 0 the list stays out of the options even if --faults was given.
  if (options.faultEvery > 0) options.faults = faults;
  const char* kind = tableKindWord(options.table);
  long memoryAtMark = -1;
  // Captures main's locals by reference, which holds because they outlive the run. The last round
  // is reported even off the interval: 120 rounds at every 50 print at 50, 100 and 120.
  options.onRound = [&](int round) {
    if (round == kMemoryRound) memoryAtMark = residentKb();
    if (round % progress == 0 || round == options.rounds) {
      std::printf("soak %s: round %d of %d, resident %ld kB\n", kind, round, options.rounds, residentKb());
      // Output to a pipe or file is otherwise held in a buffer, and a long run would look stalled.
      std::fflush(stdout);
    }
  };
  // The temporary string behind c_str() lives until the whole printf call has ended, so the
  // pointer is good for the print but must not be kept in a variable.
  std::printf("soak %s: %d rounds, seed %u, %s, %s\n", kind, options.rounds, options.seed,
              options.trustee ? "in trustee" : "by hint",
              options.faultEvery > 0 ? ("a server fault every " + std::to_string(options.faultEvery) + " rounds").c_str()
                                     : "no server faults");
  std::fflush(stdout);
  const check::RoundCheckResult result = check::RoundCheck(options).run();
  // Read after the RoundCheck temporary has been destroyed at the end of the statement above, so
  // what it released no longer counts as held by it.
  const long memoryAtEnd = residentKb();

  std::printf("soak %s: %s\n", kind, result.summary().c_str());
  for (const std::string& d : result.differences) std::printf("soak %s: difference: %s\n", kind, d.c_str());
  for (const std::string& n : result.notes) std::printf("soak %s: %s\n", kind, n.c_str());
  if (!result.finished) std::printf("soak %s: stopped waiting for %s\n", kind, result.waitingFor.c_str());
  bool grew = false;
  // Keeps both the -1 of a missing reading and a zero divisor out of the percentage. From 20000 kB
  // to 21000 kB is 100 * 1000 / 20000 = +5.0%, which fails under --max-growth 4 and passes under
  // 5, as the limit itself is allowed.
  if (memoryAtMark > 0) {
    const double growth = 100.0 * static_cast<double>(memoryAtEnd - memoryAtMark) / static_cast<double>(memoryAtMark);
    grew = maxGrowth >= 0 && growth > maxGrowth;
    std::printf("soak %s: resident memory %ld kB at round %d, %ld kB at the end (%+.1f%%)%s\n", kind, memoryAtMark,
                kMemoryRound, memoryAtEnd, growth, grew ? ", more than allowed" : "");
  } else {
    std::printf("soak %s: resident memory %ld kB at the end (fewer than %d rounds: no growth measured)\n", kind,
                memoryAtEnd, kMemoryRound);
  }
  // Refusals are tolerated up to one per reconnect: 3 reconnects excuse 3 refusals, and a fourth
  // fails the run.
  const bool ok = result.finished && result.differences.empty() && result.refusals <= result.reconnects && !grew;
  return ok ? 0 : kFailed;
}
