#pragma once
#include <utility>

namespace eng {

// Builds T with its default constructor, runs its init(args...) and
// autoreleases it; null when init fails. Behind every create() of the engine.
template <typename T, typename... Args>
T* createWithInit(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace eng
