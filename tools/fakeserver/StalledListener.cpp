/*
 * Listens on a loopback port chosen by the kernel, accepts nothing, and connects to itself until
 * one connect stays pending. The filler sockets stay open until destruction, so they go on holding
 * their places in the queue.
 */
#include "tools/fakeserver/StalledListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fake {

StalledListener::StalledListener() {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 0) != 0) return;
  socklen_t len = sizeof a;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  // Fill the queue until a connect no longer completes within a bound.
  for (int i = 0; i < 8 && !ok_; ++i) {
    int c = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    fillers_.push_back(c);
    connect(c, reinterpret_cast<sockaddr*>(&a), sizeof a);
    pollfd p{c, POLLOUT, 0};
    // A poll result of 0 is a timeout: the handshake did not finish within 20 ms, so the queue
    // counts as full.
    ok_ = poll(&p, 1, 20) == 0;
  }
}

StalledListener::~StalledListener() {
  for (int c : fillers_) ::close(c);
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace fake
