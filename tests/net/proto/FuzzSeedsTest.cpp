// The fuzzers start from the seeds in fuzz/net/corpus: each seed must still
// be what its target takes apart, or the fuzzer starts from nothing again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/proto/DataXCmd.h"
#include "net/proto/FrameSplitter.h"
#include "net/proto/OGameMsgs.h"
#include "net/proto/QzDataX.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Relative, so the tests find the seeds only when run from the directory that holds fuzz.
const fs::path kCorpus = "fuzz/net/corpus";

// Every seed of a target, by file name.
std::map<std::string, Bytes> seeds(const std::string& target) {
  std::map<std::string, Bytes> out;
  const fs::path dir = kCorpus / target;
  // A missing directory gives an empty map instead of an exception from the iterator; the minimum
  // counts in the tests then fail.
  if (!fs::is_directory(dir)) return out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // Binary mode and stream buffer iterators keep every byte, including line ends and whitespace.
    // The map sorts by name, as directory order is unspecified.
    std::ifstream in(entry.path(), std::ios::binary);
    out[entry.path().filename().string()] =
        Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return out;
}

// How many frames a stream holds, whole and with a known header.
int framesIn(const Bytes& stream, size_t chunk, bool& failed) {
  const ProtocolSettings settings;  // as the fuzzer has it
  FrameSplitter splitter(settings);
  int frames = 0;
  // The chunk must not be 0, or the loop would not advance. The result of feed is not checked here
  // because a refused stream is reported through failed at the end.
  for (size_t at = 0; at < stream.size(); at += chunk) {
    splitter.feed(stream.data() + at, std::min(chunk, stream.size() - at));
    FrameSplitter::Frame frame;
    while (splitter.next(frame) == FrameSplitter::Result::kFrame) ++frames;
  }
  // Leftover bytes count as a failure too: they mean that the stream ends in the middle of a
  // frame.
  failed = splitter.failed() || splitter.buffered() != 0;
  return frames;
}

TEST(FuzzSeeds, RecordsDecode) {
  const auto all = seeds("fuzz_record");
  ASSERT_GE(all.size(), 3u);
  for (const auto& [name, bytes] : all) {
    int length = static_cast<int>(bytes.size());
    std::unique_ptr<QzDataX> record(QzDataX::DecodeFrom(bytes.data(), length));
    ASSERT_NE(record, nullptr) << name;
    // DecodeFrom changes length from the bytes available to the bytes consumed, so equality means
    // the seed is one record with nothing behind it.
    EXPECT_EQ(length, static_cast<int>(bytes.size())) << name;
  }
}

TEST(FuzzSeeds, FramesDecodeUnderTheirHeader) {
  const auto all = seeds("fuzz_frame");
  ASSERT_GE(all.size(), 3u);
  for (const auto& [name, bytes] : all) {
    DataXCmd cmd;
    const int n = static_cast<int>(bytes.size());
    // The header is decoded first because the body is read under its fields; a failure stops the
    // test before the body is touched.
    ASSERT_TRUE(cmd.decode_header(bytes.data(), n)) << name;
    EXPECT_TRUE(cmd.decode_body(bytes.data() + FrameHeader::kLength, n - FrameHeader::kLength)) << name;
    EXPECT_FALSE(cmd.get_cmd_name().empty()) << name;
  }
}

TEST(FuzzSeeds, StreamsSplitIntoWholeFrames) {
  const auto all = seeds("fuzz_splitter");
  ASSERT_GE(all.size(), 2u);
  for (const auto& [name, bytes] : all) {
    ASSERT_GT(bytes.size(), 2u) << name;
    // As the fuzzer reads it: the piece size, the reset mark, the stream.
    const size_t chunk = 1 + bytes[0] % 64;
    bool failed = false;
    // The two leading control bytes are not part of the stream. Two frames at least are wanted, so
    // that a seed also covers the border between frames.
    EXPECT_GE(framesIn(Bytes(bytes.begin() + 2, bytes.end()), chunk, failed), 2) << name;
    EXPECT_FALSE(failed) << name;
  }
}

TEST(FuzzSeeds, TableMessagesDecodeAsTheClassTheirFirstBytePicks) {
  // The fuzzer picks the class by the first byte modulo 15, in this order of
  // message types; a laizi play sets the top bit.
  const int kTypes[] = {38, 39, 40, 41, 48, 51, 52, 53, 54, 55, 57, 64, 66, 67};
  const auto all = seeds("fuzz_table_msgs");
  ASSERT_GE(all.size(), std::size(kTypes));
  std::map<int, int> seen;
  for (const auto& [name, bytes] : all) {
    ASSERT_GE(bytes.size(), 2u) << name;
    const int pick = bytes[0] % 15;
    ASSERT_LT(pick, int(std::size(kTypes))) << name;
    EXPECT_EQ(bytes[1], kTypes[pick]) << name;
    // Counted by type, so that the last check can require at least one seed for each type, not
    // just enough files.
    ++seen[bytes[1]];
    std::unique_ptr<OGameMsgBase> msg;
    switch (bytes[1]) {
      case 38: msg = std::make_unique<OMsgSCNotifyTrust>(); break;
      case 39: msg = std::make_unique<OMsgSCCanShowCards>(); break;
      case 40: msg = std::make_unique<OMsgSCCurrHaveCards>(); break;
      case 41: msg = std::make_unique<OMsgSCShowMyCardResult>(); break;
      case 48: msg = std::make_unique<OMsgSCShowCardsResultAfterSureLord>(); break;
      case 51: msg = std::make_unique<OMsgSCDealCard>(); break;
      case 52: msg = std::make_unique<OMsgSCOrder>(); break;
      case 53: msg = std::make_unique<OMsgSCShowBeneath>(); break;
      case 54: {
        auto play = std::make_unique<OMsgSCGiveCard>();
        // Must be set before decoding, since it decides whether a substitute list is read. Both 8
        // and 128 leave remainder 8 and pick this class, but only 128 has the top bit.
        play->setIsLize(bytes[0] & 0x80);
        msg = std::move(play);
        break;
      }
      case 55: msg = std::make_unique<OMsgSCFinishRound>(); break;
      case 57: {
        auto replay = std::make_unique<OMsgSCReplayMsg>();
        // The top two bits give the own chair, which decides where the hand is read: 10 means
        // chair 0 and 70 means chair 1, both with remainder 10.
        replay->ownChair = static_cast<int8_t>(bytes[0] >> 6);
        msg = std::move(replay);
        break;
      }
      case 64: msg = std::make_unique<OMsgSCCardCalcData>(); break;
      case 66: msg = std::make_unique<OMsgSCRascal>(); break;
      // Type 67 lands here. Another byte would as well, but the comparison above has then already
      // reported it.
      default: msg = std::make_unique<OMsgLookBeneath>(); break;
    }
    // The message starts at its type byte, one after the picking byte.
    OGameMsgBuffer in(reinterpret_cast<const char*>(bytes.data() + 1), static_cast<int>(bytes.size() - 1));
    EXPECT_TRUE(msg->decode(in)) << name;
    // Decoding ignores trailing bytes, so a seed that is too long shows up only through what
    // remains.
    EXPECT_EQ(in.remaining(), 0) << name;
  }
  EXPECT_EQ(seen.size(), std::size(kTypes));
}

}  // namespace
