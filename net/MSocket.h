#pragma once
#include <sys/types.h>

#include "net/SockAddress.h"

// A non-blocking TCP socket with zero-timeout readiness probes.
class MSocket {
 public:
  // Results of sockIsConnected.
  static constexpr int kConnected = 1;
  static constexpr int kPending = 2;
  static constexpr int kFailed = 4;
  // What the kernel may hold of our sends (it doubles the value for its own
  // books). Kept small so that what a peer that stops reading never gets
  // stays in the caller's backlog, which survives the connection, rather
  // than in the kernel, where it is lost with it.
  static constexpr int kSendBufferBytes = 32 * 1024;

  MSocket() = default;
  MSocket(const MSocket&) = delete;
  MSocket& operator=(const MSocket&) = delete;
  virtual ~MSocket();

  bool sockInit();
  // 1 when connected or under way, -1 on failure.
  int sockConnect();
  void sockClose();
  void sockDisconnect() { sockClose(); }
  void setSockAddress(const SockAddress& address) { address_ = address; }
  const SockAddress& sockAddress() const { return address_; }

  // One receive / one send (never raises SIGPIPE); -1 without a descriptor.
  ssize_t sockRead(void* buffer, size_t size);
  ssize_t sockWrite(const void* data, size_t length);
  bool sockIsReadable() const;
  bool sockIsWritable() const;
  int sockIsConnected() const;

  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  SockAddress address_;
};
