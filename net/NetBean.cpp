#include "net/NetBean.h"

#include <errno.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

// A receive buffer that grew past this is given back when the connection ends.
constexpr size_t kKeptBufferCapacity = 64 * 1024;

void release(std::vector<char>& buffer, size_t& head) {
  head = 0;
  if (buffer.capacity() > kKeptBufferCapacity) {
    std::vector<char>().swap(buffer);
  } else {
    buffer.clear();
  }
}

}  // namespace

NetBean::NetBean() = default;

NetBean::~NetBean() = default;

void NetBean::setAddress(const char* ip, unsigned short port) {
  address_.setIp(ip);
  address_.setPort(port);
}

int NetBean::connect() {
  if (state_ == kConnecting) return -2;
  if (state_ == kConnected) return -3;
  splitter_.reset();
  release(out_, outHead_);
  socket_.setSockAddress(address_);
  if (!socket_.sockInit()) return -1;
  if (socket_.sockConnect() < 0) {
    socket_.sockClose();
    return -1;
  }
  ++generation_;
  state_ = kConnecting;
  connectStartMs_ = eng::clock::monotonicMs();
  return 1;
}

bool NetBean::isConnected() const { return state_ == kConnected; }

void NetBean::close() {
  socket_.sockClose();
  splitter_.reset();
  release(out_, outHead_);
  state_ = kClosed;
  ++generation_;
}

void NetBean::endWith(int state, void (NetBean::*hook)()) {
  uint64_t generation = generation_;
  state_ = state;
  (this->*hook)();
  if (generation == generation_) close();
}

void NetBean::disconnect() { endWith(kClosed, &NetBean::onDisconnected); }

void NetBean::drive() {
  if (state_ == kConnected) {
    if (!flush()) return;
    for (;;) {
      ssize_t n = socket_.sockRead(readBuffer_, sizeof readBuffer_);
      if (n > 0) {
        uint64_t generation = generation_;
        read(readBuffer_, static_cast<int>(n));
        if (generation != generation_ || state_ != kConnected) return;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      eng::log("NetBean::drive nLen>=0 len=%d", static_cast<int>(n));
      disconnect();
      return;
    }
  }
  if (state_ == kConnecting) {
    int r = socket_.sockIsConnected();
    if (r == MSocket::kConnected) {
      state_ = kConnected;
      onConnected();
    } else if (r != MSocket::kPending) {
      eng::log("connect fail");
      endWith(kConnectError, &NetBean::onConnectError);
    } else {
      int64_t now = eng::clock::monotonicMs();
      if (now < connectStartMs_) connectStartMs_ = now;
      if (now - connectStartMs_ >= kConnectTimeoutMs) {
        eng::log("timeOut");
        endWith(kTimedOut, &NetBean::onConnectTimeout);
      }
    }
  }
}

void NetBean::read(const char* data, int length) {
  if (length > 0) splitter_.feed(data, static_cast<size_t>(length));
  FrameSplitter::Frame frame;
  for (;;) {
    FrameSplitter::Result r = splitter_.next(frame);
    if (r == FrameSplitter::Result::kNeedMore) return;
    if (r == FrameSplitter::Result::kError) {
      eng::log("NetBean::read %s", FrameSplitter::errorText(splitter_.error()));
      disconnect();
      return;
    }
    uint64_t generation = generation_;
    onMessage(reinterpret_cast<const char*>(frame.data), frame.size);
    // A handler that closed or reconnected has emptied the stream.
    if (generation != generation_) return;
  }
}

bool NetBean::sendSome(const char* data, size_t length, size_t& sent) {
  sent = 0;
  while (sent < length) {
    ssize_t n = socket_.sockWrite(data + sent, length - sent);
    if (n > 0) {
      sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    return false;
  }
  return true;
}

bool NetBean::flush() {
  if (pendingBytes() == 0) return true;
  size_t sent = 0;
  if (!sendSome(out_.data() + outHead_, pendingBytes(), sent)) {
    disconnect();
    return false;
  }
  outHead_ += sent;
  if (outHead_ == out_.size()) {
    out_.clear();
    outHead_ = 0;
  }
  return true;
}

void NetBean::write(const char* data, unsigned long length) {
  if (state_ != kConnected || length == 0 || !data) return;
  if (!flush()) return;
  size_t sent = 0;
  if (pendingBytes() == 0 && !sendSome(data, length, sent)) {
    disconnect();
    return;
  }
  if (sent == length) return;
  eng::log("write sockIsNotWritable");
  if (pendingBytes() + (length - sent) > maxPending_) {
    eng::log("NetBean::write %zu bytes waiting, peer not reading", pendingBytes() + (length - sent));
    disconnect();
    return;
  }
  if (outHead_ > 0 && outHead_ * 2 >= out_.size()) {
    out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(outHead_));
    outHead_ = 0;
  }
  out_.insert(out_.end(), data + sent, data + length);
}
