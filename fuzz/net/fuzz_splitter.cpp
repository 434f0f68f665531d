// Stream splitter: any stream, fed in pieces the input chooses, yields
// frames that lie inside what was fed and carry a checked header, or a
// sticky error; resets in the middle of dispatch are safe.
#include <cstdlib>
#include <vector>

#include "net/proto/DataXCmd.h"
#include "net/proto/FrameSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  ProtocolSettings settings;
  settings.maxBodyLength = 1 << 16;
  FrameSplitter splitter(settings);
  const size_t chunk = 1 + data[0] % 64;
  const uint8_t resetMark = data[1];
  size_t fed = 0, handedOut = 0;
  for (size_t at = 2; at < size; at += chunk) {
    const size_t n = at + chunk <= size ? chunk : size - at;
    if (!splitter.feed(data + at, n)) {
      if (!splitter.failed()) std::abort();
      splitter.reset();
      continue;
    }
    fed += n;
    FrameSplitter::Frame frame;
    while (splitter.next(frame) == FrameSplitter::Result::kFrame) {
      if (frame.size < static_cast<size_t>(FrameHeader::kLength)) std::abort();
      handedOut += frame.size;
      if (handedOut > fed) std::abort();
      DataXCmd cmd;
      if (!cmd.decode_header(frame.data, static_cast<int>(frame.size))) std::abort();
      cmd.decode_body(frame.data + FrameHeader::kLength,
                      static_cast<int>(frame.size) - FrameHeader::kLength);
      if (frame.data[frame.size - 1] == resetMark) {
        splitter.reset();
        fed = handedOut = 0;
      }
    }
    if (splitter.failed()) {
      splitter.reset();
      fed = handedOut = 0;
    }
  }
  return 0;
}
