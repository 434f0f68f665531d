/*
 * Turns a prop id and a count into the text shown to the player. Exact ids are tried first, then
 * the interactive range, then the dress-up ranges, which lie back to back with equal size, so an
 * id fits at most one kind.
 */
#include "app/PropHelpers.h"

#include "app/PropIds.h"
#include "app/TextHelpers.h"

namespace {
constexpr int kThemeKindCount = 5;
// Inclusive: 4008 still gets the interactive name, 4009 does not.
constexpr int kLastNamedInteractive = 4008;
constexpr int kBeansInWan = 10000;
}  // namespace

bool isThemePropById(int kind, int propId) {
  if (kind < 0 || kind >= kThemeKindCount) return false;
  const int first = kThemeRangeFirst + kind * kThemeRangeSize;
  // Half-open, so the first id of the next kind is excluded here.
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
      // Exactly 10000 beans are written out in full; shortening starts at 10001.
      if (count > kBeansInWan) return getNoPointNumberForWan(count, "万") + "金豆";
      return n + "金豆";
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
