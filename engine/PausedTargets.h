#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

// The paused targets of the scheduler or the action manager, kept sorted in
// one vector: pausing and resuming nodes as they leave and join the scene
// reuses its room instead of allocating a node per target.
class PausedTargets {
 public:
  void insert(const void* target) {
    auto at = std::lower_bound(targets_.begin(), targets_.end(), target);
    if (at == targets_.end() || *at != target) targets_.insert(at, target);
  }
  void erase(const void* target) {
    auto at = std::lower_bound(targets_.begin(), targets_.end(), target);
    if (at != targets_.end() && *at == target) targets_.erase(at);
  }
  size_t count(const void* target) const {
    if (targets_.empty()) return 0;
    return std::binary_search(targets_.begin(), targets_.end(), target) ? 1 : 0;
  }
  void clear() { targets_.clear(); }

 private:
  std::vector<const void*> targets_;
};

}  // namespace eng
