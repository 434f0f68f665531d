/*
 * Draws the store's option buttons and price labels from goods data: bindOptions finds the
 * widgets, and showOptions redraws them for a group and a selection. A goods list is first cut
 * down to PropAmount pairs, so that goods and exchange items share one drawing path. Widgets that
 * a layout lacks stay null and are skipped where they are used. Within one option the font must be
 * set before the number, because setting the font also sets the label's text.
 */
#include "screens/ShopWidgets.h"

#include "app/state/PropIds.h"
#include "app/state/ShopData.h"
#include "app/state/TextHelpers.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextAtlas.h"
#include "screens/ShopBuying.h"

namespace {

constexpr const char* kOptionFace = "hallScene/storeNode/selectBtn.png";
constexpr const char* kOptionFacePlain = "hallScene/storeNode/selectBtn_1.png";
// Prop 1 counts in sheets, as the week and month cards do.
constexpr int kPropSheetCount = 1;

struct OptionFont {
  const char* selected;
  const char* plain;
  bool days;  // counted in days: the permanent mark is drawn too
};

// The font of an option's number by prop; null for a prop that keeps its
// laid-out font.
const OptionFont* optionFontOf(int propId) {
  // The three fonts are static, so the pointer handed back stays valid after the return.
  static constexpr OptionFont kSheets{"hallScene/storeNode/number_zhang.png", "hallScene/storeNode/number_zhang_1.png",
                                      false};
  static constexpr OptionFont kPieces{"hallScene/storeNode/number_ge.png", "hallScene/storeNode/number_ge_1.png",
                                      false};
  static constexpr OptionFont kDays{"hallScene/storeNode/number_tian.png", "hallScene/storeNode/number_tian_1.png",
                                    true};
  if (propId == kPropSheetCount || propId == kPropWeekCard || propId == kPropMonthCard) return &kSheets;
  if (propId == kPropSeeBottomCards) return &kPieces;
  // The comparison is strict and has no upper end: the first theme id itself falls through to
  // null, while a larger id not matched above counts in days.
  if (propId == kPropCardCounter || propId > kThemeRangeFirst) return &kDays;
  return nullptr;
}

eng::ui::TextAtlas* atlasOf(eng::Node* button) {
  return button == nullptr ? nullptr : eng::ui::findChildAs<eng::ui::TextAtlas>(button, "AtlasLabel_1");
}

}  // namespace

void setShown(eng::Node* node, bool shown) {
  if (node != nullptr) node->setVisible(shown);
}

void setOptionGlyphs(eng::ui::TextAtlas* label, eng::ui::ImageView* permanent, int propId, bool selected) {
  const OptionFont* font = optionFontOf(propId);
  // A missing label ends the call before the mark is reached, so the permanent picture changes
  // only when the label is there too.
  if (label == nullptr || font == nullptr) return;
  label->setProperty("", selected ? font->selected : font->plain, kShopGlyphWidth, kShopGlyphHeight, "0");
  if (font->days && permanent != nullptr) {
    permanent->loadTexture(selected ? "hallScene/storeNode/yongjiu.png" : "hallScene/storeNode/yongjiu_1.png");
  }
}

void setOptionFace(eng::ui::Button* button, bool selected) {
  if (button == nullptr) return;
  const char* face = selected ? kOptionFace : kOptionFacePlain;
  button->loadTextures(face, face);
}

void showOptionAmount(eng::ui::TextAtlas* label, eng::ui::ImageView* permanent, int amount, bool permanentShown) {
  setShown(permanent, permanentShown);
  setShown(label, !permanentShown);
  // The unit glyphs follow '9' in character order, so they come right after the digits in an atlas
  // that starts at "0": amount 7 becomes "7:;", which is cells 7, 10 and 11. A label hidden by the
  // permanent mark is not given a new number.
  if (label != nullptr && !permanentShown) label->setString(to_string_platform(amount) + kGlyphDays);
}

