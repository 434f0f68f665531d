/*
 * Small value types for points, sizes, rectangles, colours and 2D transforms, copied freely and
 * owning nothing. Rect is built from a Vec2 and a Size, and AffineTransform maps both points and
 * rectangles. Simple operations are inline, the rest are in the source file along with the
 * constants.
 */
#pragma once
#include <cstdint>

namespace eng {

// A point or a vector in design units.
struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  Vec2() = default;
  Vec2(float px, float py) : x(px), y(py) {}

  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for zero; a zero divisor gives infinities or NaN under the usual
  // floating-point rules.
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison, so values that went through arithmetic may differ by rounding; fuzzyEquals
  // allows for that.
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const;
  float distance(const Vec2& o) const { return (*this - o).length(); }
  bool fuzzyEquals(const Vec2& o, float tolerance) const;

  // Only declared here, because Vec2 is still incomplete inside its own body; the definitions need
  // the finished type.
  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
  static const Vec2 ANCHOR_TOP_LEFT;
  static const Vec2 ANCHOR_BOTTOM_RIGHT;
  static const Vec2 ANCHOR_TOP_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_LEFT;
  static const Vec2 ANCHOR_MIDDLE_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_TOP;
  static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Width and height are not checked, so negative values are kept as given.
struct Size {
  float width = 0.f;
  float height = 0.f;

  Size() = default;
  Size(float w, float h) : width(w), height(h) {}
  Size operator*(float s) const { return {width * s, height * s}; }
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }

  static const Size ZERO;
};

// The origin is the lower-left corner as long as the size is not negative. Nothing normalizes a
// negative size: the maximum edge then lies below the minimum, and containsPoint is false for
// every point.
struct Rect {
  Vec2 origin;
  Size size;

  Rect() = default;
  Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  float getMinX() const { return origin.x; }
  // Computed from the size on each call, so changing origin moves both edges together.
  float getMaxX() const { return origin.x + size.width; }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  // Edges included.
  bool containsPoint(const Vec2& p) const;
  bool intersectsRect(const Rect& o) const;
  // The smallest rectangle covering both, including any gap between them.
  Rect unionWithRect(const Rect& o) const;
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

  static const Rect ZERO;
};

// Defaults to white, not black, so a default-constructed colour is fully bright in each channel.
struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;

  Color3B() = default;
  Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }

  static const Color3B WHITE;
  static const Color3B BLACK;
  static const Color3B RED;
  static const Color3B GREEN;
  static const Color3B BLUE;
  static const Color3B YELLOW;
  static const Color3B GRAY;
};

// Defaults to opaque white; an alpha of 0 has to be asked for.
struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  Color4B() = default;
  Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  // Adds an alpha to an opaque colour and leaves its channels unchanged.
  Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

  static const Color4B WHITE;
  static const Color4B BLACK;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults form the identity. (a, b) is where the unit x vector goes and (c, d) where the
  // unit y vector goes, before the offset (tx, ty) is added.
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
  float tx = 0.f, ty = 0.f;

  // With a = d = 2 and tx = 10, the point (3, 4) becomes (16, 8).
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Rect apply(const Rect& r) const;  // axis-aligned bounds of the transformed rect
  // this applied after `inner`: result(p) = this(inner(p)).
  AffineTransform concat(const AffineTransform& inner) const;
  // Undoes this transform; when the determinant is zero it returns the identity instead.
  AffineTransform invert() const;

  static const AffineTransform IDENTITY;
};

}  // namespace eng
