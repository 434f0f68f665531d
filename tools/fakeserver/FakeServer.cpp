/*
 * Runs a loopback TCP server in the caller's thread, one step at a time. A step polls the sockets,
 * accepts waiting clients, calls onStep(), then serves the sessions in turn: read into the input
 * buffer, pass new bytes to onReceive(), write what is queued. Sending only appends to a queue, so
 * an answer queued in onReceive() can leave in the same step. Ids grow by one per accept and the
 * session list stays sorted by them, which the binary search in sessionWithId() needs.
 */
#include "tools/fakeserver/FakeServer.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace fake {
namespace {

constexpr size_t kReadChunk = 16384;
// A flooding session keeps at least this much queued.
constexpr size_t kFloodQueued = 256 * 1024;

void setNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL, 0);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

Session::Session(int fd, int id) : fd_(fd), id_(id) {}

Session::~Session() { closeNow(); }

void Session::send(const std::vector<char>& bytes) { send(bytes.data(), bytes.size()); }

void Session::send(const char* data, size_t length) {
  if (length == 0 || closeWhenDrained_) return;
  out_.insert(out_.end(), data, data + length);
}

void Session::closeNow() {
  if (fd_ >= 0) {
    ::close(fd_);
    // -1 marks the session closed for isOpen() and both pumps, and makes a later call, such as the
    // destructor's, do nothing.
    fd_ = -1;
  }
}

bool Session::pumpRead() {
  if (fd_ < 0 || !reading_ || peerClosed_) return false;
  bool any = false;
  char buffer[kReadChunk];
  for (;;) {
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      in_.insert(in_.end(), buffer, buffer + n);
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 is the peer's orderly close, and a real error counts the same. The descriptor
    // stays open here, so queued bytes can still be written.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) peerClosed_ = true;
    return any;
  }
}

void Session::topUpFlood() {
  if (flood_.empty() || closeWhenDrained_ || queuedBytes() >= kFloodQueued) return;
  // Bytes already sent are cut off first: a flooded queue may never run empty, so the reset in
  // pumpWrite() might never come and the buffer would keep growing.
  out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(outHead_));
  outHead_ = 0;
  // Whole frames are added until the mark is reached, so it can be passed by less than one frame:
  // from an empty queue, frames of 100000 bytes stop at 300000.
  while (queuedBytes() < kFloodQueued) {
    send(flood_);
    ++flooded_;
  }
}

void Session::pumpWrite() {
  if (fd_ < 0) return;
  topUpFlood();
  // Fixed before the loop: with a drip of 10 and 25 bytes queued, three steps send 10, 10 and 5.
  size_t budget = drip_ ? drip_ : queuedBytes();
  while (budget > 0 && queuedBytes() > 0) {
    size_t n = std::min(budget, queuedBytes());
    // Without MSG_NOSIGNAL a write to a closed peer would raise SIGPIPE and end the process by
    // default.
    ssize_t sent = ::send(fd_, out_.data() + outHead_, n, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) {
      // A full socket buffer only ends this step's writing; the unsent rest stays queued from
      // outHead_ on.
      if (errno != EAGAIN && errno != EWOULDBLOCK) closeNow();
      return;
    }
    outHead_ += static_cast<size_t>(sent);
    budget -= static_cast<size_t>(sent);
  }
  if (queuedBytes() == 0) {
    out_.clear();
    outHead_ = 0;
    if (closeWhenDrained_) closeNow();
  }
}

FakeServer::FakeServer() = default;

FakeServer::~FakeServer() { stopListening(); }

bool FakeServer::listen(uint16_t port) {
  // Listening again drops the earlier listening socket but keeps the accepted sessions.
  stopListening();
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return false;
  int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0 ||
      ::listen(listenFd_, 16) < 0) {
    stopListening();
    return false;
  }
  socklen_t length = sizeof address;
  // Asks which port was really bound, as with port 0 the system picks it.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  setNonBlocking(listenFd_);
  return true;
}

void FakeServer::stopListening() {
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    listenFd_ = -1;
  }
}

bool FakeServer::pollSockets(int waitMs) {
  polled_.clear();
  polledOf_.clear();
  listenPolled_ = listenFd_ >= 0;
  if (listenPolled_) polled_.push_back({listenFd_, POLLIN, 0});
  for (auto& s : sessions_) {
    s->readable_ = false;
    if (!s->isOpen()) continue;
    short events = 0;
    if (s->reading_ && !s->peerClosed_) events |= POLLIN;
    // POLLOUT is asked for only with something to send, since an idle socket is nearly always
    // writable and would end the wait at once. A flooding session counts even with an empty queue,
    // as pumpWrite() refills it.
    if (s->queuedBytes() > 0 || s->isFlooding()) events |= POLLOUT;
    if (events == 0) continue;
    polled_.push_back({s->fd_, events, 0});
    polledOf_.push_back(s.get());
  }
  if (polled_.empty()) return true;
  if (poll(polled_.data(), polled_.size(), waitMs > 0 ? waitMs : 0) < 0) return false;
  const size_t first = listenPolled_ ? 1 : 0;
  for (size_t i = first; i < polled_.size(); ++i)
    polledOf_[i - first]->readable_ = (polled_[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
  return true;
}

void FakeServer::step(int waitMs) {
  // One poll says which sockets have something: a failed accept or read
  // costs a system call of its own (an accept far more than a poll).
  const bool known = pollSockets(waitMs);
  const bool pending = !known || (listenPolled_ && polled_[0].revents != 0);
  if (!known)
    for (auto& s : sessions_) s->readable_ = true;
  if (listenFd_ >= 0 && pending) {
    for (;;) {
      int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) break;
      int one = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      sessions_.push_back(std::make_unique<Session>(fd, nextId_++));
      onAccept(*sessions_.back());
    }
  }
  onStep();
  // Index loop: handlers may not add sessions, but be safe with the size.
  for (size_t i = 0; i < sessions_.size(); ++i) {
    Session& s = *sessions_[i];
    if (s.readable_ && s.pumpRead()) onReceive(s);
    s.pumpWrite();
  }
}

Session* FakeServer::sessionWithId(int id) {
  auto it = std::lower_bound(sessions_.begin(), sessions_.end(), id,
                             [](const std::unique_ptr<Session>& s, int wanted) { return s->id() < wanted; });
  return it != sessions_.end() && (*it)->id() == id ? it->get() : nullptr;
}

void FakeServer::forgetClosedSessions() {
  for (auto& s : sessions_)
    if (!s->isOpen()) onForget(*s);
  sessions_.erase(std::remove_if(sessions_.begin(), sessions_.end(),
                                 [](const std::unique_ptr<Session>& s) { return !s->isOpen(); }),
                  sessions_.end());
}

bool pumpUntil(FakeServer& server, const std::function<void()>& clientStep,
               const std::function<bool()>& done, int maxSteps) {
  // done() is asked before each step and once more after the last, so a condition met by the final
  // step still counts.
  for (int i = 0; i < maxSteps; ++i) {
    if (done()) return true;
    server.step(1);
    if (clientStep) clientStep();
  }
  return done();
}

}  // namespace fake
