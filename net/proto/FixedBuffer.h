#pragma once
#include <cstdint>
#include <string>

// A bounded byte reader and writer over caller memory (not owned). Multi-byte
// integers are big-endian in network order, host order otherwise. No read or
// write ever leaves [data, data + capacity).
class FixedBuffer {
 public:
  FixedBuffer(char* data, int capacity, bool networkOrder);
  FixedBuffer(unsigned char* data, int capacity, bool networkOrder);
  // A reader over constant bytes: every put fails.
  FixedBuffer(const unsigned char* data, int capacity, bool networkOrder);

  bool put_byte(uint8_t value);
  bool put_short(int16_t value);
  bool put_int(int32_t value);
  bool put_int64(int64_t value);
  // length -1 takes strlen (0 for null). Writes a u32 length, then the bytes.
  bool put_string(const char* text, int length = -1);
  bool put_string(const std::string& text);
  // Raw bytes without a length prefix.
  bool put_bytes(const void* bytes, int length);

  // Moves the position by n; false and no move when it would leave [0, capacity].
  bool skip(int n);

  // 0 and no move when fewer bytes remain.
  uint8_t get_byte();
  int16_t get_short();
  int32_t get_int();
  int64_t get_int64();
  // Reads a u32 length (always consumed); a length <= 0 as a signed number or
  // past the end gives "" and consumes nothing more.
  std::string get_string();
  // false and no move for n < 0 or fewer bytes remaining.
  bool get_bytes(unsigned char* out, int n);

  int position() const { return position_; }
  int capacity() const { return capacity_; }
  int remaining() const { return capacity_ - position_; }
  bool networkOrder() const { return networkOrder_; }
  unsigned char* data() const { return data_; }
  // The bytes at the position (for in-place readers and writers).
  unsigned char* cursor() const { return data_ + position_; }

 private:
  bool putRaw(uint64_t value, int width);
  bool getRaw(uint64_t& value, int width);

  unsigned char* data_;
  int capacity_;
  int position_ = 0;
  bool networkOrder_;
  bool writable_;
};
