/*
 * Turns a prop id and an amount into what a screen shows: a text, a picture, a number label or a
 * skeletal animation. The choices test fixed ids first, then the interactive range, then the
 * 200-wide dress-up ranges through isThemePropById. For icons, chooseIcon picks a picture or an
 * animation and setPropIcon puts it on screen. An id that matches nothing gives an empty text or
 * leaves the widget's content as it was.
 */
#include "app/state/PropHelpers.h"

#include "app/state/PropIds.h"
#include "app/state/SkeletonHelper.h"
#include "app/state/TextHelpers.h"
#include "app/state/UserData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAtlas.h"

namespace {
constexpr int kThemeKindCount = 5;
// Last interactive id with a name, an icon and a unit atlas here; 4009 to 4013 fall through to the
// results for unknown props.
constexpr int kLastNamedInteractive = 4008;
constexpr int kBeansInWan = 10000;
}  // namespace

bool isThemePropById(int kind, int propId) {
  if (kind < 0 || kind >= kThemeKindCount) return false;
  // Kind 2 starts at 5000 + 2 * 200 = 5400 and so owns 5400..5599; the upper bound is exclusive,
  // so the ranges never overlap.
  const int first = kThemeRangeFirst + kind * kThemeRangeSize;
  return propId >= first && propId < first + kThemeRangeSize;
}

std::string getPropName(int propId, int count) {
  const std::string n = to_string_platform(count);
  switch (propId) {
    case kPropWeekCard: return n + "张周卡";
    case kPropMonthCard: return n + "张月卡";
    case kPropCardCounter: return n + "天记牌器";
    case kPropSeeBottomCards: return n + "个看底牌";
    case kPropTicket: return n + "个兑换券";
    case kPropBonusCard: return n + "张加送卡";
    case kPropBeans:
      // Exactly 10000 beans are still written in full; the short form starts at 10001.
      if (count > kBeansInWan) return getNoPointNumberForWan(count, "万") + "金豆";
      return n + "金豆";
    // Diamonds have no case, and 1016 lies in none of the ranges below, so they get an empty name.
    default: break;
  }
  if (propId >= kPropInteractiveFirst && propId <= kLastNamedInteractive) return n + "个互动道具";
  if (isThemePropById(kThemeKindTheme, propId)) return n + "天精美主题";
  if (isThemePropById(kThemeKindPoke, propId)) return n + "天精美牌面";
  if (isThemePropById(kThemeKindHead, propId)) return n + "天精美头像框";
  if (isThemePropById(kThemeKindClock, propId)) return n + "天精美闹钟";
  if (isThemePropById(kThemeKindBubble, propId)) return n + "天精美聊天气泡";
  return std::string();
}