void showGoodsPrices(eng::ui::Button* moneyButton, eng::ui::Button* diamondButton, const ShopGoodsInfo& goods) {
  eng::ui::TextAtlas* money = atlasOf(moneyButton);
  eng::ui::TextAtlas* diamonds = atlasOf(diamondButton);
  if (money != nullptr) money->setString(getNoPointNumber(goods.moneyPrice, kGlyphPriceUnit));
  if (diamonds != nullptr) {
    diamonds->setString(kGlyphDiamondPrefix + getNoPointNumber(goods.diamondPrice, kGlyphDiamondUnit));
  }
  const char* vip = vipMarkOf(goods.propId);
  for (eng::ui::Button* button : {moneyButton, diamondButton}) {
    if (button == nullptr) continue;
    // Every known mark is set, not just the wanted one, so buttons reused for another goods lose
    // the former mark. The null test comes first because a std::string must not be compared with a
    // null pointer; the string makes this a comparison of text, not of addresses.
    for (const char* mark : kVipMarks) setShown(button->getChildByName(mark), vip != nullptr && std::string(mark) == vip);
  }
  // The prices were written above even for a VIP goods; they are only hidden here, and come back
  // when the same buttons show a goods without a mark.
  setShown(money, vip == nullptr);
  setShown(diamonds, vip == nullptr);
}

void bindOptions(eng::Node* root, const std::string& parentPath, OptionWidgets (&options)[kOptionSlots],
                 eng::ui::Widget::TouchCallback handler) {
  for (int i = 0; i < kOptionSlots; ++i) {
    const std::string path = parentPath + "selectBtn_" + std::to_string(i + 1);
    OptionWidgets& o = options[i];
    // Names count from one and tags from zero: i = 0 binds selectBtn_1 with tag 0, which matches
    // the index into the group. The cast leaves null when the widget is no Button, and showOptions
    // then passes over that slot.
    o.button = dynamic_cast<eng::ui::Button*>(bindWidget(root, path, i, handler));
    if (o.button == nullptr) continue;
    o.label = eng::ui::findChildAs<eng::ui::TextAtlas>(o.button, "AtlasLabel_1");
    o.permanent = eng::ui::findChildAs<eng::ui::ImageView>(o.button, "yongjiu");
  }
}

std::vector<PropAmount> propAmountsOf(const std::vector<ShopGoodsInfo>& goods) {
  std::vector<PropAmount> out;
  out.reserve(goods.size());
  for (const ShopGoodsInfo& g : goods) out.push_back({g.propId, g.amount});
  return out;
}

void showOptions(OptionWidgets (&options)[kOptionSlots], const std::vector<ShopGoodsInfo>& group, int selected,
                 const OptionPlaces& places, bool allPermanent) {
  showOptions(options, propAmountsOf(group), selected, places, allPermanent);
}

void showOptions(OptionWidgets (&options)[kOptionSlots], const std::vector<PropAmount>& group, int selected,
                 const OptionPlaces& places, bool allPermanent) {
  const size_t n = group.size();
  for (size_t i = 0; i < kOptionSlots; ++i) {
    OptionWidgets& o = options[i];
    if (o.button == nullptr) continue;
    // The row of places is the number of goods less one: with two goods, the second button goes to
    // places[1][1]. Testing i < n also keeps an empty group from reading row -1, and a group of
    // four or more never indexes past the last row.
    if (n <= kOptionSlots && i < n) o.button->setPositionX(places[n - 1][i]);
    if (i >= n) {
      o.button->setVisible(false);
      continue;
    }
    const PropAmount& g = group[i];
    // A selection outside the drawn slots, such as -1, leaves each option on its plain face.
    const bool isSelected = static_cast<int>(i) == selected;
    o.button->setVisible(true);
    setOptionFace(o.button, isSelected);
    setOptionGlyphs(o.label, o.permanent, g.propId, isSelected);
    // The limit itself still counts as a number: 9999 is drawn in days, 10000 as the mark.
    showOptionAmount(o.label, o.permanent, g.amount, allPermanent || g.amount > kShopPlainAmountLimit);
  }
}
