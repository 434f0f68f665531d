#include "tools/host/HostOptions.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "HostUsage.h"

namespace {

// Digits with at most one decimal point, at least one digit: no sign, no
// exponent, no "inf" or "nan".
bool isPlainDecimal(const std::string& text) {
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
  if (!isPlainDecimal(text)) {
    message = option + " wants a plain number from " + limits(lo, hi) + ", like 3 or 2.5, not '" + text + "'";
    return false;
  }
  const double value = std::strtod(text.c_str(), nullptr);
  if (value < lo || value > hi) {
    message = option + " must be from " + limits(lo, hi) + ", not " + text;
    return false;
  }
  out = static_cast<float>(value);
  return true;
}

}  // namespace

const char* hostUsage() { return kHostUsageText; }

HostArgs parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& message) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") return HostArgs::kHelp;
    if (arg == "--quiet") {
      options.showLog = false;
      continue;
    }
    if (arg == "--realtime") {
      options.realTime = true;
      continue;
    }
    if (arg != "--seconds" && arg != "--width" && arg != "--scenario") {
      message = "unknown option '" + arg + "'";
      return HostArgs::kRefused;
    }
    if (i + 1 >= argc) {
      message = arg + " needs a value";
      return HostArgs::kRefused;
    }
    const std::string value = argv[++i];
    bool ok = true;
    if (arg == "--seconds") {
      ok = readNumber(arg, value, kMinSeconds, kMaxSeconds, options.seconds, message);
    } else if (arg == "--width") {
      ok = readNumber(arg, value, kMinWidth, kMaxWidth, options.width, message);
    } else if (!std::ifstream(value)) {
      message = "--scenario: cannot read '" + value + "'";
      ok = false;
    } else {
      options.scenario = value;
    }
    if (!ok) return HostArgs::kRefused;
  }
  return HostArgs::kRun;
}
