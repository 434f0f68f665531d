/*
 * Keeps one process-wide list of observers and calls the matching ones synchronously, on the
 * poster's stack. Removal only marks an entry; compact() erases the marked ones once no post is
 * running, so a post's loop index stays valid while callbacks add, remove or post again. The list
 * has no lock, so it must not be used from several threads at once.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter& NotificationCenter::getInstance() {
  static NotificationCenter centre;
  return centre;
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name,
                                     const void* sender) {
  // Nothing checks for duplicates: the same target and name added twice gives two calls per post,
  // and one removeObserver() ends both.
  observers_.push_back(Observer{target, std::move(callback), name, sender, nextId_++, false});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
  for (auto& o : observers_)
    if (o.target == target && o.name == name) o.removed = true;
  compact();
}

void NotificationCenter::removeAllObservers(const void* target) {
  for (auto& o : observers_)
    if (o.target == target) o.removed = true;
  compact();
}

void NotificationCenter::postNotification(const std::string& name, void* object) {
  // Observers added during this post are not called by it.
  const unsigned long long lastId = nextId_;
  ++postDepth_;
  for (size_t i = 0; i < observers_.size(); ++i) {
    // With nextId_ at 4 when the post starts, observers 1 to 3 may run, while one added by a
    // callback gets 4 and is left out.
    if (observers_[i].removed || observers_[i].id >= lastId || observers_[i].name != name) continue;
    if (observers_[i].sender && observers_[i].sender != object) continue;
    // Copy: the callback may add observers and move the vector.
    Callback cb = observers_[i].callback;
    cb(object);
  }
  --postDepth_;
  compact();
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
  return std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) {
    return !o.removed && o.target == target && o.name == name;
  });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
  return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(), [&](const Observer& o) {
    return !o.removed && o.name == name;
  }));
}

void NotificationCenter::reset() {
  for (auto& o : observers_) o.removed = true;
  compact();
}

void NotificationCenter::compact() {
  // A nested post returns here at depth 1, leaving the erase to the outermost one.
  if (postDepth_ > 0) return;
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [](const Observer& o) { return o.removed; }),
                   observers_.end());
}

}  // namespace eng
