#pragma once
#include <cstdint>

// A read and write cursor over one table message. A reader points at the
// caller's bytes (not copied; the caller keeps them alive); a writer fills
// its own inline buffer. No read or write passes the end.
class OGameMsgBuffer {
 public:
  static constexpr int kCapacity = 8192;

  // A writer over the inline buffer, zeroed.
  OGameMsgBuffer();
  // A reader over size bytes at data.
  OGameMsgBuffer(const char* data, int size);
  OGameMsgBuffer(const OGameMsgBuffer&) = delete;
  OGameMsgBuffer& operator=(const OGameMsgBuffer&) = delete;

  // Reads fail, and nothing moves, when fewer bytes remain.
  bool read(void* out, int n);
  bool readByte(uint8_t& out);
  bool readByte(int8_t& out);
  bool readIntBE(int32_t& out);
  // A type field wider than a byte, read little-endian.
  bool readTypeLE(int32_t& out, int width);
  // A count byte (unsigned) and that many bytes: false before anything is
  // copied when the count is above limit or above the bytes left.
  bool readList(uint8_t& count, uint8_t* out, int limit);
  bool skip(int n);

  // Writers only; false when the inline buffer is full.
  bool writeByte(uint8_t value);
  bool write(const void* data, int n);

  const char* data() const { return data_; }
  int size() const { return size_; }
  int position() const { return position_; }
  int remaining() const { return size_ - position_; }

 private:
  const char* data_;
  bool writer_;
  int size_;
  int position_ = 0;
  char inline_[kCapacity];
};
