/*
 * Picks the game server's address and port afresh on each call: local configuration wins over what
 * setEntries stored. For the address, a domain lookup stands between the two, repeated each time
 * because its result isn't kept.
 */
#include "app/java/OEntries.h"

#include "app/java/JavaCalls.h"

OEntries* OEntries::instance() {
  static OEntries* entries = new OEntries();
  return entries;
}

void OEntries::setEntries(int newPort, const std::string& ip0, const std::string& ip1, const std::string& ip2,
                          bool newUseDomain, const std::string& newDomain) {
  port = newPort;
  ips[kEntryFirst] = ip0;
  ips[kEntrySecond] = ip1;
  ips[kEntryThird] = ip2;
  useDomain = newUseDomain;
  domain = newDomain;
}

int OEntries::getEntryPort() const {
  int configured = xGetConfigPort();
  return configured > 0 ? configured : port;
}

std::string OEntries::getEntryIp(EntryType index) const {
  std::string configured = xGetConfigIp();
  if (!configured.empty()) return configured;
  if (useDomain && !domain.empty()) {
    std::string resolved = xGetIpByDomain(domain);
    if (!resolved.empty()) return resolved;
  }
  // Checked last, so an index out of range still gets a configured or resolved address; only the
  // stored array needs the bound.
  if (index < kEntryFirst || index >= kEntryCount) return std::string();
  return ips[index];
}

std::string OEntries::getBestEntryIp() const {
  switch (xGetNetProvider()) {
    case 1: return getEntryIp(kEntryFirst);
    case 2: return getEntryIp(kEntrySecond);
    default: return getEntryIp(kEntryThird);
  }
}
