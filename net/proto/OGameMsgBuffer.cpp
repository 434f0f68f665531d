/*
 * Moves a bounds-checked cursor over one message. Reads funnel into read, which advances
 * position_, and writes into write, which advances size_; both check the length before touching
 * anything, so a failed call leaves the cursor where it was.
 */
#include "net/proto/OGameMsgBuffer.h"

#include <cstring>

// data_ points into the object itself, so a memberwise copy would refer to the original's buffer.
OGameMsgBuffer::OGameMsgBuffer() : data_(inline_), writer_(true), size_(0) {
  std::memset(inline_, 0, sizeof inline_);
}

// Null data or a size below 1 makes an empty reader, on which every read of a byte or more fails.
OGameMsgBuffer::OGameMsgBuffer(const char* data, int size)
    : data_(data), writer_(false), size_(data && size > 0 ? size : 0) {}

bool OGameMsgBuffer::read(void* out, int n) {
  if (n < 0 || n > remaining()) return false;
  if (n > 0) std::memcpy(out, data_ + position_, static_cast<size_t>(n));
  position_ += n;
  return true;
}

bool OGameMsgBuffer::readByte(uint8_t& out) { return read(&out, 1); }
bool OGameMsgBuffer::readByte(int8_t& out) { return read(&out, 1); }

bool OGameMsgBuffer::readIntBE(int32_t& out) {
  unsigned char b[4];
  if (!read(b, 4)) return false;
  // Highest byte first: 00 00 01 2C gives 300.
  out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                             static_cast<uint32_t>(b[2]) << 8 | b[3]);
  return true;
}

bool OGameMsgBuffer::readTypeLE(int32_t& out, int width) {
  // Zeroed so that a narrow field is zero-extended: the two bytes 36 00 give 54.
  unsigned char b[4] = {};
  if (width < 1 || width > 4 || !read(b, width)) return false;
  out = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                             static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  return true;
}

bool OGameMsgBuffer::readList(uint8_t& count, uint8_t* out, int limit) {
  uint8_t n = 0;
  if (remaining() < 1) return false;
  // Peeks at the count without moving, so a refused list can leave the cursor on its count byte.
  std::memcpy(&n, data_ + position_, 1);
  // The 1 is the count byte itself: a count of 5 needs 6 bytes remaining.
  if (n > limit || n > remaining() - 1) return false;
  ++position_;
  count = n;
  return read(out, n);
}

bool OGameMsgBuffer::skip(int n) {
  if (n < 0 || n > remaining()) return false;
  position_ += n;
  return true;
}

bool OGameMsgBuffer::writeByte(uint8_t value) { return write(&value, 1); }

bool OGameMsgBuffer::write(const void* data, int n) {
  if (!writer_ || n < 0 || size_ + n > kCapacity) return false;
  if (n > 0) std::memcpy(inline_ + size_, data, static_cast<size_t>(n));
  size_ += n;
  return true;
}
