#pragma once
#include <cstddef>
#include <cstdint>

// The MD5 message digest (RFC 1321).
class MD5 {
 public:
  static constexpr int kDigestLength = 16;

  MD5();
  void update(const void* data, size_t length);
  // Finishes the digest into out (16 bytes). The object must be reset
  // before it digests again.
  void digest(unsigned char* out);
  void reset();

 private:
  void transform(const unsigned char* block, size_t blocks);

  uint32_t state_[4];
  uint64_t bytes_;
  unsigned char buffer_[64];
};
