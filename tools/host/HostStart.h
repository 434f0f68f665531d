#pragma once
#include <cstdint>
#include <string>

#include "tools/host/HostJob.h"

namespace fake {
class HallResponder;
class TableServer;
}  // namespace fake

// The pieces of the host's start, for the job and the benchmarks that play
// the same session in process.

constexpr const char* kHostLoopback = "127.0.0.1";
constexpr float kHostFrameHeight = 750.f;
constexpr int kHostFramesPerSecond = 60;
constexpr float kHostFrameSeconds = 1.f / kHostFramesPerSecond;

// The Java part as a device answers the launch's questions, with a platform
// login that hands over the host's player with that many beans.
void installHostJavaPart(int64_t beans = kHostBeans);

// The hall and its rooms' tables on the server, each request answered once,
// at the options' seed and pace.
void serveHostTables(fake::TableServer& server, fake::HallResponder& hall, const HostOptions& options);

// The GL view at the options' width, the library's start, then the server
// entry handed over as the Java part does (it lands on the next frame).
void startHostClient(const HostOptions& options, const std::string& address, int port);

// Puts the client back to a fresh start: the game connection closed, the
// application object destroyed, every singleton and global reset.
void stopHostClient();
