/*
 * Collects log lines through a sink that shares its buffer with the capture object, under one
 * mutex. The constructor installs the sink and the destructor puts the earlier one back, so nested
 * captures must end in reverse order.
 */
#include "tests/support/LogCapture.h"

#include <memory>
#include <mutex>

namespace eng::test {

struct LogCapture::Shared {
  std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
  // The sink holds its own reference instead of this, so a copy of it that outlives the capture
  // still writes to a live buffer.
  std::shared_ptr<Shared> s = shared_;
  previous_ = setLogSink([s](const std::string& line) {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->lines.push_back(line);
  });
}

LogCapture::~LogCapture() {
  setLogSink(previous_);
}

// Returns a copy, so a caller can walk the lines while more are being logged.
std::vector<std::string> LogCapture::lines() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->lines;
}

size_t LogCapture::count(const std::string& text) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  size_t n = 0;
  for (const auto& l : shared_->lines)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->lines.clear();
}

}  // namespace eng::test
