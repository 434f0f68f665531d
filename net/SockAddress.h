#pragma once
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

// An IPv4 socket address; port and address are kept in network byte order.
class SockAddress : public sockaddr_in {
 public:
  SockAddress();
  SockAddress(const char* ip, uint16_t port);
  explicit SockAddress(const sockaddr* address);
  virtual ~SockAddress() = default;

  operator sockaddr*() { return reinterpret_cast<sockaddr*>(static_cast<sockaddr_in*>(this)); }
  operator const sockaddr*() const {
    return reinterpret_cast<const sockaddr*>(static_cast<const sockaddr_in*>(this));
  }

  std::string getIp() const;
  uint16_t getPort() const;
  // Dotted decimal only; anything else gives 255.255.255.255.
  void setIp(const char* ip);
  void setIp(uint16_t address);
  void setPort(uint16_t port);
  // Resolves a host name to its first IPv4 address; unchanged on failure.
  bool setHost(const char* host);
  socklen_t getLength() const { return sizeof(sockaddr_in); }
};
