/*
 * Checks the MD5 digest and the TEA block cipher against known results, and the buffer cipher
 * mytea against TEA. Digests are computed from text fed in pieces of several sizes, which must not
 * change the result. TEA is tried on words and on bytes in both byte orders. For mytea the tests
 * cover filling, size errors and, over many lengths and settings, agreement with the single-block
 * cipher, whose output serves as the reference.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "net/proto/MD5.h"
#include "net/proto/TEA.h"

namespace {

std::string hex(const unsigned char* p, size_t n) {
  std::string out;
  // Room for two digits and the terminating zero that snprintf writes.
  char two[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02x", p[i]);
    out += two;
  }
  return out;
}

// Feeds the text in pieces of at most chunk bytes, the last one shorter: 80 bytes in pieces of 63
// go in as 63 and 17. An empty text makes no update() call at all. chunk must not be 0, or the
// loop would not advance.
std::string md5Hex(const std::string& text, size_t chunk) {
  MD5 md5;
  for (size_t at = 0; at < text.size(); at += chunk)
    md5.update(text.data() + at, std::min(chunk, text.size() - at));
  unsigned char d[MD5::kDigestLength];
  md5.digest(d);
  return hex(d, sizeof d);
}

}  // namespace

// RFC 1321, appendix A.5, fed whole and in awkward pieces.
TEST(MD5, Rfc1321TestSuite) {
  const std::pair<std::string, std::string> suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : suite)
    for (size_t chunk : {size_t(1000), size_t(1), size_t(7), size_t(63)})
      EXPECT_EQ(md5Hex(text, chunk), digest) << '"' << text << "\" in pieces of " << chunk;
}

TEST(MD5, ResetStartsOver) {
  MD5 md5;
  md5.update("junk", 4);
  // Drops the four bytes fed so far, so the digest is that of "abc" alone.
  md5.reset();
  md5.update("abc", 3);
  unsigned char d[16];
  md5.digest(d);
  EXPECT_EQ(hex(d, 16), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(TEA, PublishedVectorAndInverse) {
  TEA tea;  // all-zero key, 32 cycles
  uint32_t v0 = 0, v1 = 0;
  tea.encrypt(v0, v1);
  EXPECT_EQ(v0, 0x41EA3A0Au);
  EXPECT_EQ(v1, 0x94BAA940u);
  tea.decrypt(v0, v1);
  EXPECT_EQ(v0, 0u);
  EXPECT_EQ(v1, 0u);

  // The byte form reads the words little-endian; network order big-endian.
  unsigned char block[8] = {};
  tea.encrypt(block, block);
  // The word 0x41EA3A0A stored low byte first gives 0a 3a ea 41.
  EXPECT_EQ(hex(block, 8), "0a3aea4140a9ba94");
  const unsigned char key[16] = {};
  TEA big(key, 32, true);
  unsigned char b[8] = {};
  big.encrypt(b, b);
  EXPECT_EQ(hex(b, 8), "41ea3a0a94baa940");

  // With 0 cycles no round is run, so the block comes out as it went in.
  TEA none(key, 0, false);
  unsigned char same[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  none.encrypt(same, same);
  EXPECT_EQ(hex(same, 8), "0102030405060708");
}

TEST(mytea, FillsTheLastBlockAndChecksSizes) {
  unsigned char key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<unsigned char>(i * 17);
  const mytea cipher(key);
  std::vector<unsigned char> plain(37);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i);
  std::vector<unsigned char> wire(40);
  // 37 bytes need five blocks, 40 bytes, so an output of 39 is refused with -2.
  EXPECT_EQ(cipher.encrypt_buf(plain.data(), 37, wire.data(), 39), -2);
  ASSERT_EQ(cipher.encrypt_buf(plain.data(), 37, wire.data(), 40), 40);
  std::vector<unsigned char> back(40);
  ASSERT_EQ(cipher.decrypt_buf(wire.data(), 40, back.data(), 40), 40);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), back.begin()));
  // Decryption returns all 40 bytes with the three 0x36 filler bytes still at the end. The caller
  // has to know the plain length to cut them off.
  EXPECT_EQ(hex(back.data() + 37, 3), "363636");
  // Blocks are independent: the first block is TEA of the first 8 bytes.
  unsigned char first[8];
  TEA(key).encrypt(plain.data(), first);
  EXPECT_EQ(hex(first, 8), hex(wire.data(), 8));

  EXPECT_EQ(cipher.encrypt_buf(plain.data(), 32, wire.data(), 32), 32);  // no extra block
  EXPECT_EQ(cipher.encrypt_buf(plain.data(), 0, wire.data(), 40), 0);
  // 45 is not a multiple of 8. The next call has whole blocks but an output one byte too small,
  // and both give -1.
  EXPECT_EQ(cipher.decrypt_buf(wire.data(), 45, back.data(), 48), -1);
  EXPECT_EQ(cipher.decrypt_buf(wire.data(), 40, back.data(), 39), -1);
  EXPECT_EQ(cipher.decrypt_buf(wire.data(), 0, back.data(), 40), 0);
}

// Whole buffers go through several blocks at a time; every block must come
// out as the single-block cipher makes it, whatever the count of blocks
// (full groups, a short tail, or both), the byte order and the cycles.
TEST(mytea, BuffersMatchBlockByBlockAtEveryLength) {
  unsigned char key[16];
  for (int i = 0; i < 16; ++i) key[i] = static_cast<unsigned char>(0xA5 ^ (i * 29));
  for (const bool networkOrder : {false, true})
    for (const int cycles : {32, 16, 1, 0}) {
      const TEA tea(key, cycles, networkOrder);
      const mytea cipher(key, cycles, networkOrder);
      for (int blocks = 1; blocks <= 27; ++blocks) {
        const int n = blocks * 8;
        std::vector<unsigned char> plain(static_cast<size_t>(n));
        // Blocks start 56 apart modulo 256, which repeats only after 32 blocks. No two of the at
        // most 27 blocks are equal, so a swapped or repeated block would show.
        for (int i = 0; i < n; ++i) plain[i] = static_cast<unsigned char>(i * 7 + blocks);
        std::vector<unsigned char> expected(plain);
        // The reference is made one block at a time, in a copy, so that plain stays intact for the
        // comparison after decryption.
        for (int i = 0; i < n; i += 8) tea.encrypt(&expected[i], &expected[i]);
        std::vector<unsigned char> wire(plain);
        ASSERT_EQ(cipher.encrypt_buf(wire.data(), n, wire.data(), n), n);  // in place
        EXPECT_EQ(hex(wire.data(), n), hex(expected.data(), n)) << blocks << " blocks, " << cycles << " cycles";
        std::vector<unsigned char> back(static_cast<size_t>(n));
        ASSERT_EQ(cipher.decrypt_buf(wire.data(), n, back.data(), n), n);
        EXPECT_EQ(hex(back.data(), n), hex(plain.data(), n)) << blocks << " blocks, " << cycles << " cycles";
      }
    }
}
