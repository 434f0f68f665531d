#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Node;
namespace ui {

// A layout read once and made ready to build: its entries in a flat list,
// each with its kind resolved and its fields decoded, and the layout errors
// found while reading it, logged again at every build as a fresh read would.
class CompiledLayout {
 public:
  // None: no node, only the errors of an entry that could not be read.
  enum class Kind : uint8_t {
    None, Node, Sprite, ImageView, Button, Text, TextAtlas, TextField, LoadingBar, Panel, ScrollView, ListView, Particle
  };
  enum class Direction : uint8_t { Vertical, Horizontal, Both, None };

  // The fields an entry gives (bits of Entry::given).
  enum Field : uint32_t {
    kTag = 1u << 0, kSize = 1u << 1, kInnerSize = 1u << 2, kAnchor = 1u << 3, kPosition = 1u << 4,
    kScaleXY = 1u << 5, kScale = 1u << 6, kRotation = 1u << 7, kOpacity = 1u << 8, kColor = 1u << 9,
    kVisible = 1u << 10, kZ = 1u << 11, kTouchEnabled = 1u << 12, kSwallow = 1u << 13, kEnabled = 1u << 14,
    kBright = 1u << 15, kPicture = 1u << 16, kRect = 1u << 17, kText = 1u << 18, kFont = 1u << 19,
    kFontSize = 1u << 20, kMaxLength = 1u << 21, kPercent = 1u << 22, kCharMap = 1u << 23,
    kBackground = 1u << 24, kClipping = 1u << 25, kMargin = 1u << 26, kPlaceholder = 1u << 27,
    kBarRight = 1u << 28,
  };
  static constexpr uint32_t kWidgetFields = kTouchEnabled | kSwallow | kEnabled | kBright;

  struct Entry {
    Kind kind = Kind::Node;
    uint32_t given = 0;
    std::vector<std::string> errors;  // logged before the entry is built
    std::string name;
    int tag = 0;
    int z = 0;
    Size size;
    Size innerSize;
    Vec2 anchor;
    Vec2 position;
    Vec2 scale;  // kScaleXY: both, kScale: x alone
    float rotation = 0;
    uint8_t opacity = 255;
    Color3B color;
    bool visible = true, touchEnabled = false, swallow = false, enabled = true, bright = true;
    // The kind's own fields.
    std::string picture, pressed, disabled, text, font, charMap, startChar, placeholder, file;
    float rect[4] = {};
    float cell[2] = {};
    float fontSize = 0, percent = 0, margin = 0;
    int maxLength = 0;
    Color4B background;
    bool clipping = false;
    Direction direction = Direction::Vertical;
    std::vector<uint32_t> children;  // indices into entries()
    uint32_t parent = kNoParent;
  };
  static constexpr uint32_t kNoParent = UINT32_MAX;

  // Builds a layout's tree a few entries at a time, parents before their
  // children, so that a tree needed at a busy moment can be made over the
  // frames before it. Holds the tree until it is taken.
  class Build {
   public:
    explicit Build(std::shared_ptr<const CompiledLayout> layout);
    ~Build();
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;
    // Builds up to budget more entries; true once every entry is built.
    bool step(size_t budget);
    bool done() const { return next_ >= layout_->entries_.size(); }
    // The whole tree, its last entries built now, autoreleased; null when
    // the layout has no root or it was taken.
    Node* take();

   private:
    std::shared_ptr<const CompiledLayout> layout_;
    std::vector<Node*> built_;  // per entry; null when not made
    size_t next_ = 0;
    Node* root_ = nullptr;  // retained until taken
    bool taken_ = false;
  };

  // Appends an entry (its parent given, when it has one); answers its index.
  uint32_t add(Entry entry, uint32_t parent = kNoParent);
  const std::vector<Entry>& entries() const { return entries_; }

  // The root's tree (the first entry's), autoreleased; null (its errors
  // logged) when the layout has no root.
  Node* instantiate() const;

 private:
  // One entry's node with its fields set; null for none.
  static Node* make(const Entry& e);

  std::vector<Entry> entries_;
};

}  // namespace ui
}  // namespace eng
