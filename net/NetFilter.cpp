/*
 * Decides by command name whether a request comes too soon after the last one let through. Names
 * without an interval pass untouched, and nothing is held back until setEnable turns the filter
 * on.
 */
#include "net/NetFilter.h"

#include "engine/core/Clock.h"
#include "engine/core/ResetHooks.h"

NetFilter g_NetFilter;

NetFilter::NetFilter() { initConfig(); }

void NetFilter::initConfig() {
  intervals_["QuickStartReq"] = 1000;
  intervals_["EnterRoomReq"] = 1000;
  intervals_["SendAnimationReq"] = 500;
  intervals_["RecommendItemReq"] = 1000;
  intervals_["GetTaskListReq"] = 1000;
  intervals_["GetGameWealReq"] = 2000;
}

bool NetFilter::isNeedFilter(const std::string& name) {
  if (!enable_) return false;
  auto interval = intervals_.find(name);
  if (interval == intervals_.end()) return false;
  int64_t now = eng::clock::monotonicMs();
  auto last = lastSends_.find(name);
  if (last == lastSends_.end()) {
    lastSends_[name].lastSendMs = now;
    return false;
  }
  // A clock that went back never holds a request.
  if (now >= last->second.lastSendMs && now - last->second.lastSendMs < interval->second) return true;
  // Only a passed request moves the time, so steady repeats still get through: with 1000 ms, calls
  // at 0, 600 and 1000 pass, drop and pass.
  last->second.lastSendMs = now;
  return false;
}

namespace {
const eng::ResetHook kNetFilterReset("net.netFilter", [] { g_NetFilter = NetFilter(); });
}  // namespace
