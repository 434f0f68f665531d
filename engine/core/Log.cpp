#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& sinkRef() {
  static LogSink sink = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  return sink;
}

}  // namespace

void logLine(const std::string& line) {
  LogSink sink;
  {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink = sinkRef();
  }
  if (sink) sink(line);
}

void log(const char* fmt, ...) {
  // A line that fits the stack buffer goes out through one string per thread
  // that keeps its room; a longer one, or one logged by a sink, gets its own.
  constexpr size_t kShortLine = 512;
  static thread_local std::string reused;
  static thread_local int depth = 0;
  char buf[kShortLine];
  va_list ap;
  va_start(ap, fmt);
  va_list copy;
  va_copy(copy, ap);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, copy);
  va_end(copy);
  const bool fits = n <= 0 || static_cast<size_t>(n) < sizeof buf;
  std::string own;
  std::string& line = depth == 0 && fits ? reused : own;
  line.clear();
  if (n > 0 && fits) {
    line.assign(buf, static_cast<size_t>(n));
  } else if (n > 0) {
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    line.assign(big.data(), static_cast<size_t>(n));
  }
  va_end(ap);
  ++depth;
  logLine(line);
  --depth;
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  LogSink old = std::move(sinkRef());
  sinkRef() = std::move(sink);
  return old;
}

}  // namespace eng
