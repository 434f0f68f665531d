/*
 * Builds real and hand-made protocol frames, pushes them through a FrameSplitter in various cuts
 * and compares what comes out byte for byte. Data goes in with feed and comes out with next, which
 * is called until it stops returning kFrame. A foreign or oversized header puts the splitter into
 * an error state that only reset ends. Between tests nothing is shared, as each builds its own
 * splitter.
 */
#include "net/proto/FrameSplitter.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/proto/DataXCmd.h"
#include "net/proto/QzDataX.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A frame of the protocol with the given body; flag and lengths as asked.
Bytes rawFrame(uint8_t cipher, uint32_t wire, uint32_t plain, size_t bodyBytes, uint8_t fill) {
  // The declared lengths are independent of bodyBytes, so a test can announce a body that is not
  // there. The header's write replaces the first 19 fill bytes.
  FrameHeader h;
  h.magic = ProtocolSettings::kDefaultFrameMagic;
  h.version = ProtocolSettings::kDefaultVersion;
  h.cipher = cipher;
  h.wireLength = wire;
  h.plainLength = plain;
  Bytes out(19 + bodyBytes, fill);
  h.write(out.data());
  return out;
}

Bytes realFrame(const char* name, int value, unsigned char cipher) {
  DataXCmd cmd(name, cipher);
  // The record is handed to the command with set_datax and is not deleted here.
  auto* r = new QzDataX();
  r->PutInt(-198, value);
  cmd.set_datax(r);
  Bytes out(static_cast<size_t>(cmd.header_length() + cmd.body_length()));
  int size = static_cast<int>(out.size());
  // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(cmd.encode(out.data(), size));
  return out;
}

// Copies each frame out before asking for the next one. An error ends the loop just as a lack of
// bytes does, so callers who care check the splitter's state afterwards.
std::vector<Bytes> drain(FrameSplitter& s) {
  std::vector<Bytes> out;
  FrameSplitter::Frame f;
  while (s.next(f) == FrameSplitter::Result::kFrame) out.emplace_back(f.data, f.data + f.size);
  return out;
}

}  // namespace

TEST(FrameSplitter, WholeSplitAndBatchedFrames) {
  const Bytes a = realFrame("s72", 1, 1), b = realFrame("PingResp", 2, 0);
  FrameSplitter s;
  Bytes both = a;
  both.insert(both.end(), b.begin(), b.end());
  ASSERT_TRUE(s.feed(both.data(), both.size()));
  EXPECT_EQ(drain(s), (std::vector<Bytes>{a, b}));
  EXPECT_EQ(s.buffered(), 0u);

  // One byte at a time: delivered once, after the last byte.
  for (size_t i = 0; i < a.size(); ++i) {
    s.feed(&a[i], 1);
    const auto got = drain(s);
    if (i + 1 < a.size())
      ASSERT_TRUE(got.empty()) << i;
    else
      EXPECT_EQ(got, std::vector<Bytes>{a});
  }
}

TEST(FrameSplitter, ManyFramesInUnevenChunks) {
  std::vector<Bytes> frames;
  Bytes stream;
  for (int i = 0; i < 200; ++i) {
    // Every seventh frame takes 24019 bytes, more than one full round of the chunk sizes (20444),
    // so it has to be gathered over many feeds. The fill byte differs per frame, which exposes
    // mixed-up bodies.
    frames.push_back(i % 7 == 0 ? rawFrame(1, 24000, 23999, 24000, static_cast<unsigned char>(i))
                                : realFrame("GameActionNotify", i, static_cast<unsigned char>(i % 2)));
    stream.insert(stream.end(), frames.back().begin(), frames.back().end());
  }
  FrameSplitter s;
  std::vector<Bytes> got;
  // 13 can end inside a header, 19 is exactly one header and 20 is a header plus one body byte.
  const size_t chunks[] = {1, 8192, 13, 19, 4000, 7, 20, 8192};
  for (size_t at = 0, k = 0; at < stream.size(); ++k) {
    const size_t n = std::min(chunks[k % 8], stream.size() - at);
    ASSERT_TRUE(s.feed(stream.data() + at, n));
    at += n;
    for (Bytes& f : drain(s)) got.push_back(std::move(f));
  }
  EXPECT_EQ(got, frames);
}

