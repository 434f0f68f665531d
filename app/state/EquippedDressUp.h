#pragma once
#include <array>

// The equipped dress-up of each kind (kThemeKind*, PropIds.h): the global
// that holds the own seat's choice, its local store key and the default it
// falls back to.
struct EquippedDressUp {
  int kind;
  const char* key;
  int* equipped;
  int fallback;
};

constexpr int kDressUpKinds = 5;
// The five kinds in kind order.
const std::array<EquippedDressUp, kDressUpKinds>& equippedDressUps();
