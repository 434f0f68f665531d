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

// Shows the prop's name picture on sprite; a missing picture leaves it unchanged.
void setPropName(eng::Sprite* sprite, int propId);
// The prop's content picture in view. With a label, the week and month cards
// show count x their bonus rate / 10000 and other props hide it; without one
// the two cards take their bag pictures.
void setPropContentIcon(eng::ui::ImageView* view, int propId, int count, eng::ui::TextAtlas* label);
// Writes count with the unit glyphs of the prop's number atlas, or shows mark
// (may be null) instead where the prop has no count to show. Bean and diamond
// counts may pass the 32-bit range; other counts are 32-bit.
void setTextAlts(eng::ui::TextAtlas* label, int propId, long long count, eng::ui::ImageView* mark);
// The prop's icon by id and amount: a picture in view, or a skeletal
// animation beside it (view hidden). style picks the theme picture (1
// background, 0 skin) and the animation's scale.
void setPropIcon(eng::ui::ImageView* view, int propId, int count, int style);
