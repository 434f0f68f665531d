/*
 * Encrypts and decrypts buffers with TEA in independent 8-byte blocks. mytea checks the lengths,
 * fills up the tail and passes the whole blocks to TEA, which runs them eight at a time and the
 * remainder singly. One buffer can go through both paths, so the lane loops and the single-block
 * loops must compute the same rounds; a change to one belongs in the other, and in the opposite
 * direction too.
 */
#include "net/proto/TEA.h"

#include <cstring>

// A non-null key must have 16 readable bytes. They are read through load, so the byte order
// changes the key words as well as the blocks, and both ends must agree on it.
TEA::TEA(const unsigned char* key, int cycles, bool networkOrder)
    : cycles_(cycles), networkOrder_(networkOrder), key_{0, 0, 0, 0} {
  if (key)
    for (int i = 0; i < 4; ++i) key_[i] = load(key + 4 * i);
}

namespace {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr bool kHostBigEndian = true;
#else
constexpr bool kHostBigEndian = false;
#endif

uint32_t swapBytes(uint32_t v) {
  return v >> 24 | (v >> 8 & 0xFF00u) | (v << 8 & 0xFF0000u) | v << 24;
}

// Words are read and written whole, swapped when the wanted order is not
// the host's.
uint32_t loadWord(const unsigned char* p, bool swap) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return swap ? swapBytes(v) : v;
}

void storeWord(unsigned char* p, uint32_t v, bool swap) {
  if (swap) v = swapBytes(v);
  std::memcpy(p, &v, sizeof v);
}
}  // namespace

// The bytes 01 02 03 04 give 0x01020304 with network order on and 0x04030201 with it off, whatever
// the host's order is.
uint32_t TEA::load(const unsigned char* p) const { return loadWord(p, networkOrder_ != kHostBigEndian); }

void TEA::store(unsigned char* p, uint32_t v) const { storeWord(p, v, networkOrder_ != kHostBigEndian); }

void TEA::encrypt(uint32_t& v0, uint32_t& v1) const {
  uint32_t y = v0, z = v1, sum = 0;
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  for (int i = 0; i < cycles_; ++i) {
    sum += kDelta;
    y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
    // Uses the y changed just above, so the two lines cannot trade places. The arithmetic relies
    // on uint32_t wrapping.
    z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
  }
  v0 = y;
  v1 = z;
}

void TEA::decrypt(uint32_t& v0, uint32_t& v1) const {
  uint32_t y = v0, z = v1;
  // The sum encrypt ends with: for 32 cycles, 0x9E3779B9 * 32 wraps to 0xC6EF3720.
  uint32_t sum = kDelta * static_cast<uint32_t>(cycles_);
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  for (int i = 0; i < cycles_; ++i) {
    // Undoes a round backwards: z first, while y still has the value that went into it, then y,
    // then sum.
    z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
    y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
    sum -= kDelta;
  }
  v0 = y;
  v1 = z;
}

