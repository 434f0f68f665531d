/*
 * Copies each notification into a fixed-size entry under the lock and hands entries out in order.
 * Push retains its object, pushAdopted uses the caller's reference and pushValue has none to
 * release. Taking an entry with pop passes that reference to the caller, while postOne releases it
 * itself.
 */
#include "net/TSNotificationQueue.h"

#include <cstring>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"

TSNotificationQueue::~TSNotificationQueue() {
  for (_TSNotification& e : entries_) {
    if (e.retained) e.retained->release();
  }
}

void TSNotificationQueue::append(const char* name, void* object, eng::Ref* retained) {
  _TSNotification e;
  // Zeroing first guarantees a terminator, as strncpy writes none when it copies 63 characters.
  std::memset(e.name, 0, sizeof e.name);
  if (name) std::strncpy(e.name, name, sizeof e.name - 1);
  e.object = object;
  e.retained = retained;
  std::lock_guard<std::mutex> lock(mutex_);
  entries_.push_back(e);
}

void TSNotificationQueue::push(const char* name, eng::Ref* object) {
  // Retained before queuing, because another thread may pop and release the entry at once.
  if (object) object->retain();
  append(name, object, object);
}

void TSNotificationQueue::pushAdopted(const char* name, eng::Ref* object) { append(name, object, object); }

void TSNotificationQueue::pushValue(const char* name, void* value) { append(name, value, nullptr); }

bool TSNotificationQueue::pop(_TSNotification& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.empty()) return false;
  out = entries_.front();
  entries_.pop_front();
  return true;
}

bool TSNotificationQueue::postOne() {
  _TSNotification e;
  if (!pop(e)) return false;
  eng::NotificationCenter::getInstance().postNotification(e.name, e.object);
  if (e.retained) e.retained->release();
  return true;
}

size_t TSNotificationQueue::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}
