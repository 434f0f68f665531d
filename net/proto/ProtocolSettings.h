#pragma once
#include <cstdint>

// Values both ends of the game protocol must agree on. The client and the
// fake game server read the one process-wide instance; tests and tools may
// override fields before they build or read frames.
struct ProtocolSettings {
  // Marks a frame of this protocol (header offset 0) and enters the key.
  static constexpr uint32_t kDefaultFrameMagic = 0x445A4731;
  static constexpr uint16_t kDefaultVersion = 10;
  // Largest declared frame body a stream splitter accepts.
  static constexpr uint32_t kDefaultMaxBodyLength = 1u << 20;

  uint32_t frameMagic = kDefaultFrameMagic;
  uint16_t version = kDefaultVersion;
  // The client version code written into every frame built here; the app
  // sets it from the game version at start.
  uint32_t clientVersion = 0;
  uint32_t maxBodyLength = kDefaultMaxBodyLength;

  static ProtocolSettings& current();
  // Back to the defaults (test isolation).
  static void reset();
};
