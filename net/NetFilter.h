#pragma once
#include <cstdint>
#include <map>
#include <string>

struct tagMsgValue {
  int64_t lastSendMs = 0;
};

// Drops requests of a command repeated faster than its minimum interval.
// Intervals are measured on the monotonic clock.
class NetFilter {
 public:
  NetFilter();
  void initConfig();
  void setEnable(bool on) { enable_ = on; }
  bool isEnabled() const { return enable_; }
  // True when the request must be dropped.
  bool isNeedFilter(const std::string& name);

 private:
  std::map<std::string, int32_t> intervals_;
  std::map<std::string, tagMsgValue> lastSends_;
  bool enable_ = false;
};

extern NetFilter g_NetFilter;
