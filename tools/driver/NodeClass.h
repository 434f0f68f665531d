#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/Node.h"

namespace drv {

// What was found out about each class of node, looked up by the node's
// dynamic type: a failed dynamic_cast walks the class tree comparing type
// names as strings, and the readers ask about every node of every frame.
template <class V>
class ClassTable {
 public:
  // The value for the node's class, made by make(node) the first time.
  template <class Make>
  V get(const eng::Node* node, Make make) {
    const std::type_info* type = &typeid(*node);
    for (size_t i = slotOf(type);; i = (i + 1) & (kSlots - 1)) {
      Entry& e = entries_[i];
      if (e.type == type) return e.value;
      if (e.type != nullptr) continue;
      // A full table still answers, only without keeping the answer.
      if (used_ >= kMostUsed) return make(node);
      e.type = type;
      e.value = make(node);
      ++used_;
      return e.value;
    }
  }

 private:
  static constexpr int kSlotBits = 9;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static constexpr size_t kMostUsed = kSlots / 4 * 3;
  struct Entry {
    const std::type_info* type = nullptr;
    V value{};
  };
  static size_t slotOf(const void* type) {
    const uint64_t p = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type));
    return static_cast<size_t>((p * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }

  Entry entries_[kSlots];
  size_t used_ = 0;
};

// A node as class T, or null when it is not one: dynamic_cast, answered
// once per class of node.
template <typename T>
T* nodeAs(const eng::Node* node) {
  if (node == nullptr) return nullptr;
  auto* n = const_cast<eng::Node*>(node);
  if constexpr (std::is_base_of_v<eng::Node, T>) {
    static thread_local ClassTable<bool> isT;
    return isT.get(node, [](const eng::Node* x) { return dynamic_cast<const T*>(x) != nullptr; }) ? static_cast<T*>(n)
                                                                                               : nullptr;
  } else {
    return dynamic_cast<T*>(n);
  }
}

}  // namespace drv
