#include "net/NetBean.h"

#include <errno.h>

#include <cstring>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

constexpr size_t kHeaderLength = 19;
constexpr size_t kVersionOffset = 4;
constexpr size_t kCipherOffset = 10;
constexpr size_t kWireLengthOffset = 11;
constexpr size_t kPlainLengthOffset = 15;
constexpr uint16_t kProtocolVersion = 10;
// A receive buffer that grew past this is given back when the connection ends.
constexpr size_t kKeptBufferCapacity = 64 * 1024;

uint32_t be32(const char* p) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3];
}

uint16_t be16(const char* p) {
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  return uint16_t((u[0] << 8) | u[1]);
}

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
  release(received_, receivedHead_);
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
  release(received_, receivedHead_);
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
  if (length > 0) received_.insert(received_.end(), data, data + length);
  while (received_.size() - receivedHead_ >= kHeaderLength) {
    const char* head = received_.data() + receivedHead_;
    unsigned char cipher = static_cast<unsigned char>(head[kCipherOffset]);
    if (be16(head + kVersionOffset) != kProtocolVersion || cipher > 1) {
      eng::log("NetBean::read bad frame header");
      disconnect();
      return;
    }
    uint32_t body = be32(head + (cipher == 1 ? kWireLengthOffset : kPlainLengthOffset));
    if (body > maxBody_) {
      eng::log("NetBean::read body length %u over limit", body);
      disconnect();
      return;
    }
    size_t frame = kHeaderLength + size_t(body);
    if (received_.size() - receivedHead_ < frame) break;
    uint64_t generation = generation_;
    onMessage(head, frame);
    // A handler that closed or reconnected has emptied the buffer.
    if (generation != generation_) return;
    receivedHead_ += frame;
  }
  if (receivedHead_ == received_.size()) {
    received_.clear();
    receivedHead_ = 0;
  } else if (receivedHead_ > 0) {
    received_.erase(received_.begin(), received_.begin() + static_cast<std::ptrdiff_t>(receivedHead_));
    receivedHead_ = 0;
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
