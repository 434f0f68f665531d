#pragma once
#include <cstddef>
#include <vector>

namespace eng {

// Intrusive reference count. A new Ref has a count of 1; autorelease hands
// that reference to the current pool, which drops it at the end of the frame.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return refCount_; }

 protected:
  Ref() = default;

 private:
  unsigned refCount_ = 1;
};

// The frame's autorelease pool; the director drains it after each frame.
class AutoreleasePool {
 public:
  static AutoreleasePool& getInstance();
  void addObject(Ref* object);
  // Releases every object added so far, including those added while draining.
  void clear();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;  // the objects being released now
  bool clearing_ = false;
};

}  // namespace eng
