/*
 * Reads and writes integers, strings and raw bytes at a single position that moves forward with
 * each success. The integer calls go through putRaw and getRaw, which check the space and choose
 * the byte order. A put that doesn't fit returns false and writes nothing, while an integer get
 * returns 0, which looks the same as a stored zero, so readers check remaining() where the
 * difference matters.
 */
#include "net/proto/FixedBuffer.h"

#include <cstring>

namespace {

bool hostIsLittleEndian() {
  const uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

const bool kHostLittle = hostIsLittleEndian();

}  // namespace

FixedBuffer::FixedBuffer(char* data, int capacity, bool networkOrder)
    : FixedBuffer(reinterpret_cast<unsigned char*>(data), capacity, networkOrder) {}

// Null data or a negative capacity becomes capacity 0, so later bounds checks fail before the
// pointer is used.
FixedBuffer::FixedBuffer(unsigned char* data, int capacity, bool networkOrder)
    : data_(data),
      capacity_(data && capacity > 0 ? capacity : 0),
      networkOrder_(networkOrder),
      writable_(true) {}

FixedBuffer::FixedBuffer(const unsigned char* data, int capacity, bool networkOrder)
    : FixedBuffer(const_cast<unsigned char*>(data), capacity, networkOrder) {
  // The const was cast away only to share data_; this flag is what keeps the puts from writing
  // there.
  writable_ = false;
}

// In network order the 2-byte value 0x1234 uses shifts 8 and 0 and is stored as 12 34; in host
// order on a little-endian machine the shifts are 0 and 8, giving 34 12.
bool FixedBuffer::putRaw(uint64_t value, int width) {
  if (!writable_ || remaining() < width) return false;
  unsigned char* out = data_ + position_;
  const bool bigEndian = networkOrder_ || !kHostLittle;
  for (int i = 0; i < width; ++i) {
    const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
    out[i] = static_cast<unsigned char>(value >> shift);
  }
  position_ += width;
  return true;
}

bool FixedBuffer::getRaw(uint64_t& value, int width) {
  if (remaining() < width) return false;
  const unsigned char* in = data_ + position_;
  const bool bigEndian = networkOrder_ || !kHostLittle;
  value = 0;
  for (int i = 0; i < width; ++i) {
    const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
    value |= static_cast<uint64_t>(in[i]) << shift;
  }
  position_ += width;
  return true;
}

bool FixedBuffer::put_byte(uint8_t value) { return putRaw(value, 1); }
bool FixedBuffer::put_short(int16_t value) { return putRaw(static_cast<uint16_t>(value), 2); }
bool FixedBuffer::put_int(int32_t value) { return putRaw(static_cast<uint32_t>(value), 4); }
bool FixedBuffer::put_int64(int64_t value) { return putRaw(static_cast<uint64_t>(value), 8); }

bool FixedBuffer::put_string(const char* text, int length) {
  if (length == -1) length = text ? static_cast<int>(std::strlen(text)) : 0;
  if (length < 0 || (length > 0 && !text)) return false;
  // Prefix and text are checked together so a string is never half written. Subtracting 4 from the
  // remaining space, instead of adding it to length, avoids overflow.
  if (!writable_ || remaining() < 4 || remaining() - 4 < length) return false;
  putRaw(static_cast<uint32_t>(length), 4);
  if (length > 0) std::memcpy(data_ + position_, text, static_cast<size_t>(length));
  position_ += length;
  return true;
}

bool FixedBuffer::put_string(const std::string& text) {
  // Larger sizes would turn negative as int, and -1 would be read as a request for strlen.
  if (text.size() > 0x7fffffffu) return false;
  return put_string(text.data(), static_cast<int>(text.size()));
}

bool FixedBuffer::put_bytes(const void* bytes, int length) {
  if (length < 0 || (length > 0 && !bytes) || !writable_ || remaining() < length) return false;
  if (length > 0) std::memcpy(data_ + position_, bytes, static_cast<size_t>(length));
  position_ += length;
  return true;
}

bool FixedBuffer::skip(int n) {
  // Added in a wider type so a large n can't wrap around; a negative n moves back.
  const long long target = static_cast<long long>(position_) + n;
  if (target < 0 || target > capacity_) return false;
  position_ = static_cast<int>(target);
  return true;
}

uint8_t FixedBuffer::get_byte() {
  uint64_t v;
  return getRaw(v, 1) ? static_cast<uint8_t>(v) : 0;
}

int16_t FixedBuffer::get_short() {
  uint64_t v;
  return getRaw(v, 2) ? static_cast<int16_t>(static_cast<uint16_t>(v)) : 0;
}

int32_t FixedBuffer::get_int() {
  uint64_t v;
  return getRaw(v, 4) ? static_cast<int32_t>(static_cast<uint32_t>(v)) : 0;
}

int64_t FixedBuffer::get_int64() {
  uint64_t v;
  return getRaw(v, 8) ? static_cast<int64_t>(v) : 0;
}

// With fewer than four bytes left nothing is consumed. A bad length leaves the position just after
// the prefix, so the following reads start at the string's bytes.
std::string FixedBuffer::get_string() {
  const int32_t length = get_int();
  if (length <= 0 || length > remaining()) return std::string();
  std::string out(reinterpret_cast<const char*>(data_ + position_), static_cast<size_t>(length));
  position_ += length;
  return out;
}

bool FixedBuffer::get_bytes(unsigned char* out, int n) {
  if (n < 0 || remaining() < n || (n > 0 && !out)) return false;
  if (n > 0) std::memcpy(out, data_ + position_, static_cast<size_t>(n));
  position_ += n;
  return true;
}
