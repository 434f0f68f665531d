/*
 * Fills and reads an IPv4 sockaddr_in, converting the port between host and network byte order and
 * the address between text and binary.
 */
#include "net/SockAddress.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>

SockAddress::SockAddress() {
  // Only the sockaddr_in base is cleared; the class has a virtual destructor, and clearing the
  // whole object would wipe its table pointer.
  std::memset(static_cast<sockaddr_in*>(this), 0, sizeof(sockaddr_in));
  sin_family = AF_INET;
}

SockAddress::SockAddress(const char* ip, uint16_t port) : SockAddress() {
  setIp(ip);
  setPort(port);
}

SockAddress::SockAddress(const sockaddr* address) : SockAddress() {
  // Reads sizeof(sockaddr_in) bytes and takes over the family as well, so the argument must really
  // be an IPv4 address.
  if (address) std::memcpy(static_cast<sockaddr_in*>(this), address, sizeof(sockaddr_in));
}

std::string SockAddress::getIp() const {
  char text[INET_ADDRSTRLEN] = {0};
  if (!inet_ntop(AF_INET, &sin_addr, text, sizeof text)) return std::string();
  return text;
}

uint16_t SockAddress::getPort() const { return ntohs(sin_port); }

void SockAddress::setIp(const char* ip) { sin_addr.s_addr = ip ? inet_addr(ip) : INADDR_NONE; }

void SockAddress::setIp(uint16_t address) { sin_addr.s_addr = address; }

void SockAddress::setPort(uint16_t port) { sin_port = htons(port); }

bool SockAddress::setHost(const char* host) {
  if (!host) return false;
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // This can block while the name is looked up. No service is given, and only the address is
  // copied below, so the port stays.
  if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found) return false;
  bool ok = false;
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET && a->ai_addrlen >= sizeof(sockaddr_in)) {
      sin_addr = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
      ok = true;
      break;
    }
  }
  freeaddrinfo(found);
  return ok;
}
