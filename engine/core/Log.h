#pragma once
#include <functional>
#include <string>

namespace eng {

// One log sink for the whole library. Lines carry no trailing newline.
using LogSink = std::function<void(const std::string& line)>;

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

// Replaces the sink (default: stderr). Returns the previous one.
LogSink setLogSink(LogSink sink);

}  // namespace eng
