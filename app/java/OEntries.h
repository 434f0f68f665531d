#pragma once
#include <string>

// The game server's entry handed over by the Java part, and the choice of the
// address to connect to. Main thread only.
class OEntries {
 public:
  enum EntryType { kEntryFirst = 0, kEntrySecond = 1, kEntryThird = 2, kEntryCount = 3 };

  static OEntries* instance();

  void setEntries(int port, const std::string& ip0, const std::string& ip1, const std::string& ip2,
                  bool useDomain, const std::string& domain);

  // The configured port when above 0, else the stored one (-1 before any entry).
  int getEntryPort() const;
  // The configured address, else the resolved domain when asked for, else
  // the stored address of index (empty for an index out of range).
  std::string getEntryIp(EntryType index) const;
  // By network provider: 1 the first address, 2 the second, else the third.
  std::string getBestEntryIp() const;

  int port = -1;
  std::string ips[kEntryCount];
  bool useDomain = false;
  std::string domain;
};
