/*
 * Supplies PrintTo overloads, which gtest finds by argument-dependent lookup, so they must stay in
 * the namespace of the types they print.
 */
#pragma once
#include <ostream>

#include "engine/Geometry.h"

// Readable values in test failure messages.
namespace eng {

inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "[" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << "x" << r.size.height << "]";
}
// The casts make the channels print as numbers, since a byte-sized value would be streamed as a
// character.
inline void PrintTo(const Color3B& c, std::ostream* os) {
  *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

}  // namespace eng
