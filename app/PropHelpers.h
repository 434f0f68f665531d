#pragma once
#include <string>

namespace eng {
class Sprite;
namespace ui {
class ImageView;
class TextAtlas;
}  // namespace ui
}  // namespace eng

// True when propId lies in the id range of the dress-up kind (ThemeKind 0..4).
bool isThemePropById(int kind, int propId);
// The count followed by the prop's unit and name; empty for an unknown prop.
std::string getPropName(int propId, int count);
