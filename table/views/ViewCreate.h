#pragma once
#include <utility>

// Builds a view node with its constructor's arguments, runs its init and
// autoreleases it; null when init fails. Views befriend it to keep their
// constructors private.
template <typename T, typename... Args>
T* createView(Args&&... args) {
  T* view = new T(std::forward<Args>(args)...);
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}
