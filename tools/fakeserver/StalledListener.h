#pragma once
#include <cstdint>
#include <vector>

namespace fake {

// A loopback listener whose accept queue is full, so that a further connect
// stays pending: the handshake is never answered.
class StalledListener {
 public:
  StalledListener();
  ~StalledListener();
  StalledListener(const StalledListener&) = delete;
  StalledListener& operator=(const StalledListener&) = delete;
  bool ok() const { return ok_; }
  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  bool ok_ = false;
  std::vector<int> fillers_;
};

}  // namespace fake
