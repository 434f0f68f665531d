#pragma once
#include <cstddef>
#include <deque>
#include <mutex>

namespace eng {
class Ref;
}

// One notification handed over from another thread.
struct _TSNotification {
  static constexpr size_t kNameSize = 64;  // 63 characters and the terminator
  char name[kNameSize];
  void* object;
  // The queue holds a reference on object until it is posted.
  eng::Ref* retained;
};

// Notifications from any thread for the main thread, first in first out.
// The lock is held only to append or take one entry.
class TSNotificationQueue {
 public:
  TSNotificationQueue() = default;
  TSNotificationQueue(const TSNotificationQueue&) = delete;
  TSNotificationQueue& operator=(const TSNotificationQueue&) = delete;
  // Releases the objects still waiting.
  ~TSNotificationQueue();

  // A name longer than 63 characters is cut. A non-null object is retained
  // until it has been posted (an autoreleased object outlives its frame).
  void push(const char* name, eng::Ref* object);
  // Takes over the caller's reference instead: for a thread that built the
  // object and does not touch it again (reference counts are not atomic).
  void pushAdopted(const char* name, eng::Ref* object);
  // A plain pointer or small integer, carried as it is.
  void pushValue(const char* name, void* value);
  // Takes the front entry; false when there is none.
  bool pop(_TSNotification& out);
  // Posts the front entry through the notification centre, after the lock
  // is released, then drops the queue's reference. False when empty.
  bool postOne();
  size_t size() const;

 private:
  void append(const char* name, void* object, eng::Ref* retained);

  mutable std::mutex mutex_;
  std::deque<_TSNotification> entries_;
};
