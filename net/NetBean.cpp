/*
 * Runs one connection at a time as a state machine that advances when drive is called: it finishes
 * the connect, sends the backlog, then reads and dispatches frames. Received bytes pass through
 * the splitter to onMessage; outgoing ones go straight to the socket, or wait in out_ when it is
 * full. A hook may close or reconnect the object that called it, so code that carries on after a
 * hook first compares generation_ with the value it saved. The backlog can be taken with
 * takeUnsentFrames until the next connect or close drops it.
 */
#include "net/NetBean.h"

#include <errno.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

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
  dropBacklog();
  socket_.setSockAddress(address_);
  if (!socket_.sockInit()) return -1;
  // A failed start leaves generation_ as it was, so when a hook's own retry fails here, endWith
  // still sees its old number and closes.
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
  dropBacklog();
  state_ = kClosed;
  ++generation_;
}

void NetBean::endWith(int state, void (NetBean::*hook)()) {
  uint64_t generation = generation_;
  // Set before the hook runs, so that the hook can call connect without being refused with -2 or
  // -3. The hook is also the last chance to take the unsent frames, since close drops them and
  // then sets kClosed.
  state_ = state;
  (this->*hook)();
  if (generation == generation_) close();
}

void NetBean::disconnect() { endWith(kClosed, &NetBean::onDisconnected); }

void NetBean::drive() {
  if (state_ == kConnected) {
    if (!flush()) return;
    frameBudget_ = kMaxFramesPerDrive;
    // Frames left over from the last drive go first.
    if (!dispatchFrames()) return;
    size_t readLeft = kMaxReadPerDrive;
    while (frameBudget_ > 0 && readLeft > 0) {
      ssize_t n = socket_.sockRead(readBuffer_, std::min(sizeof readBuffer_, readLeft));
      if (n > 0) {
        readLeft -= static_cast<size_t>(n);
        uint64_t generation = generation_;
        read(readBuffer_, static_cast<int>(n));
        if (generation != generation_ || state_ != kConnected) return;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // errno counts only when n is negative. A result of 0 means the peer has closed its side,
      // and goes on to the disconnect below.
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      eng::log("NetBean::drive nLen>=0 len=%d", static_cast<int>(n));
      disconnect();
      return;
    }
    return;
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
      // When the clock goes back the wait starts again: with a start of 20000 and a now of 5000,
      // the limit is reached at 20000.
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
  dispatchFrames();
}

bool NetBean::dispatchFrames() {
  FrameSplitter::Frame frame;
  while (frameBudget_ > 0) {
    FrameSplitter::Result r = splitter_.next(frame);
    if (r == FrameSplitter::Result::kNeedMore) return true;
    if (r == FrameSplitter::Result::kError) {
      eng::log("NetBean::read %s", FrameSplitter::errorText(splitter_.error()));
      disconnect();
      return false;
    }
    --frameBudget_;
    uint64_t generation = generation_;
    onMessage(reinterpret_cast<const char*>(frame.data), frame.size);
    // A handler that closed or reconnected has emptied the stream.
    if (generation != generation_) return false;
  }
  return true;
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
  while (!out_.empty()) {
    const std::vector<char>& front = out_.front();
    size_t sent = 0;
    const bool ok = sendSome(front.data() + outSent_, front.size() - outSent_, sent);
    // Counted before ok is looked at, because sendSome may have sent part of the frame before it
    // failed.
    outSent_ += sent;
    outBytes_ -= sent;
    if (!ok) {
      disconnect();
      return false;
    }
    if (outSent_ < front.size()) return true;  // the socket is full
    out_.pop_front();
    outSent_ = 0;
  }
  return true;
}

void NetBean::write(const char* data, unsigned long length) {
  if (state_ != kConnected || length == 0 || !data) return;
  size_t sent = 0;
  bool ok = true;
  // Sending directly is allowed only with an empty backlog; otherwise this frame would overtake
  // the older ones or land in the middle of one.
  if (out_.empty()) {
    ok = sendSome(data, length, sent);
    if (ok && sent == length) return;
  }
  // Kept whole, so that a connection lost meanwhile can give it back.
  const bool waiting = !out_.empty();
  out_.emplace_back(data, data + length);
  // With 300 of 1000 bytes taken, outSent_ becomes 300 and outBytes_ grows by 700. If older frames
  // wait, outSent_ belongs to the front one and must stay.
  if (!waiting) outSent_ = sent;
  outBytes_ += length - sent;
  // The frame is queued by now, so onDisconnected can still take it. A failed flush has already
  // disconnected, hence the second test of ok.
  if (!ok || (waiting && !flush())) {
    if (!ok) disconnect();
    return;
  }
  if (outBytes_ == 0) return;
  eng::log("write sockIsNotWritable");
  if (outBytes_ > maxPending_) {
    eng::log("NetBean::write %zu bytes waiting, peer not reading", outBytes_);
    disconnect();
  }
}

std::deque<std::vector<char>> NetBean::takeUnsentFrames() {
  std::deque<std::vector<char>> unsent;
  unsent.swap(out_);
  outSent_ = 0;
  outBytes_ = 0;
  return unsent;
}

void NetBean::dropBacklog() { takeUnsentFrames(); }