// Pictures, atlases and animations of the props.
namespace {

constexpr const char* kIconFolder = "common/propIcon/";
// In ASCII these two characters follow '9', so in an atlas that starts at "0" they take the two
// cells after the digits: 15 is written as "15:;".
constexpr const char* kUnitGlyphs = ":;";
constexpr float kGlyphWidth = 22.f;
constexpr float kGlyphHeight = 34.f;
constexpr int kPlainDigitsLimit = 9999;
constexpr int kRateDivisor = 10000;
constexpr const char* kIconAnimation = "newAnimation";

void setMark(eng::ui::ImageView* mark, bool visible) {
  if (mark != nullptr) mark->setVisible(visible);
}

void setAtlas(eng::ui::TextAtlas* label, const std::string& text, const char* atlas, const char* start) {
  label->setProperty(text, atlas, kGlyphWidth, kGlyphHeight, start);
}

std::string digitsWithUnit(int count) { return to_string_platform(count) + kUnitGlyphs; }

std::string icon(const std::string& name) { return kIconFolder + name; }
std::string idIcon(const char* prefix, int propId) { return icon(prefix + to_string_platform(propId) + ".png"); }

// At most one of picture and animFolder is filled; with both empty, setPropIcon leaves the view's
// current picture in place.
struct IconChoice {
  std::string picture;     // a picture for the view
  std::string animFolder;  // or an animation beside it
  std::string animName;
  float animScale = 1.f;
};

std::string coinIcon(int count) {
  // Upper bounds are inclusive: 50000 beans take coin_2 and 50001 take coin_3. Picture 5 covers
  // 300001..700000, and 6 everything above.
  int n = count <= 10000 ? 1 : count <= 50000 ? 2 : count <= 100000 ? 3 : count <= 300000 ? 4 : count > 700000 ? 6 : 5;
  return icon("coin_" + to_string_platform(n) + ".png");
}

std::string diamondIcon(int count) {
  // Same scheme as coinIcon with smaller steps: 1000 diamonds take picture 4, 1001..3000 picture
  // 5, and more than that picture 6.
  int n = count <= 10 ? 1 : count <= 100 ? 2 : count <= 300 ? 3 : count <= 1000 ? 4 : count > 3000 ? 6 : 5;
  return icon("zuanshi_" + to_string_platform(n) + ".png");
}

// The folder and the skeleton share one name: head 5401 gives the folder
// "common/propIcon/head_5401/" and the name "head_5401".
IconChoice animated(const char* prefix, int propId, float scale) {
  IconChoice c;
  const std::string name = prefix + to_string_platform(propId);
  c.animFolder = icon(name + "/");
  c.animName = name;
  c.animScale = scale;
  return c;
}

IconChoice picture(const std::string& path) {
  IconChoice c;
  c.picture = path;
  return c;
}

constexpr int kFirstAnimatedHead = 5401;
constexpr int kFirstAnimatedClock = 5601;
constexpr int kLastAnimatedClock = 5606;
constexpr int kFirstAnimatedBubble = 5801;

// Decides without loading anything. The view is touched only for clocks, whose scale is reset;
// count matters only for beans and diamonds, style only for themes and the scale of animated heads
// and bubbles.
IconChoice chooseIcon(eng::ui::ImageView* view, int propId, int count, int style) {
  switch (propId) {
    case kPropWeekCard: return picture(icon("weekCard.png"));
    case kPropMonthCard: return picture(icon("monthCard.png"));
    case kPropCardCounter: return picture(icon("jiPaiQi.png"));
    case kPropSeeBottomCards: return picture(icon("kanDiPai.png"));
    case kPropTicket: return picture(icon("ticket.png"));
    case kPropBonusCard: return picture(icon("sendMore.png"));
    case kPropBeans: return picture(coinIcon(count));
    case kPropDiamond: return picture(diamondIcon(count));
    default: break;
  }
  if (propId >= kPropInteractiveFirst && propId <= kLastNamedInteractive) return picture(idIcon("emotion_", propId));
  if (isThemePropById(kThemeKindTheme, propId)) {
    if (style == 1) return picture(idIcon("bg_", propId));
    if (style == 0) return picture(idIcon("skin_", propId));
    // A theme has a picture only for styles 0 and 1; another style gives an empty choice.
    return IconChoice();
  }
  if (isThemePropById(kThemeKindPoke, propId)) return picture(idIcon("poke_", propId));
  if (isThemePropById(kThemeKindHead, propId)) {
    // Of the head range only 5400 has a still picture; from 5401 on heads are animated.
    if (propId < kFirstAnimatedHead) return picture(icon("head_" + to_string_platform(propId) + "/bg.png"));
    float scale = style == 0 || style == 1 ? 0.65f : style == 2 ? 0.9f : style == 3 ? 0.8f : 1.f;
    return animated("head_", propId, scale);
  }
  if (isThemePropById(kThemeKindClock, propId)) {
    // Runs before the id is checked further, so a clock id above 5606 also resets the scale
    // although it gets no icon.
    view->setScale(1.f);
    if (propId < kFirstAnimatedClock) return picture(icon("clock_" + to_string_platform(propId) + "/bg.png"));
    if (propId <= kLastAnimatedClock) return animated("clock_", propId, 1.f);
    return IconChoice();
  }
  if (isThemePropById(kThemeKindBubble, propId)) {
    if (propId < kFirstAnimatedBubble) return picture(icon("bubble_" + to_string_platform(propId) + "/bg.png"));
    return animated("bubble_", propId, style == 0 || style == 1 ? 0.4f : 1.f);
  }
  return IconChoice();
}

}  // namespace

void setPropName(eng::Sprite* sprite, int propId) {
  if (sprite == nullptr) return;
  sprite->setTexture(idIcon("propName_", propId));
}

