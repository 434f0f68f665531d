/*
 * Cuts a byte stream into whole frames. Feed appends received bytes to one buffer, and next is
 * called repeatedly until it asks for more. Unread bytes lie between begin_ and end_, and pending_
 * is the size of the frame last handed out, dropped only on the following call. An error stops
 * both methods until reset.
 */
#include "net/proto/FrameSplitter.h"

#include <cstring>

namespace {

FrameSplitter::Error errorOf(FrameHeader::Check check) {
  switch (check) {
    case FrameHeader::Check::kForeignMagic: return FrameSplitter::Error::kForeignMagic;
    case FrameHeader::Check::kBadVersion: return FrameSplitter::Error::kBadVersion;
    case FrameHeader::Check::kBadCipher: return FrameSplitter::Error::kBadCipher;
    default: return FrameSplitter::Error::kNone;
  }
}

}  // namespace

// Only the address is kept, so the settings must outlive the splitter.
FrameSplitter::FrameSplitter(const ProtocolSettings& settings) : settings_(&settings) {}

bool FrameSplitter::feed(const void* data, size_t length) {
  if (failed()) return false;
  begin_ += pending_;
  pending_ = 0;
  if (length == 0) return true;
  // With nothing unread, writing restarts at the front and no bytes need moving.
  if (begin_ == end_) begin_ = end_ = 0;
  if (buffer_.size() - end_ < length) {
    // Move the unread bytes to the front, then grow if that is not enough.
    const size_t unread = end_ - begin_;
    if (begin_ > 0 && unread > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, unread);
    begin_ = 0;
    end_ = unread;
    if (buffer_.size() - end_ < length) buffer_.resize(end_ + length);
  }
  std::memcpy(buffer_.data() + end_, data, length);
  end_ += length;
  return true;
}

FrameSplitter::Result FrameSplitter::next(Frame& frame) {
  if (failed()) return Result::kError;
  begin_ += pending_;
  pending_ = 0;
  const size_t have = end_ - begin_;
  if (have < static_cast<size_t>(FrameHeader::kLength)) return Result::kNeedMore;
  FrameHeader header;
  FrameHeader::read(buffer_.data() + begin_, FrameHeader::kLength, header);
  const FrameHeader::Check check = header.check(*settings_);
  if (check != FrameHeader::Check::kOk) {
    error_ = errorOf(check);
    return Result::kError;
  }
  const uint32_t body = header.streamBodyLength();
  // Tested before waiting for the body, so an oversized length fails as soon as its header is in.
  if (body > settings_->maxBodyLength) {
    error_ = Error::kBodyTooLong;
    return Result::kError;
  }
  const size_t size = FrameHeader::kLength + static_cast<size_t>(body);
  if (have < size) return Result::kNeedMore;
  // Points into buffer_ without a copy; use the frame before the next feed, which may move or
  // overwrite it.
  frame.data = buffer_.data() + begin_;
  frame.size = size;
  pending_ = size;
  return Result::kFrame;
}

void FrameSplitter::reset() {
  begin_ = end_ = pending_ = 0;
  error_ = Error::kNone;
}

const char* FrameSplitter::errorText(Error error) {
  switch (error) {
    case Error::kNone: return "none";
    case Error::kForeignMagic: return "foreign frame magic";
    case Error::kBadVersion: return "unknown protocol version";
    case Error::kBadCipher: return "unknown cipher flag";
    case Error::kBodyTooLong: return "declared body too long";
  }
  return "unknown";
}
