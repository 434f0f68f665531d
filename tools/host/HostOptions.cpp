/*
 * Turns the command line into HostOptions or into a refusal message. parseHostOptions walks the
 * arguments once, left to right, and hands numbers, the table word and the server address to small
 * readers that write their result only when the text passes. The first bad argument ends the walk,
 * and what earlier arguments set stays in options, so the caller may rely on options only after
 * HostArgs::kRun. One table of words serves the table kind in both directions.
 */
#include "tools/host/HostOptions.h"

#include <algorithm>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "HostUsage.h"

namespace {

// Digits with at most one decimal point, at least one digit: no sign, no
// exponent, no "inf" or "nan".
bool isPlainDecimal(const std::string& text) {
  // "3", "2.5", ".5" and "5." pass; an empty text, "." and "1.2.3" do not.
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

std::string limits(float lo, float hi) {
  char text[64];
  std::snprintf(text, sizeof text, "%g to %g", static_cast<double>(lo), static_cast<double>(hi));
  return text;
}

bool readNumber(const std::string& option, const std::string& text, float lo, float hi, float& out,
                std::string& message) {
  // The form is checked first because strtod by itself would also take signs, exponents, hex and
  // "inf", and would stop quietly at trailing letters.
  if (!isPlainDecimal(text)) {
    message = option + " wants a plain number from " + limits(lo, hi) + ", like 3 or 2.5, not '" + text + "'";
    return false;
  }
  // The range is checked in double, before the value narrows to float; out keeps its old value on
  // a refusal.
  const double value = std::strtod(text.c_str(), nullptr);
  if (value < lo || value > hi) {
    message = option + " must be from " + limits(lo, hi) + ", not " + text;
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

bool readWhole(const std::string& option, const std::string& text, long lo, long hi, long& out,
               std::string& message) {
  // Ten characters at most, so strtoll cannot overflow: even 9999999999 fits a long long and is
  // left to the range check. Leading zeros count towards the ten.
  bool digits = !text.empty() && text.size() <= 10;
  for (char c : text) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (!digits) {
    message = option + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
              ", not '" + text + "'";
    return false;
  }
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // Compared before the cast to long, which has only 32 bits on some platforms.
  if (value < lo || value > hi) {
    message = option + " must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not " + text;
    return false;
  }
  out = static_cast<long>(value);
  return true;
}

// "a.b.c.d:port", four numbers of 0 to 255 and a port of 1 to 65535.
bool readServer(const std::string& text, HostOptions& options, std::string& message) {
  // Set up front so that each early return below carries it; success clears it. readWhole's own
  // messages go to unused, since they would speak of one part instead of the whole address.
  message = "--server wants an IPv4 address and port like 127.0.0.1:7000, not '" + text + "'";
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = text.substr(0, colon);
  std::string unused;
  long port = 0;
  if (!readWhole("--server", text.substr(colon + 1), 1, 65535, port, unused)) return false;
  int parts = 0;
  size_t start = 0;
  while (start <= host.size()) {
    size_t dot = host.find('.', start);
    if (dot == std::string::npos) dot = host.size();
    long part = 0;
    // readWhole accepts leading zeros, so the length check is what refuses a part like "0001".
    if (!readWhole("--server", host.substr(start, dot - start), 0, 255, part, unused) ||
        dot - start > 3) {
      return false;
    }
    ++parts;
    start = dot + 1;
  }
  if (parts != 4) return false;
  options.serverHost = host;
  options.serverPort = static_cast<int>(port);
  message.clear();
  return true;
}

constexpr struct {
  TableKind kind;
  const char* word;
} kTableWords[] = {{TableKind::kClassic, "classic"}, {TableKind::kLaizi, "laizi"}, {TableKind::kFour, "four"}};

}  // namespace

const char* tableKindWord(TableKind kind) {
  for (const auto& t : kTableWords) {
    if (t.kind == kind) return t.word;
  }
  return "?";
}

bool readTableKind(const std::string& word, TableKind& kind) {
  for (const auto& t : kTableWords) {
    if (word == t.word) {
      kind = t.kind;
      return true;
    }
  }
  return false;
}

const char* hostUsage() { return kHostUsageText; }

HostArgs parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& message) {
  // Remembers that --seconds was given; the value cannot tell, as "--seconds 900" equals the
  // default.
  bool seconds = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") return HostArgs::kHelp;
    if (arg == "--verbose" || arg == "--quiet") {
      options.showLog = arg == "--verbose";
      continue;
    }
    if (arg == "--realtime") {
      options.realTime = true;
      continue;
    }
    if (arg == "--trustee") {
      options.trustee = true;
      continue;
    }
    // Each name here needs its own branch below, except --scenario, which is the final else: a
    // name added only here would have its value taken as a scenario path.
    static const char* const kValued[] = {"--seconds", "--width", "--scenario", "--table",
                                          "--rounds",  "--seed",  "--server",   "--snapshots"};
    bool valued = false;
    for (const char* name : kValued) valued = valued || arg == name;
    if (!valued) {
      message = "unknown option '" + arg + "'";
      return HostArgs::kRefused;
    }
    if (i + 1 >= argc) {
      message = arg + " needs a value";
      return HostArgs::kRefused;
    }
    // The next argument is the value whatever it looks like: "--seed --quiet" is refused as a bad
    // number, not read as two options.
    const std::string value = argv[++i];
    bool ok = true;
    if (arg == "--seconds") {
      seconds = true;
      ok = readNumber(arg, value, kMinSeconds, kMaxSeconds, options.seconds, message);
    } else if (arg == "--width") {
      ok = readNumber(arg, value, kMinWidth, kMaxWidth, options.width, message);
    } else if (arg == "--table") {
      ok = readTableKind(value, options.table);
      if (!ok) message = "--table wants classic, laizi or four, not '" + value + "'";
    } else if (arg == "--rounds") {
      long rounds = 0;
      ok = readWhole(arg, value, kMinRounds, kMaxRounds, rounds, message);
      options.rounds = static_cast<int>(rounds);
    } else if (arg == "--seed") {
      long seed = 0;
      ok = readWhole(arg, value, 0, kMaxSeed, seed, message);
      options.seed = static_cast<unsigned>(seed);
    } else if (arg == "--server") {
      ok = readServer(value, options, message);
    } else if (arg == "--snapshots") {
      ok = !value.empty() && access(value.c_str(), W_OK) == 0;
      if (ok) {
        options.snapshots = value;
      } else {
        message = "--snapshots: cannot write into '" + value + "'";
      }
    } else if (!std::ifstream(value)) {
      message = "--scenario: cannot read '" + value + "'";
      ok = false;
    } else {
      options.scenario = value;
    }
    if (!ok) return HostArgs::kRefused;
  }
  // Worked out after the loop, so --rounds counts wherever it stands. 2 rounds give max(900, 300)
  // = 900 seconds, 10 rounds give 1500; the default holds up to 6 rounds.
  if (!seconds) options.seconds = std::max(kDefaultSeconds, kSecondsPerRound * static_cast<float>(options.rounds));
  return HostArgs::kRun;
}
