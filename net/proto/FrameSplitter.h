#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/proto/FrameHeader.h"
#include "net/proto/ProtocolSettings.h"

// Cuts whole frames out of a received byte stream. The socket code feeds
// every chunk it reads and then pulls frames until none is left:
//
//   splitter.feed(bytes, n);
//   FrameSplitter::Frame frame;
//   while (splitter.next(frame) == FrameSplitter::Result::kFrame)
//     onMessage(frame.data, frame.size);
//   if (splitter.failed()) ... close the connection ...
//
// A frame's bytes stay valid until the next feed or next call; reset (the
// connection closed, possibly by a handler during dispatch) empties the
// stream without freeing them, so a handler may close and the loop simply
// ends. A foreign magic, version or cipher flag, or a declared body above
// the maximum, is a protocol error that sticks until reset.
class FrameSplitter {
 public:
  enum class Result { kFrame, kNeedMore, kError };
  enum class Error { kNone, kForeignMagic, kBadVersion, kBadCipher, kBodyTooLong };

  struct Frame {
    const unsigned char* data = nullptr;  // header included
    size_t size = 0;
  };

  // settings is read on every frame and must outlive the splitter.
  explicit FrameSplitter(const ProtocolSettings& settings = ProtocolSettings::current());

  // Appends received bytes; false (and nothing kept) once failed.
  bool feed(const void* data, size_t length);
  Result next(Frame& frame);
  // Drops every buffered byte and clears the error; keeps the memory.
  void reset();

  bool failed() const { return error_ != Error::kNone; }
  Error error() const { return error_; }
  static const char* errorText(Error error);
  size_t buffered() const { return end_ - begin_; }

 private:
  const ProtocolSettings* settings_;
  std::vector<unsigned char> buffer_;
  size_t begin_ = 0;  // first byte not yet handed out
  size_t end_ = 0;    // one past the last received byte
  size_t pending_ = 0;  // bytes of the last frame handed out, dropped on the next call
  Error error_ = Error::kNone;
};