void setPropContentIcon(eng::ui::ImageView* view, int propId, int count, eng::ui::TextAtlas* label) {
  if (view == nullptr) return;
  const bool card = propId == kPropWeekCard || propId == kPropMonthCard;
  if (label == nullptr) {
    view->loadTexture(card ? icon("content_" + to_string_platform(propId) + "_bag.png") : idIcon("content_", propId));
    return;
  }
  view->loadTexture(idIcon("content_", propId));
  if (!card) {
    label->setVisible(false);
    return;
  }
  const UserData* user = UserData::getInstance();
  // The rate is 64-bit, so the product is too. Multiplying before dividing keeps the precision
  // until the end, where the fraction is cut: 3 cards at a rate of 15000 give 45000 / 10000 = 4.
  const int64_t rate = propId == kPropWeekCard ? user->weekCardRate : user->monthCardRate;
  label->setString(to_string_platform(static_cast<long long>(count * rate / kRateDivisor)));
  label->setVisible(true);
}

// Picks the number atlas by the prop's unit, then shows either the label or the mark. Beans and
// diamonds are handled first on the 64-bit value, before the count is narrowed to int for the
// other props.
void setTextAlts(eng::ui::TextAtlas* label, int propId, long long wide, eng::ui::ImageView* mark) {
  if (label == nullptr) return;
  if (propId == kPropBeans || propId == kPropDiamond) {
    const long long count = wide;
    setMark(mark, false);
    label->setVisible(true);
    const std::string text =
        count <= kPlainDigitsLimit ? to_string_platform(count) : getNoPointNumber(count / 10000.f, kUnitGlyphs);
    setAtlas(label, text, "hallScene/storeNode/number_3.png", ".");
    return;
  }
  const int count = static_cast<int>(wide);
  const char* atlas = nullptr;
  if (propId == kPropWeekCard || propId == kPropMonthCard || propId == kPropBonusCard) {
    atlas = "hallScene/storeNode/number_zhang.png";
  } else if (propId == kPropSeeBottomCards || propId == kPropTicket ||
             (propId >= kPropInteractiveFirst && propId <= kLastNamedInteractive)) {
    atlas = "hallScene/storeNode/number_ge.png";
  }
  if (atlas != nullptr) {
    setMark(mark, false);
    label->setVisible(true);
    setAtlas(label, digitsWithUnit(count), atlas, "0");
    return;
  }
  // Other ids below 5000 have no atlas, so label and mark stay as they were. The card counter goes
  // on because it is counted in days, like the dress-ups.
  if (propId != kPropCardCounter && propId < kThemeRangeFirst) return;
  const char* days = "hallScene/storeNode/number_tian.png";
  if (isThemePropById(kThemeKindTheme, propId) || isThemePropById(kThemeKindPoke, propId)) {
    // A theme or card face for more than 9999 days counts as permanent: 9999 is still written out,
    // while 10000 hides the label and shows the mark.
    const bool forGood = count > kPlainDigitsLimit;
    setMark(mark, forGood);
    label->setVisible(!forGood);
    if (!forGood) setAtlas(label, digitsWithUnit(count), days, "0");
    else setAtlas(label, label->getString(), days, "0");
  } else if (isThemePropById(kThemeKindHead, propId) || isThemePropById(kThemeKindClock, propId) ||
             isThemePropById(kThemeKindBubble, propId)) {
    // Heads, clocks and bubbles show the mark whatever their count is.
    setMark(mark, true);
    label->setVisible(false);
    setAtlas(label, label->getString(), days, "0");
  } else {
    setMark(mark, false);
    setAtlas(label, digitsWithUnit(count), days, "0");
  }
}

void setPropIcon(eng::ui::ImageView* view, int propId, int count, int style) {
  if (view == nullptr) return;
  view->setVisible(true);
  eng::Node* parent = view->getParent();
  if (parent != nullptr) {
    // An earlier animation must go even when the new icon is a plain picture, or both would be
    // seen. It is found by a name shared by all skeleton nodes, so a parent can keep only one
    // animated icon at a time.
    if (eng::Node* old = parent->getChildByName(kSkeletonNodeName)) old->removeFromParentAndCleanup(true);
  }
  IconChoice choice = chooseIcon(view, propId, count, style);
  if (!choice.picture.empty()) {
    view->loadTexture(choice.picture);
  } else if (!choice.animFolder.empty() && parent != nullptr) {
    // The animation takes the view's place in the parent. Without a parent this branch is skipped,
    // and the view stays visible with its old picture.
    view->setVisible(false);
    setSkeletonImage(parent, view->getPosition(), choice.animFolder, choice.animName, -1, kIconAnimation,
                     choice.animScale, 1.f);
  }
}