TEST(FrameSplitter, BodyLengthFieldDependsOnTheFlag) {
  // Flag 1 measures by the wire length at 11, flag 0 by the plain length at 15.
  const Bytes enc = rawFrame(1, 8, 3, 8, 0xAB);
  // Each frame would be cut wrongly by the other field: the first after 3 body bytes instead of 8,
  // while this one would wait for 99 bytes when only 5 exist.
  const Bytes plain = rawFrame(0, 99, 5, 5, 0xCD);
  FrameSplitter s;
  s.feed(enc.data(), enc.size());
  s.feed(plain.data(), plain.size());
  EXPECT_EQ(drain(s), (std::vector<Bytes>{enc, plain}));
}

TEST(FrameSplitter, ForeignHeadersAreStickyErrors) {
  struct Case {
    size_t offset;
    unsigned char value;
    FrameSplitter::Error error;
  };
  const Case cases[] = {{0, 0x00, FrameSplitter::Error::kForeignMagic},
                        {5, 11, FrameSplitter::Error::kBadVersion},
                        {10, 2, FrameSplitter::Error::kBadCipher}};
  const Bytes good = realFrame("s72", 1, 1);
  for (const Case& c : cases) {
    FrameSplitter s;
    Bytes stream = good;
    stream.insert(stream.end(), good.begin(), good.end());
    // The good frame in front must still be delivered; the error may show only when the second
    // header is reached.
    stream[good.size() + c.offset] = c.value;  // the second frame is foreign
    s.feed(stream.data(), stream.size());
    FrameSplitter::Frame f;
    EXPECT_EQ(s.next(f), FrameSplitter::Result::kFrame);
    EXPECT_EQ(s.next(f), FrameSplitter::Result::kError);
    EXPECT_EQ(s.error(), c.error) << FrameSplitter::errorText(c.error);
    // Even valid bytes are refused after an error, since the stream's frame borders are lost until
    // reset.
    EXPECT_FALSE(s.feed(good.data(), good.size()));
    EXPECT_EQ(s.next(f), FrameSplitter::Result::kError);
    s.reset();
    EXPECT_FALSE(s.failed());
    s.feed(good.data(), good.size());
    EXPECT_EQ(drain(s), std::vector<Bytes>{good});
  }
}

TEST(FrameSplitter, DeclaredBodyLengthIsCapped) {
  ProtocolSettings settings;
  settings.maxBodyLength = 40000;
  FrameSplitter s(settings);
  const Bytes big = rawFrame(1, 40000, 39999, 40000, 1);  // above 16384, at the cap: passes
  s.feed(big.data(), big.size());
  EXPECT_EQ(drain(s), std::vector<Bytes>{big});
  // Refused from the header alone, before any body byte arrives.
  const Bytes huge = rawFrame(1, 0xFFFFFFF8u, 1, 0, 0);
  // Only the 19 header bytes are sent. The length 0xFFFFFFF8 is -8 as a signed int, and adding 19
  // to it in 32 bits wraps to 11, so a careless comparison would let it through.
  s.feed(huge.data(), huge.size());
  FrameSplitter::Frame f;
  EXPECT_EQ(s.next(f), FrameSplitter::Result::kError);
  EXPECT_EQ(s.error(), FrameSplitter::Error::kBodyTooLong);
}

TEST(FrameSplitter, ResetDuringDispatchEndsTheLoopSafely) {
  const Bytes a = realFrame("KickPlayer", 1, 1);
  FrameSplitter s;
  for (int i = 0; i < 3; ++i) s.feed(a.data(), a.size());
  FrameSplitter::Frame f;
  int delivered = 0;
  while (s.next(f) == FrameSplitter::Result::kFrame) {
    ++delivered;
    // Two more whole frames are waiting here. reset must drop them but leave the memory behind f
    // intact, or the comparison below would read something else.
    s.reset();  // the handler closed the connection
    // The frame handed out is still readable during its dispatch.
    EXPECT_EQ(Bytes(f.data, f.data + f.size), a);
  }
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(s.buffered(), 0u);
  // A new connection starts from a clean stream.
  s.feed(a.data(), a.size());
  EXPECT_EQ(drain(s), std::vector<Bytes>{a});
}
