#pragma once
#include <cstdint>

// The TEA block cipher: 64-bit blocks, 128-bit key, delta 0x9E3779B9.
// With network order off, block and key words are read little-endian.
class TEA {
 public:
  static constexpr uint32_t kDelta = 0x9E3779B9;
  static constexpr int kKeyLength = 16;
  static constexpr int kBlockLength = 8;

  // key null: an all-zero key.
  TEA(const unsigned char* key = nullptr, int cycles = 32, bool networkOrder = false);
  TEA(const TEA&) = default;
  TEA& operator=(const TEA&) = default;

  void encrypt(uint32_t& v0, uint32_t& v1) const;
  void decrypt(uint32_t& v0, uint32_t& v1) const;
  // 8 bytes; in and out may be the same.
  void encrypt(const unsigned char* in, unsigned char* out) const;
  void decrypt(const unsigned char* in, unsigned char* out) const;
  // n whole blocks, each on its own (ECB), several at a time; in and out
  // may be the same.
  void encryptBlocks(const unsigned char* in, unsigned char* out, int n) const;
  void decryptBlocks(const unsigned char* in, unsigned char* out, int n) const;

  int cycles() const { return cycles_; }

 private:
  // Blocks handled side by side: independent chains the CPU overlaps (and
  // the compiler may put in vector lanes).
  static constexpr int kLanes = 8;

  uint32_t load(const unsigned char* p) const;
  void store(unsigned char* p, uint32_t v) const;
  void encryptLanes(const unsigned char* in, unsigned char* out) const;
  void decryptLanes(const unsigned char* in, unsigned char* out) const;

  int cycles_;
  bool networkOrder_;
  uint32_t key_[4];
};

// TEA over whole buffers, block by block (no chaining).
class mytea {
 public:
  static constexpr unsigned char kFill = 0x36;

  mytea(const unsigned char* key, int cycles = 32, bool networkOrder = false);

  // The last partial block is filled with 0x36. Returns the length raised to
  // a multiple of 8, 0 for length < 1, -2 when capacity is below that.
  // in and out may be the same buffer.
  int encrypt_buf(const unsigned char* in, int length, unsigned char* out, int capacity) const;
  // Returns length; -1 when capacity < length or length is not a multiple
  // of 8; 0 for length <= 0. in and out may be the same buffer.
  int decrypt_buf(const unsigned char* in, int length, unsigned char* out, int capacity) const;

 private:
  TEA tea_;
};
