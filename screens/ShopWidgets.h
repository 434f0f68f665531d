#pragma once
#include <string>
#include <vector>

#include "app/ui/WidgetBinding.h"
#include "engine/ui/Widget.h"

struct ShopGoodsInfo;

namespace eng::ui {
class Button;
class ImageView;
class TextAtlas;
}  // namespace eng::ui

// Widget helpers of the store's screens.

// Shows or hides a node when it is there.
void setShown(eng::Node* node, bool shown);
// Whether a touch event is the end of a tap.
inline bool touchEnded(eng::ui::TouchEventType type) { return type == eng::ui::TouchEventType::ENDED; }

// Glyph cells of the store's number atlases.
constexpr float kShopGlyphWidth = 22.f;
constexpr float kShopGlyphHeight = 34.f;
// Glyphs after the digits that draw units and signs.
constexpr const char* kGlyphDays = ":;";
constexpr const char* kGlyphPriceUnit = ":;<=>";
constexpr const char* kGlyphDiamondPrefix = "?@";
constexpr const char* kGlyphDiamondUnit = "ABC";
// Amounts above this read as permanent (an option shows its "yongjiu" mark).
constexpr int kShopPlainAmountLimit = 9999;

// The number font of an option button by the prop it sells, selected or
// not: an empty text in the prop's day, piece or sheet glyphs; for props
// counted in days the permanent mark gets its picture too. Other props
// (5000 included) keep the font as laid out.
void setOptionGlyphs(eng::ui::TextAtlas* label, eng::ui::ImageView* permanent, int propId, bool selected);
// The option button's face, selected or not.
void setOptionFace(eng::ui::Button* button, bool selected);
// The number of an option: its amount in days, or the permanent mark.
void showOptionAmount(eng::ui::TextAtlas* label, eng::ui::ImageView* permanent, int amount, bool permanentShown);

// The price labels of a money buy button and a diamond buy button for a
// goods; a VIP-only goods shows its VIP mark on both instead of the prices.
void showGoodsPrices(eng::ui::Button* moneyButton, eng::ui::Button* diamondButton, const ShopGoodsInfo& goods);

// What an option or a thumbnail shows of a goods or an exchange item.
struct PropAmount {
  int propId = 0;
  int amount = 0;
};
std::vector<PropAmount> propAmountsOf(const std::vector<ShopGoodsInfo>& goods);

// The duration options of a goods group (the store's detail panel and the
// theme previews): up to three buttons, each with its number and permanent
// mark.
constexpr int kOptionSlots = 3;
struct OptionWidgets {
  eng::ui::Button* button = nullptr;
  eng::ui::TextAtlas* label = nullptr;
  eng::ui::ImageView* permanent = nullptr;
};
// The x of each shown option by how many there are (1 to 3); with more
// than three the buttons stay where they are.
using OptionPlaces = float[kOptionSlots][kOptionSlots];
// Finds the three option buttons "<parentPath>selectBtn_1" .. "_3" with their
// number and mark, tags them 0..2 and binds the handler.
void bindOptions(eng::Node* root, const std::string& parentPath, OptionWidgets (&options)[kOptionSlots],
                 eng::ui::Widget::TouchCallback handler);
// Draws the group's first three goods on the options, the selected one on
// its selected face; the rest are hidden. An option shows its amount in days
// unless the amount is above 9999 or allPermanent is set: then its mark.
void showOptions(OptionWidgets (&options)[kOptionSlots], const std::vector<PropAmount>& group, int selected,
                 const OptionPlaces& places, bool allPermanent);
void showOptions(OptionWidgets (&options)[kOptionSlots], const std::vector<ShopGoodsInfo>& group, int selected,
                 const OptionPlaces& places, bool allPermanent);
