/*
 * Wraps one non-blocking TCP socket. sockConnect only starts the connection, creating the socket
 * if needed; the caller then polls sockIsConnected until it leaves kPending, and reads or writes
 * after that. A negative descriptor means closed, and each call checks for it.
 */
#include "net/MSocket.h"

#include <errno.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace {

bool probe(int fd, short events) {
  if (fd < 0) return false;
  pollfd p{fd, events, 0};
  int r;
  do {
    // A zero timeout makes this a snapshot that never waits, so it can run every frame.
    r = poll(&p, 1, 0);
  } while (r < 0 && errno == EINTR);
  // An error or hang-up also counts as ready: the next call reports it.
  return r > 0 && (p.revents & (events | POLLERR | POLLHUP)) != 0;
}

}  // namespace

MSocket::~MSocket() { sockClose(); }

bool MSocket::sockInit() {
  // Releases an earlier descriptor, which would otherwise leak when the socket is initialised
  // again.
  sockClose();
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  if (fd_ < 0) {
    eng::log("create socket fail");
    return false;
  }
  // Non-blocking mode is set before any connect, so neither connecting nor reading can stall the
  // calling thread. Each failed setup step closes the socket, leaving no half-configured
  // descriptor.
  int flags = fcntl(fd_, F_GETFL, 0);
  if (flags < 0 || fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) {
    eng::log("ioctlsocket fail");
    sockClose();
    return false;
  }
  int one = 1;
  if (setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) < 0) {
    eng::log("setsockopt fail");
    sockClose();
    return false;
  }
  int sendBuffer = kSendBufferBytes;
  if (setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer) < 0) {
    eng::log("setsockopt SO_SNDBUF fail");
    sockClose();
    return false;
  }
  return true;
}

int MSocket::sockConnect() {
  if (fd_ < 0 && !sockInit()) return -1;
  int r;
  do {
    r = connect(fd_, address_, address_.getLength());
  } while (r < 0 && errno == EINTR);
  // EINPROGRESS is the usual answer of a non-blocking connect, so 1 means started, not
  // established.
  if (r == 0 || errno == EINPROGRESS) return 1;
  eng::log("connect fail");
  return -1;
}

void MSocket::sockClose() {
  if (fd_ >= 0) {
    ::close(fd_);
    // Makes a repeated close harmless; the system may already have given the old number to another
    // file.
    fd_ = -1;
  }
}

ssize_t MSocket::sockRead(void* buffer, size_t size) {
  if (fd_ < 0) return -1;
  // Returns 0 when the peer has closed, and -1 with errno EAGAIN when no data is waiting.
  return recv(fd_, buffer, size, 0);
}

ssize_t MSocket::sockWrite(const void* data, size_t length) {
  if (fd_ < 0) return -1;
  // MSG_NOSIGNAL turns a write to a broken connection into an error instead of a process-ending
  // SIGPIPE. Fewer bytes than asked may be taken.
  return send(fd_, data, length, MSG_NOSIGNAL);
}

bool MSocket::sockIsReadable() const { return probe(fd_, POLLIN); }

bool MSocket::sockIsWritable() const { return probe(fd_, POLLOUT); }

int MSocket::sockIsConnected() const {
  if (fd_ < 0) return kFailed;
  // A connect that has finished, well or badly, makes the socket ready; SO_ERROR then tells which.
  // Reading it also clears it, so the first kFailed counts.
  if (!sockIsWritable()) return kPending;
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) < 0) {
    eng::log("getsockopt fail");
    return kFailed;
  }
  if (error == 0) return kConnected;
  if (error == ETIMEDOUT || error == ECONNREFUSED) eng::log("ECONNREFUSED ETIMEDOUT");
  return kFailed;
}
