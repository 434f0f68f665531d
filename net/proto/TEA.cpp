#include "net/proto/TEA.h"

#include <cstring>

TEA::TEA(const unsigned char* key, int cycles, bool networkOrder)
    : cycles_(cycles), networkOrder_(networkOrder), key_{0, 0, 0, 0} {
  if (key)
    for (int i = 0; i < 4; ++i) key_[i] = load(key + 4 * i);
}

uint32_t TEA::load(const unsigned char* p) const {
  if (networkOrder_)
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void TEA::store(unsigned char* p, uint32_t v) const {
  for (int i = 0; i < 4; ++i)
    p[i] = static_cast<unsigned char>(networkOrder_ ? v >> (24 - 8 * i) : v >> (8 * i));
}

void TEA::encrypt(uint32_t& v0, uint32_t& v1) const {
  uint32_t y = v0, z = v1, sum = 0;
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  for (int i = 0; i < cycles_; ++i) {
    sum += kDelta;
    y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
    z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
  }
  v0 = y;
  v1 = z;
}

void TEA::decrypt(uint32_t& v0, uint32_t& v1) const {
  uint32_t y = v0, z = v1;
  uint32_t sum = kDelta * static_cast<uint32_t>(cycles_);
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  for (int i = 0; i < cycles_; ++i) {
    z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
    y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
    sum -= kDelta;
  }
  v0 = y;
  v1 = z;
}

void TEA::encrypt(const unsigned char* in, unsigned char* out) const {
  uint32_t v0 = load(in), v1 = load(in + 4);
  encrypt(v0, v1);
  store(out, v0);
  store(out + 4, v1);
}

void TEA::decrypt(const unsigned char* in, unsigned char* out) const {
  uint32_t v0 = load(in), v1 = load(in + 4);
  decrypt(v0, v1);
  store(out, v0);
  store(out + 4, v1);
}

mytea::mytea(const unsigned char* key, int cycles, bool networkOrder)
    : tea_(key, cycles, networkOrder) {}

int mytea::encrypt_buf(const unsigned char* in, int length, unsigned char* out,
                       int capacity) const {
  if (length < 1) return 0;
  const long long padded = (static_cast<long long>(length) + 7) / 8 * 8;
  if (capacity < padded) return -2;
  const int whole = length / 8 * 8;
  for (int i = 0; i < whole; i += 8) tea_.encrypt(in + i, out + i);
  if (whole < length) {
    unsigned char last[TEA::kBlockLength];
    std::memset(last, kFill, sizeof last);
    std::memcpy(last, in + whole, static_cast<size_t>(length - whole));
    tea_.encrypt(last, out + whole);
  }
  return static_cast<int>(padded);
}

int mytea::decrypt_buf(const unsigned char* in, int length, unsigned char* out,
                       int capacity) const {
  if (capacity < length || length % 8 != 0) return -1;
  if (length <= 0) return 0;
  for (int i = 0; i < length; i += 8) tea_.decrypt(in + i, out + i);
  return length;
}
