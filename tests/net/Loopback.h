#pragma once
#include "tools/fakeserver/StalledListener.h"
// Helpers for tests that talk to the fake server over 127.0.0.1.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/proto/ProtocolSettings.h"
#include "tools/fakeserver/FakeServer.h"

namespace nettest {

// A big-endian 19-byte header followed by the body; cipher 0 measures the
// body by the plain length, cipher 1 by the wire length.
inline std::vector<char> rawFrame(const std::vector<char>& body, unsigned char cipher = 0,
                                  uint32_t magic = ProtocolSettings::current().frameMagic,
                                  uint16_t version = 10) {
  std::vector<char> f;
  auto put = [&](uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) f.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  put(magic, 4);
  put(version, 2);
  put(1, 4);
  f.push_back(static_cast<char>(cipher));
  put(body.size(), 4);
  put(body.size(), 4);
  f.insert(f.end(), body.begin(), body.end());
  return f;
}

inline std::vector<char> bodyOf(size_t n, char seed) {
  std::vector<char> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<char>(seed + i * 7);
  return b;
}

inline std::vector<char> concat(std::initializer_list<std::vector<char>> parts) {
  std::vector<char> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A manual monotonic clock for the duration of a test.
struct ManualClock {
  int64_t now = 1000000;
  ManualClock() {
    eng::clock::setMonotonicMs([this] { return now; });
  }
  ~ManualClock() { eng::clock::setMonotonicMs(nullptr); }
};

// Collects log lines for the duration of a test.
struct LogCapture {
  std::vector<std::string> lines;
  eng::LogSink previous;
  LogCapture() {
    previous = eng::setLogSink([this](const std::string& l) { lines.push_back(l); });
  }
  ~LogCapture() { eng::setLogSink(previous); }
  int count(const std::string& needle) const {
    int n = 0;
    for (auto& l : lines) n += l.find(needle) != std::string::npos;
    return n;
  }
};

using StalledListener = fake::StalledListener;

}  // namespace nettest
