#pragma once
#include <cstdint>

#include "net/proto/ProtocolSettings.h"

// The 19-byte frame header; every number big-endian on the wire.
//   0 u32 magic, 4 u16 version, 6 u32 client version, 10 u8 cipher flag,
//   11 u32 wire body length, 15 u32 plain body length.
struct FrameHeader {
  static constexpr int kLength = 19;
  static constexpr uint8_t kPlain = 0;
  static constexpr uint8_t kEncrypted = 1;

  enum class Check { kOk, kForeignMagic, kBadVersion, kBadCipher };

  uint32_t magic = 0;
  uint16_t version = 0;
  uint32_t clientVersion = 0;
  uint8_t cipher = 0;
  uint32_t wireLength = 0;
  uint32_t plainLength = 0;

  // false when fewer than 19 bytes are given.
  static bool read(const unsigned char* data, int size, FrameHeader& out);
  void write(unsigned char* out) const;
  Check check(const ProtocolSettings& settings) const;
  // The body bytes that follow on the wire, as a stream reader measures them.
  uint32_t streamBodyLength() const { return cipher == kEncrypted ? wireLength : plainLength; }
};