void TEA::encrypt(const unsigned char* in, unsigned char* out) const {
  // Both words are loaded before either is stored, which lets in and out be the same.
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

namespace {
// The two words of kLanes consecutive blocks.
template <int kLanes>
struct Lanes {
  uint32_t y[kLanes], z[kLanes];

  void load(const unsigned char* in, bool swap) {
    for (int l = 0; l < kLanes; ++l) {
      y[l] = loadWord(in + TEA::kBlockLength * l, swap);
      z[l] = loadWord(in + TEA::kBlockLength * l + 4, swap);
    }
  }
  void store(unsigned char* out, bool swap) const {
    for (int l = 0; l < kLanes; ++l) {
      storeWord(out + TEA::kBlockLength * l, y[l], swap);
      storeWord(out + TEA::kBlockLength * l + 4, z[l], swap);
    }
  }
};
}  // namespace

// The order flag is read once: out may overlap this object as far as the
// compiler knows.
void TEA::encryptLanes(const unsigned char* in, unsigned char* out) const {
  const bool swap = networkOrder_ != kHostBigEndian;
  Lanes<kLanes> b;
  b.load(in, swap);
  uint32_t* y = b.y;
  uint32_t* z = b.z;
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  uint32_t sum = 0;
  for (int i = 0; i < cycles_; ++i) {
    sum += kDelta;
    for (int l = 0; l < kLanes; ++l) y[l] += ((z[l] << 4) + k0) ^ (z[l] + sum) ^ ((z[l] >> 5) + k1);
    // A lane reads only its own y and z, so changing every y before any z gives the same result as
    // encrypt does block by block.
    for (int l = 0; l < kLanes; ++l) z[l] += ((y[l] << 4) + k2) ^ (y[l] + sum) ^ ((y[l] >> 5) + k3);
  }
  b.store(out, swap);
}

void TEA::decryptLanes(const unsigned char* in, unsigned char* out) const {
  const bool swap = networkOrder_ != kHostBigEndian;
  Lanes<kLanes> b;
  b.load(in, swap);
  uint32_t* y = b.y;
  uint32_t* z = b.z;
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  uint32_t sum = kDelta * static_cast<uint32_t>(cycles_);
  for (int i = 0; i < cycles_; ++i) {
    for (int l = 0; l < kLanes; ++l) z[l] -= ((y[l] << 4) + k2) ^ (y[l] + sum) ^ ((y[l] >> 5) + k3);
    for (int l = 0; l < kLanes; ++l) y[l] -= ((z[l] << 4) + k0) ^ (z[l] + sum) ^ ((z[l] >> 5) + k1);
    sum -= kDelta;
  }
  b.store(out, swap);
}

void TEA::encryptBlocks(const unsigned char* in, unsigned char* out, int n) const {
  int b = 0;
  // With n = 19 this makes two passes of 8 and leaves blocks 16 to 18 to the loop below.
  for (; b + kLanes <= n; b += kLanes) encryptLanes(in + kBlockLength * b, out + kBlockLength * b);
  for (; b < n; ++b) encrypt(in + kBlockLength * b, out + kBlockLength * b);
}

void TEA::decryptBlocks(const unsigned char* in, unsigned char* out, int n) const {
  int b = 0;
  for (; b + kLanes <= n; b += kLanes) decryptLanes(in + kBlockLength * b, out + kBlockLength * b);
  for (; b < n; ++b) decrypt(in + kBlockLength * b, out + kBlockLength * b);
}

mytea::mytea(const unsigned char* key, int cycles, bool networkOrder)
    : tea_(key, cycles, networkOrder) {}

int mytea::encrypt_buf(const unsigned char* in, int length, unsigned char* out,
                       int capacity) const {
  if (length < 1) return 0;
  // Computed in 64 bits because length + 7 can overflow an int. For length 13, padded is 16 and
  // whole is 8, so the last block gets 5 data bytes and 3 fill bytes.
  const long long padded = (static_cast<long long>(length) + 7) / 8 * 8;
  if (capacity < padded) return -2;
  const int whole = length / 8 * 8;
  tea_.encryptBlocks(in, out, whole / TEA::kBlockLength);
  if (whole < length) {
    unsigned char last[TEA::kBlockLength];
    std::memset(last, kFill, sizeof last);
    // When in and out are the same buffer, this tail is still plain, since encryptBlocks wrote
    // only the first whole bytes.
    std::memcpy(last, in + whole, static_cast<size_t>(length - whole));
    tea_.encrypt(last, out + whole);
  }
  return static_cast<int>(padded);
}

int mytea::decrypt_buf(const unsigned char* in, int length, unsigned char* out,
                       int capacity) const {
  if (capacity < length || length % 8 != 0) return -1;
  if (length <= 0) return 0;
  tea_.decryptBlocks(in, out, length / TEA::kBlockLength);
  // Fill bytes are still in the output and look like data, so the caller must know the plain
  // length by other means.
  return length;
}
