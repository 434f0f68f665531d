#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Named, synchronous notifications. Observers are called in registration
// order; they may post, add and remove observers during a post. The centre
// never retains or dereferences the object it carries.
class NotificationCenter {
 public:
  using Callback = std::function<void(void* object)>;

  static NotificationCenter& getInstance();

  // sender, when not null, filters: only posts with that object reach it.
  void addObserver(const void* target, Callback callback, const std::string& name,
                   const void* sender = nullptr);
  void removeObserver(const void* target, const std::string& name);
  void removeAllObservers(const void* target);
  void postNotification(const std::string& name, void* object = nullptr);

  bool hasObserver(const void* target, const std::string& name) const;
  size_t observerCount(const std::string& name) const;
  // Drops every observer (test isolation).
  void reset();

 private:
  struct Observer {
    const void* target;
    Callback callback;
    std::string name;
    const void* sender;
    unsigned long long id;
    bool removed;
  };
  std::vector<Observer> observers_;
  unsigned long long nextId_ = 1;
  int postDepth_ = 0;
  void compact();
};

}  // namespace eng
